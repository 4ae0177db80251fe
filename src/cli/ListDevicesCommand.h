#pragma once
// --list-devices: the GPS receivers mounted as USB storage, a line each on
// standard output (mount point, the folder the file goes to, name), with
// indented lines below it: the limits it keeps and where they come from,
// and a device file that could not be used.

#include <iosfwd>

#include "Command.h"

namespace fc2gpx {

class ReceiverModels;

class ListDevicesCommand : public Command {
public:
    ListDevicesCommand(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}

    // kExitOk, also when none is mounted (said on standard error).
    int run() override;

private:
    std::ostream& m_out;
    std::ostream& m_err;
};

} // namespace fc2gpx
