#include "ListDevicesCommand.h"

#include <filesystem>
#include <ostream>
#include <vector>

#include "ErrorLine.h"
#include "ExitStatus.h"
#include "ReceiverText.h"
#include "locale/Translation.h"
#include "receivers/ReceiverModels.h"
#include "receivers/Receivers.h"

namespace fc2gpx {

namespace {

// The folder of the running program, where the shipped model table is
// found from (../share/fc2gpx); empty when the system does not say.
std::string programFolder()
{
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : program.parent_path().string();
}

} // namespace

ReceiverModels ListDevicesCommand::receiverModels() const
{
    ReceiverModels models;
    for (const std::string& file : receiverModelFiles(programFolder()))
        for (const std::string& problem : models.addFile(file))
            printError(m_err, fillIn(translate("CliApp", "warning: %1"), {problem}));
    return models;
}

int ListDevicesCommand::run()
{
    const std::vector<Receiver> receivers = findReceivers(receiverModels());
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
