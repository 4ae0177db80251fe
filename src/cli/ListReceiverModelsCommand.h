#pragma once
// --list-receiver-models: the receiver models of the tables, what each
// keeps and where the figures come from, for --receiver-model.

#include <iosfwd>

#include "Command.h"

namespace fc2gpx {

class ListReceiverModelsCommand : public Command {
public:
    ListReceiverModelsCommand(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}

    // kExitOk.
    int run() override;

private:
    std::ostream& m_out;
    std::ostream& m_err;
};

} // namespace fc2gpx
