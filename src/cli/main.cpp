// fc2gpx-cli: converts feature classes into one GPX 1.0 file.

#include <clocale>
#include <csignal>
#include <exception>
#include <iostream>

#include <unistd.h>

#include "CliApp.h"
#include "ErrorLine.h"
#include "TerminalCharset.h"
#include "UserLanguage.h"
#include "gpxexport/TemporaryFile.h"

namespace {

// Interrupted, hung up on or asked to stop: the unfinished output goes, and
// the exit status tells which signal it was, as the shell would show it.
extern "C" void endOnSignal(int signal)
{
    fc2gpx::removeTemporaryFilesNow();
    ::_exit(128 + signal);
}

void handleSignals()
{
    // A file size limit then fails the write with an error, as a full disk
    // does, instead of killing the process before it can clean up. A reader
    // of stderr or of the output that went away likewise gives EPIPE: a
    // message that cannot be shown does not change the result.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        // A signal that was ignored when the program started (nohup, a
        // background job) stays ignored.
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = endOnSignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace

int main(int argc, char** argv)
{
    handleSignals();
    // Messages in the locale's character set; the GPX file goes past them.
    const fc2gpx::TerminalCharset terminal;
    try {
        fc2gpx::UserLanguage language;
        language.install();
        // The system's own texts in messages (strerror) in the same
        // language; numbers and dates keep the C library's default.
        std::setlocale(LC_MESSAGES, "");
        fc2gpx::CliApp app(std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
        return app.exec(argc, argv);
    } catch (const std::exception& e) {
        fc2gpx::printError(std::cerr, e.what());
        return fc2gpx::kExitOutputFailed;
    }
}
