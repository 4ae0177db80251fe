#pragma once
// How the features of a feature class are read and handed to the
// converters, each way in a file of its own:
//   BatchReading        features read in batches on the calling thread,
//                       converted on two, delivered in reading order;
//   RecordRangeReading  a shapefile of many small features: ranges of
//                       records, each read and converted by one of two
//                       threads on a dataset of its own, delivered in
//                       record order.
// Long lines are written through by LongLineWriter in either way.

#include <memory>

#include "gislayer/FeatureClass.h"

namespace fc2gpx {

class ClassDelivery;

class ReadingStrategy {
public:
    virtual ~ReadingStrategy() = default;
    // Reads the class from its first feature on and delivers every feature
    // in order to the delivery.
    virtual void run(UniqueFeature first) = 0;
};

// The way for this cursor and its first feature. Chosen before the
// class's transformation is made, so that what a way prepares (a second
// dataset) is done beside it.
std::unique_ptr<ReadingStrategy> chooseReadingStrategy(FeatureCursor& cursor, const OGRFeature& first,
                                                       ClassDelivery& delivery);

} // namespace fc2gpx
