#include "ReceiverModelTable.h"

#include <filesystem>
#include <string>

#include "ErrorLine.h"
#include "locale/Translation.h"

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

ReceiverModels loadReceiverModels(std::ostream& err)
{
    ReceiverModels models;
    for (const std::string& file : receiverModelFiles(programFolder()))
        for (const std::string& problem : models.addFile(file))
            printError(err, fillIn(translate("CliApp", "warning: %1"), {problem}));
    return models;
}

} // namespace fc2gpx
