#pragma once
// One action of fc2gpx-cli (list feature classes, list receivers, convert),
// made from the options read; it opens nothing until run().

namespace fc2gpx {

class Command {
public:
    Command() = default;
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // Does the work and returns the exit status (ExitStatus.h). Throws
    // UsageError for arguments it cannot carry out.
    virtual int run() = 0;
};

} // namespace fc2gpx
