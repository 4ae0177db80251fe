// fc2gpx-cli: converts feature classes into one GPX 1.0 file.

#include <csignal>
#include <exception>
#include <iostream>
#include <optional>

#include <unistd.h>

#include "CliApp.h"

int main(int argc, char** argv)
{
    // A file size limit then fails the write with an error, as a full disk
    // does, instead of killing the process before it can clean up.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        fc2gpx::CliApp app(std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
        const std::optional<int> status = app.setup(argc, argv);
        return status ? *status : app.run();
    } catch (const std::exception& e) {
        std::cerr << "fc2gpx-cli: " << e.what() << '\n';
        return fc2gpx::kExitOutputFailed;
    }
}
