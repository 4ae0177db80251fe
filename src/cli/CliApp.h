#pragma once
// fc2gpx-cli: the conversion for scripts and servers. The arguments are
// read into one CliOptions value (CommandLine.h), which opens nothing; the
// command it asks for then does the work. Streams are passed in so that
// tests can read what a run says.

#include <iosfwd>

#include "ExitStatus.h"

namespace fc2gpx {

class CliApp {
public:
    CliApp(std::ostream& out, std::ostream& err, bool progressOnErr = false)
        : m_out(out), m_err(err), m_progress(progressOnErr)
    {
    }

    // Reads the arguments and runs the command they ask for, with the GDAL
    // settings of --config in effect; they are taken back afterwards.
    // Usage errors are written here, and end with kExitUsage. Returns the
    // exit status.
    int exec(int argc, const char* const* argv);

private:
    std::ostream& m_out;
    std::ostream& m_err;
    bool m_progress;
};

} // namespace fc2gpx
