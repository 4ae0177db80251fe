#pragma once
// --merge-tracks: the tracks of a feature class that share a name written
// as one track whose segments are their paths and rings, in feature order,
// the tracks in the order their names first come. The points wait in a
// spill file, so memory holds only an index of the features, never the
// class; a merged track above the receiver's points per track is split as
// any other.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "FeatureToGpx.h"
#include "SpillFile.h"

namespace fc2gpx {

class TrackMerger {
public:
    void add(const TrackToMerge& track);
    // Writes the merged tracks; `converter` words names and writes points
    // by the class's rules. Adds what it wrote to `counts`.
    void writeAll(GpxWriter& out, const FeatureToGpx& converter, std::size_t pieceLimit, ConversionCounts& counts);

    std::int64_t features() const noexcept { return m_features; }

private:
    struct Stored {
        std::uint64_t offset = 0;
        bool withZ = false;
        std::vector<std::size_t> segmentPoints;
    };
    struct Group {
        std::string name;
        std::string descriptionLine; // of its first feature
        std::vector<Stored> tracks;
    };
    void read(std::uint64_t offset, std::size_t featurePoints, std::size_t first, std::size_t count, bool withZ,
              PartPoints& points) const;

    std::optional<SpillFile> m_spill; // made with the first track
    std::unordered_map<std::string, std::size_t> m_groupOf;
    std::vector<Group> m_groups;
    std::int64_t m_features = 0;
};

} // namespace fc2gpx
