#pragma once

namespace fc2gpx {

// Exit statuses of the command line tool.
enum ExitStatus : int {
    kExitOk = 0,           // everything converted, nothing reported
    kExitOutputFailed = 1, // the output could not be written; nothing replaced
    kExitUsage = 2,        // bad arguments, unknown feature class or field
    kExitReported = 3,     // file written, but something was left out and reported
};

} // namespace fc2gpx
