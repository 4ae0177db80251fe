#pragma once
// Features read in batches on the calling thread while both threads
// convert the batch before; delivered in reading order.

#include <cstddef>

#include "FeatureToGpx.h"
#include "ReadingStrategy.h"

namespace fc2gpx {

class BatchReading : public ReadingStrategy {
public:
    BatchReading(FeatureCursor& cursor, ClassDelivery& delivery) : m_cursor(cursor), m_delivery(delivery) {}
    void run(UniqueFeature first) override;

    // The steps of OrderedBatches.
    UniqueFeature read() { return m_cursor.NextFeature(); }
    std::size_t weigh(const UniqueFeature& f) const { return vertexCount(f->GetGeometryRef()); }
    void addHelper();
    void convert(int thread, UniqueFeature& f, FeatureResult& r);
    void deliver(UniqueFeature& f, FeatureResult& r);
    void batchDone(std::size_t features, std::size_t vertices);

private:
    FeatureCursor& m_cursor;
    ClassDelivery& m_delivery;
};

} // namespace fc2gpx
