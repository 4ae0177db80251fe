#pragma once
// fc2gpx-cli: the conversion for scripts and servers. setup() only reads
// the arguments; run() does the work. Streams are passed in so that tests
// can read what a run says.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "gpxexport/ConversionInput.h"

namespace fc2gpx {


// Exit statuses of the command line tool.
enum ExitStatus : int {
    kExitOk = 0,           // everything converted, nothing reported
    kExitOutputFailed = 1, // the output could not be written; nothing replaced
    kExitUsage = 2,        // bad arguments, unknown feature class or field
    kExitReported = 3,     // file written, but something was left out and reported
};

class CliApp {
public:
    CliApp(std::ostream& out, std::ostream& err, bool progressOnErr = false)
        : m_out(out), m_err(err), m_progress(progressOnErr) {}
    // GDAL settings given with --config are taken back.
    ~CliApp();
    CliApp(const CliApp&) = delete;
    CliApp& operator=(const CliApp&) = delete;

    // Reads the arguments. Returns the exit status to end with (help,
    // version and usage errors), or nothing to go on with run().
    std::optional<int> setup(int argc, const char* const* argv);
    int run();

private:
    int runList();
    int runListDevices();
    int runConversion();
    // The output path of -o; an exit status when it is refused.
    std::optional<int> chooseOutput(const ConversionInputs& inputs, std::string& target);
    // The output path on the receiver of --device; an exit status when
    // there is none to be chosen.
    std::optional<int> chooseReceiver(std::string& target);

    std::ostream& m_out;
    std::ostream& m_err;
    bool m_progress;
    std::string m_output;
    bool m_outputGiven = false;
    std::string m_defaultTag;
    bool m_hasDefaultTag = false;
    std::string m_defaultDescription;
    bool m_elevation = false;
    std::size_t m_maxTrackPoints = 0;
    std::size_t m_maxNameLength = 0;
    std::vector<std::string> m_symbols;
    bool m_routes = false;
    std::int64_t m_maxRoutePoints = 0;
    std::string m_listPath;
    bool m_listDevices = false;
    bool m_deviceGiven = false;
    std::string m_device; // the mount point named with --device, if any
    std::string m_receiverName; // of the receiver written to
    std::vector<std::string> m_inputs;
    std::vector<std::pair<std::string, std::string>> m_config;
    // Settings as they were before --config changed them (nullopt: unset).
    std::vector<std::pair<std::string, std::optional<std::string>>> m_configBefore;
    std::string m_assumedCrs;
};

} // namespace fc2gpx
