#pragma once
// Test data made at test time with GDAL, and checks on produced GPX files.

#include <string>
#include <vector>

#include "datagen/DatasetBuilder.h"

namespace fc2gpx::test {

using datagen::createDataset;
using datagen::FeatureSpec;
using datagen::FieldSpec;
using datagen::LayerSpec;

// A folder of its own under the system's temporary folder, removed with it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const noexcept { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);
bool fileExists(const std::string& path);
std::vector<std::string> folderEntries(const std::string& folder);

// A GeoPackage of one line feature class, "huge", of a few huge features
// in Web Mercator, named h0, h1, ...: straight lines, so that the GPX file
// stays small while reading and generalising take a while; or zigzags
// `zigzag` metres across, whose every vertex is written.
void makeHugeLines(const std::string& path, int features, int vertices, double zigzag = 0);

// Runs xmllint with the GPX 1.0 schema; returns its complaints, empty when
// the file is well-formed and valid.
std::string gpxSchemaErrors(const std::string& path);

// The prologue of every GPX file, byte for byte, and the whole file of an
// empty list.
std::string gpxHeader();
std::string emptyGpx();

} // namespace fc2gpx::test
