#pragma once
// A long track, or the routes of a long polyline, go through to the output
// as they are converted, never whole as text: the parts one after another,
// each copied and generalised whole, then projected and formatted in chunks
// on both threads and written in their order. The feature's own points are
// let go as soon as they are copied, so a part's points are held once. What
// went out before a failure stays; the caller closes the elements left
// open.

#include <cstddef>

#include "FeatureToGpx.h"

namespace fc2gpx {

class ClassDelivery;

class LongLineWriter {
public:
    explicit LongLineWriter(ClassDelivery& delivery) : m_delivery(delivery) {}

    // `r` is the feature's result, reused for its pieces.
    void write(OGRFeature& feature, FeatureResult& r);

    // The chunks of a part, as OrderedBatches runs them.
    PartChunk read();
    std::size_t weigh(const PartChunk& c) const { return c.last - c.first; }
    void addHelper();
    void convert(int thread, PartChunk& c, FeatureResult& r);
    void deliver(PartChunk& c, FeatureResult& r);
    void batchDone(std::size_t items, std::size_t weight);

private:
    void writePart();

    ClassDelivery& m_delivery;
    PartPoints m_part;    // the part being written
    PartChunk m_next;     // its chunk read last
    bool m_limited = false; // the part is simplified to the most points once projected whole
    std::size_t m_valid = 0; // with a limit: the points that could be projected, moved to the front so far
};

} // namespace fc2gpx
