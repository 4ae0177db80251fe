#pragma once
// Converting the feature classes given into one GPX file: opens them,
// checks their name and description fields, gives each its symbol,
// chooses the file (-o, standard output, or a receiver with --device),
// writes it and says on standard error what was written.

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CliOptions.h"
#include "Command.h"
#include "gpxexport/ConversionInput.h"
#include "receivers/ReceiverModels.h"
#include "receivers/Receivers.h"

class OGRSpatialReference;

namespace fc2gpx {

class ConvertCommand : public Command {
public:
    ConvertCommand(CliOptions options, std::ostream& err, bool showProgress)
        : m_options(std::move(options)), m_err(err), m_progress(showProgress)
    {
    }

    // kExitOk; kExitReported when the file was written but something was
    // left out; kExitOutputFailed when nothing was written. Arguments that
    // cannot be carried out (a feature class or field that is not there,
    // an output that is refused) are a UsageError.
    int run() override;

private:
    // The inputs in their order, each feature class once, with the
    // catalog paths as the user wrote them (without #FIELD).
    struct OpenedInputs {
        ConversionInputs inputs;
        std::vector<std::string> givenPaths;
    };
    OpenedInputs openInputs(const OGRSpatialReference* assumed) const;
    // The output path; nothing when there is no place for it (said on
    // standard error).
    std::optional<std::string> chooseOutput(const ConversionInputs& inputs);
    // The output path on the receiver of --device (gpx.gpx, or the file
    // name -o gives), whose name it keeps.
    std::optional<std::string> chooseReceiver();
    // What the file must fit: each limit --limits gives, the others from
    // the receiver's device file, else --receiver-model, else the model
    // table's entry for the receiver's description.
    ReceiverLimits fittingLimits() const;

    CliOptions m_options;
    std::ostream& m_err;
    bool m_progress;
    std::string m_receiverName; // of the receiver written to
    std::optional<Receiver> m_receiver; // written to
    ReceiverModels m_models;            // read when a receiver or a model is asked for
};

} // namespace fc2gpx
