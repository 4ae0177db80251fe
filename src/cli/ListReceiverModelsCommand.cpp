/*
 * Prints each model of the loaded tables: its name, then an indented line with its limits or that
 * none are known, then its source when the table gives one.
 */
#include "ListReceiverModelsCommand.h"

#include <ostream>

#include "ExitStatus.h"
#include "ReceiverModelTable.h"
#include "ReceiverText.h"
#include "locale/Translation.h"

namespace fc2gpx {

int ListReceiverModelsCommand::run()
{
    const ReceiverModels models = loadReceiverModels(m_err);
    for (const ReceiverModel& m : models.models()) {
        m_out << m.name << '\n';
        m_out << "  " << (m.limits.any() ? limitsText(m.limits) : translate("CliApp", "no limits known")) << '\n';
        if (!m.source.empty())
            m_out << "  " << fillIn(translate("CliApp", "source: %1"), {m.source}) << '\n';
    }
    return kExitOk;
}

} // namespace fc2gpx
