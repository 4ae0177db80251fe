#pragma once
// Catalog paths: how feature classes are named and found on disk.
//
// A format that holds one layer by nature (shapefile, GeoJSON, FlatGeobuf,
// CSV, ...) is itself the feature class: /data/roads.shp. A container
// (GeoPackage, File Geodatabase, SpatiaLite, any file with several layers)
// holds its feature classes under its own path: /data/city.gpkg/roads, and
// inside a feature dataset of a File Geodatabase /data/city.gdb/Transport/roads.
//
// This is opening and listing; how a path reads on disk and in archives is
// in CatalogPaths.h, the datasets their feature classes share in
// DatasetRegister.h.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CatalogPaths.h"
#include "FeatureClass.h"
#include "FeatureClassSummary.h"

namespace fc2gpx {

// Opens the feature class a catalog path names. A path to a dataset that
// holds exactly one feature class opens that one. Relative paths are taken
// from the current folder. Throws GisError naming the path and the reason.
std::shared_ptr<FeatureClass> OpenFeatureClassItem(const std::string& catalogPath);

// The datasets of files are shared by their feature classes and opened
// when they are read; the few used last stay open for the next reader.
// This closes those that nothing reads now.
void releaseIdleDatasets();

// Whether a catalog path names a feature class that can be opened.
bool IsFeatureClassItem(const std::string& catalogPath);

enum class CatalogItemKind {
    Folder,         // a folder of the file system
    Container,      // a dataset holding feature classes (and maybe datasets)
    FeatureDataset, // a group of feature classes inside a container
    FeatureClass,
};

struct CatalogItem {
    CatalogItemKind kind = CatalogItemKind::Folder;
    std::string path;      // full catalog path
    std::string name;      // last component
    std::string typeName;  // driver or shape kind, for display
    int shapeType = -1;    // for feature classes whose type is known
};

struct CatalogListing {
    // Names starting with a dot, which file managers hide.
    bool hidden = false;
};

// What a location holds, one level deep, folders first, then by name
// regardless of letter case. In a folder, datasets are identified by driver
// without being opened, so a folder of thousands of files lists quickly;
// single-layer datasets appear as feature classes (shape type unknown, -1),
// containers as containers. In a container or feature dataset, its feature
// datasets and classes. Throws GisError when the location cannot be read.
std::vector<CatalogItem> listCatalogLocation(const std::string& catalogPath, const CatalogListing& listing = {});

// The summaries of the feature classes a container lists, keyed by catalog
// path, the same as opening each and summarizing it gives, where the
// container's format lets them be read in one go: a GeoPackage's from its
// own tables in a few queries, where opening its classes one by one reads
// the schema of the whole file for each. Classes left out, and those of
// other formats and locations, are to be opened one by one.
std::map<std::string, FeatureClassSummary> summarizeContainedFeatureClasses(const std::string& catalogPath);

// Whether opening the dataset at a catalog path reads the whole file first
// (text formats without an index or header: GeoJSON, KML, GML, GPX, CSV,
// OpenStreetMap), so that a big one takes a while to open. Identifies the
// format without opening the dataset.
bool readsWholeFileToOpen(const std::string& catalogPath);

} // namespace fc2gpx
