/*
 * Finds the mounted receivers with the model table, whose warnings go to standard error, and
 * prints each receiver's line followed by its indented detail lines. Finding none is said on
 * standard error and still returns kExitOk.
 */
#include "ListDevicesCommand.h"

#include <ostream>
#include <vector>

#include "ErrorLine.h"
#include "ExitStatus.h"
#include "ReceiverModelTable.h"
#include "ReceiverText.h"
#include "locale/Translation.h"
#include "receivers/ReceiverModels.h"
#include "receivers/Receivers.h"

namespace fc2gpx {

int ListDevicesCommand::run()
{
    const std::vector<Receiver> receivers = findReceivers(loadReceiverModels(m_err));
    if (receivers.empty())
        m_err << translate("CliApp", "No receiver found: no mounted file system holds a Garmin/GPX folder") << '\n';
    for (const Receiver& r : receivers) {
        m_out << receiverLine(r) << '\n';
        for (const std::string& line : receiverDetailLines(r))
            m_out << line << '\n';
    }
    return kExitOk;
}

} // namespace fc2gpx
