#pragma once
// The register of open datasets: the feature classes of one dataset share
// one open dataset, found again by its GDAL path as long as its file (by
// its stamp: device, inode, size, modification time) and GDAL's settings
// are the same. Not for use outside src/gislayer.

#include <string>
#include <vector>

#include <gdal_priv.h>

#include "GdalHandles.h"
#include "locale/Translation.h"

namespace fc2gpx::catalog {

struct LayerEntry {
    std::string group; // feature dataset path inside the container, '/'-joined
    std::string name;
    OGRLayer* layer = nullptr;
    std::string relativePath() const { return group.empty() ? name : group + "/" + name; }
    // A table without geometry is no feature class. Some formats (GeoPackage)
    // know a layer's geometry type before they read its definition, which
    // takes a while in a file of many layers.
    bool isFeatureClass() const
    {
        return layer->GetGeomType() != wkbNone || layer->GetLayerDefn()->GetGeomFieldCount() > 0;
    }
};

// A dataset open for feature classes and the layers it holds.
struct OpenDataset {
    SharedDataset dataset;
    std::vector<LayerEntry> layers;
};

inline constexpr const char* kTooManyOpenFiles =
    QT_TRANSLATE_NOOP("Catalog", "cannot be opened: too many open files (raise the limit with ulimit -n)");

// Whether this process can open no more files: not a fault of whatever
// failed to open just now.
bool descriptorsRanOut();

// Opens a dataset for reading vector layers, with the open options its
// format needs. Throws GisError with GDAL's reason, ResourceExhausted when
// the process has no file descriptors left.
UniqueDataset openDataset(const std::string& path);

// Every layer of a dataset with the feature dataset it lies in. Formats
// without groups give all layers at the top.
std::vector<LayerEntry> layersOf(GDALDataset& ds);
std::vector<LayerEntry> onlyFeatureClasses(std::vector<LayerEntry> layers);
std::vector<LayerEntry> featureClassesOf(GDALDataset& ds);

// The dataset at a GDAL path from the register, opened when it is not
// open with the same file and settings. `fresh`: a dataset of its own, not
// the one open, which is let go.
OpenDataset openShared(const std::string& gdalPath, bool fresh = false);

} // namespace fc2gpx::catalog
