/*
 * Chooses the receiver limits for a run's output folder: a mounted receiver's own limits first,
 * then the picked model's.
 */
#include "ReceiverChoice.h"

#include <QCoreApplication>

#include "receivers/Receivers.h"

namespace fc2gpx {

ReceiverModels installedReceiverModels()
{
    ReceiverModels models;
    // Files later in the list are added after earlier ones.
    for (const std::string& file : receiverModelFiles(QCoreApplication::applicationDirPath().toStdString()))
        models.addFile(file);
    return models;
}

ReceiverLimits outputLimits(const std::string& folder, const ReceiverModels& models, const std::string& pickedModel)
{
    // A receiver's own limits come before a model picked for it.
    if (const auto receiver = receiverWithFolder(findReceivers(models), folder)) {
        const LimitsInForce own = limitsInForce(*receiver);
        if (own.source != LimitsInForce::Source::Unknown)
            return own.limits;
    }
    // No picked model, or a name the table lacks, gives default limits.
    if (pickedModel.empty())
        return {};
    const ReceiverModel* picked = models.named(pickedModel);
    return picked ? picked->limits : ReceiverLimits{};
}

} // namespace fc2gpx
