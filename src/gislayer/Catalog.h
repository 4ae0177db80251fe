#pragma once
// Catalog paths: how feature classes are named and found on disk.
//
// A format that holds one layer by nature (shapefile, GeoJSON, FlatGeobuf,
// CSV, ...) is itself the feature class: /data/roads.shp. A container
// (GeoPackage, File Geodatabase, SpatiaLite, any file with several layers)
// holds its feature classes under its own path: /data/city.gpkg/roads, and
// inside a feature dataset of a File Geodatabase /data/city.gdb/Transport/roads.

#include <map>
#include <memory>
#include <string>
#include <vector>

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

// Absolute form of a file-system path that names the same file the kernel
// would open: "." and repeated separators dropped, ".." resolved after the
// symbolic links before it. A path whose absolute form would be too long
// for a system call stays relative.
std::string absoluteFilePath(const std::string& path);

// absoluteFilePath of a catalog path, without a trailing separator (but for
// the root); GDAL virtual paths (/vsizip/...) stay as written.
std::string absoluteCatalogPath(const std::string& path);

// Whether a catalog path is a folder of the file system (not a container
// such as a .gdb folder).
bool isFileSystemFolder(const std::string& path);

} // namespace fc2gpx
