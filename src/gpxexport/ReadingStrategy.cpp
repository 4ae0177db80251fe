/*
 * Chooses RecordRangeReading when its suits() accepts the cursor and first feature, otherwise
 * BatchReading; either gets the same cursor and delivery.
 */
#include "ReadingStrategy.h"

#include "BatchReading.h"
#include "RecordRangeReading.h"

namespace fc2gpx {

std::unique_ptr<ReadingStrategy> chooseReadingStrategy(FeatureCursor& cursor, const OGRFeature& first,
                                                       ClassDelivery& delivery)
{
    if (RecordRangeReading::suits(cursor, first))
        return std::make_unique<RecordRangeReading>(cursor, delivery);
    return std::make_unique<BatchReading>(cursor, delivery);
}

} // namespace fc2gpx
