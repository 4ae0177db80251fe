#include "ListDevicesCommand.h"

#include <ostream>
#include <vector>

#include "ExitStatus.h"
#include "locale/Translation.h"
#include "receivers/Receivers.h"

namespace fc2gpx {

int ListDevicesCommand::run()
{
    const std::vector<Receiver> receivers = findReceivers();
    if (receivers.empty())
        m_err << translate("CliApp", "No receiver found: no mounted file system holds a Garmin/GPX folder") << '\n';
    for (const Receiver& r : receivers)
        m_out << r.mountPoint << "  " << r.folder << "  " << r.name << '\n';
    return kExitOk;
}

} // namespace fc2gpx
