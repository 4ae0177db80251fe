/*
 * Splits a fuzzer's byte string into the files of one dataset, and joins files back into that
 * layout. decode reads a format byte, taken modulo the number of kinds so every byte value selects
 * one. It then reads the files named by fileNames in that order: each but the last follows a
 * 4-byte little-endian length, and the last takes whatever bytes remain. encode writes the same
 * layout so that seed datasets can be turned into inputs that decode splits back into their files.
 */
#pragma once
// The layout of a fuzz input for the conversion harness: a format byte,
// then the dataset's files, each but the last preceded by a 4-byte
// little-endian length.

#include <cstdint>
#include <string>
#include <vector>

namespace fc2gpx::fuzz {

enum class DatasetKind : std::uint8_t { GeoJSON = 0, Shapefile = 1, GeoPackage = 2, FlatGeobuf = 3 };
constexpr int kDatasetKinds = 4;

struct DatasetFiles {
    DatasetKind kind = DatasetKind::GeoJSON;
    std::vector<std::string> files; // in the order of fileNames(kind)
};

inline std::vector<std::string> fileNames(DatasetKind kind)
{
    switch (kind) {
    case DatasetKind::Shapefile:
        return {"in.shp", "in.shx", "in.dbf"};
    case DatasetKind::GeoPackage:
        return {"in.gpkg"};
    case DatasetKind::FlatGeobuf:
        return {"in.fgb"};
    default:
        return {"in.geojson"};
    }
}

inline DatasetFiles decode(const std::uint8_t* data, std::size_t size)
{
    DatasetFiles out;
    if (size == 0)
        return out;
    // The modulo makes any first byte a valid kind; for example, 6 % 4 = 2 selects GeoPackage.
    out.kind = static_cast<DatasetKind>(data[0] % kDatasetKinds);
    const auto names = fileNames(out.kind);
    std::size_t pos = 1;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::size_t len = size - pos;
        if (i + 1 < names.size()) {
            // With fewer than four bytes left, this file is empty and pos stays put, so those
            // leftover bytes become the last file.
            if (size - pos < 4) {
                len = 0;
            } else {
                // The top byte is widened to size_t before the 24-bit shift, so a value of 0x80 or
                // more does not overflow int.
                len = data[pos] | data[pos + 1] << 8 | data[pos + 2] << 16 | std::size_t(data[pos + 3]) << 24;
                pos += 4;
                // A declared length is clamped to what remains; for example, 1000 declared with 10
                // bytes left gives a 10-byte file and empty files after it.
                len = std::min(len, size - pos);
            }
        }
        out.files.emplace_back(reinterpret_cast<const char*>(data + pos), len);
        pos += len;
    }
    return out;
}

inline std::string encode(const DatasetFiles& d)
{
    // The kind is written as its raw value, which decode maps back unchanged for values 0 to 3.
    std::string out(1, static_cast<char>(d.kind));
    for (std::size_t i = 0; i < d.files.size(); ++i) {
        // The last file gets no length prefix, since decode gives it the rest of the input.
        if (i + 1 < d.files.size()) {
            const auto n = static_cast<std::uint32_t>(d.files[i].size());
            for (int b = 0; b < 4; ++b)
                out += static_cast<char>((n >> (8 * b)) & 0xFF);
        }
        out += d.files[i];
    }
    return out;
}

} // namespace fc2gpx::fuzz
