/*
 * Turns the arguments into a run. parseCommandLine yields one CliOptions value, and help or
 * version text is printed straight away. Any other action becomes a Command whose run() gives the
 * exit status. A UsageError thrown while parsing or running is caught here, written to the error
 * stream and ends with kExitUsage.
 */
#include "CliApp.h"

#include <memory>
#include <ostream>

#include "CommandLine.h"
#include "ConfigOptions.h"
#include "ConvertCommand.h"
#include "ErrorLine.h"
#include "ListCommand.h"
#include "ListDevicesCommand.h"
#include "ListReceiverModelsCommand.h"
#include "UsageError.h"
#include "locale/Translation.h"

namespace fc2gpx {

namespace {

void printUsageError(std::ostream& err, const UsageError& e)
{
    if (e.form() == UsageError::Form::Parser)
        err << e.what() << '\n';
    else
        printError(err, e.what());
    // Only Program errors go without the hint to --help; parser messages and ProgramWithHint ones
    // both end with it.
    if (e.form() != UsageError::Form::Program)
        err << translate("CliApp", "Run with --help for more information.") << '\n';
}

std::unique_ptr<Command> commandFor(const CliOptions& options, std::ostream& out, std::ostream& err, bool progress)
{
    switch (options.action) {
    case CliOptions::Action::List:
        return std::make_unique<ListCommand>(options.listPath, out, err);
    case CliOptions::Action::ListDevices:
        return std::make_unique<ListDevicesCommand>(out, err);
    case CliOptions::Action::ListReceiverModels:
        return std::make_unique<ListReceiverModelsCommand>(out, err);
    case CliOptions::Action::Convert:
        return std::make_unique<ConvertCommand>(options, err, progress);
    case CliOptions::Action::ShowText:
        break;
    }
    return nullptr; // the text is shown by CliApp::exec
}

} // namespace

int CliApp::exec(int argc, const char* const* argv)
{
    try {
        const CliOptions options = parseCommandLine(argc, argv);
        if (options.action == CliOptions::Action::ShowText) {
            m_out << options.shownText << std::flush;
            return kExitOk;
        }
        const std::unique_ptr<Command> command = commandFor(options, m_out, m_err, m_progress);
        // Made after the command and before run(), so the --config settings hold during run() and
        // are taken back when exec leaves, also when a UsageError is thrown.
        const ConfigOptions config(options.config);
        return command->run();
    } catch (const UsageError& e) {
        printUsageError(m_err, e);
        return kExitUsage;
    }
}

} // namespace fc2gpx
