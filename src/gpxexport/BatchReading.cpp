#include "BatchReading.h"

#include "ClassDelivery.h"
#include "OrderedBatches.h"

namespace fc2gpx {

void BatchReading::run(UniqueFeature first)
{
    OrderedBatches<UniqueFeature, FeatureResult> batches;
    batches.run(std::move(first), *this);
}

// The ballpark notice comes before anything of the class is written or a
// second thread joins in, the first things OrderedBatches calls out for.
void BatchReading::addHelper()
{
    m_delivery.tellBallpark();
    m_delivery.addConverter();
}

void BatchReading::convert(int thread, UniqueFeature& f, FeatureResult& r) { m_delivery.converter(thread).convert(*f, r); }

void BatchReading::deliver(UniqueFeature& f, FeatureResult& r)
{
    m_delivery.tellBallpark();
    m_delivery.deliver(*f, r);
}

void BatchReading::batchDone(std::size_t features, std::size_t vertices)
{
    m_delivery.tellBallpark();
    m_delivery.batchDone(static_cast<std::int64_t>(features), static_cast<std::int64_t>(vertices));
}

} // namespace fc2gpx
