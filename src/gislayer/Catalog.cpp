#include "Catalog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include <cpl_error.h>
#include <cpl_string.h>
#include <gdal_priv.h>

#include "CatalogPaths.h"
#include "DatabaseCatalog.h"
#include "DatasetRegister.h"
#include "GeoPackageTables.h"
#include "GisError.h"
#include "GisRuntime.h"
#include "locale/Translation.h"

namespace fs = std::filesystem;

namespace fc2gpx {

using namespace catalog;

namespace {

// Formats that hold a single layer by their nature: such a file is itself
// the feature class rather than a container of feature classes.
bool isSingleLayerDriver(const std::string& driver)
{
    static const std::set<std::string> drivers = {
        "ESRI Shapefile", "GeoJSON",  "GeoJSONSeq", "ESRIJSON",
        "TopoJSON",       "FlatGeobuf", "CSV",       "MapInfo File",
    };
    return drivers.count(driver) > 0;
}

// A dataset is itself the feature class when its format holds one layer by
// nature and it does hold one; otherwise its classes lie below its path.
// Asked of the format first: counting them reads every layer's definition,
// which takes long in a container of thousands of layers.
bool isItselfFeatureClass(GDALDataset& ds, const std::vector<LayerEntry>& layers)
{
    return isSingleLayerDriver(ds.GetDriver()->GetDescription()) && onlyFeatureClasses(layers).size() == 1;
}

// Where a feature class lies: its dataset as GDAL reads it, its layer
// there and its catalog path.
struct Located {
    std::string gdalPath;
    std::string relative;
    std::string catalogPath;
};

// The layer of a feature class, from the dataset in the register. Some
// formats (File Geodatabase) keep the files of every layer read open for
// as long as their dataset is: when they run out of descriptors on the
// way, the layer is read from a dataset opened anew, which holds none.
OpenLayer openLayerAt(const Located& at)
{
    for (int attempt = 0;; ++attempt) {
        const OpenDataset opened = openShared(at.gdalPath, attempt > 0);
        const auto e = std::find_if(opened.layers.begin(), opened.layers.end(),
                                    [&](const LayerEntry& l) { return l.relativePath() == at.relative; });
        if (e == opened.layers.end())
            throw GisError(at.catalogPath, "is no longer there", CPLE_OpenFailed);
        // Asking for the fields is what makes some formats read them.
        const auto notes = heldMessages([&] { e->layer->GetLayerDefn()->GetFieldCount(); });
        // The file that failed to open may have freed the last descriptor
        // when it gave up: GDAL's reason says it too.
        const std::string tooMany = std::strerror(EMFILE);
        const auto ranOut = [&](const GdalMessageCapture::Message& m) {
            return m.failure && m.text.find(tooMany) != std::string::npos;
        };
        if (std::any_of(notes.begin(), notes.end(), ranOut) ||
            (std::any_of(notes.begin(), notes.end(), [](const auto& m) { return m.failure; }) &&
             descriptorsRanOut())) {
            if (attempt > 0)
                throw ResourceExhausted(at.catalogPath, translate("Catalog", kTooManyOpenFiles), CPLE_OpenFailed);
            continue;
        }
        passOn(notes);
        return {opened.dataset, e->layer};
    }
}

// A feature class of a dataset in the register: it opens the dataset again
// through the register when it is read.
std::shared_ptr<FeatureClass> registeredFeatureClass(const Located& at)
{
    return std::make_shared<FeatureClass>(openLayerAt(at), at.catalogPath, [at] { return openLayerAt(at); });
}

std::string noSuchFile() { return std::strerror(ENOENT); }

void refuseSpecial(const Nature& n, const std::string& path)
{
    if (n.special)
        throw GisError(path, translate("Catalog", n.special), CPLE_OpenFailed);
}

// "a, b, c" of at most a screenful of catalog paths.
std::string pathList(const std::vector<std::string>& paths)
{
    constexpr std::size_t kShown = 20;
    std::string out;
    for (std::size_t i = 0; i < paths.size() && i < kShown; ++i)
        out += (i ? ", " : "") + paths[i];
    if (paths.size() > kShown)
        out += fillIn(translate("Catalog", " and %1 more"),
                      {localCount(static_cast<std::int64_t>(paths.size() - kShown))});
    return out;
}

std::string holdsMany(std::size_t classes, const std::vector<std::string>& paths)
{
    const auto n = static_cast<std::int64_t>(classes);
    return fillIn(translate("Catalog", "holds %Ln feature classes; name one of them: %1", nullptr, n), {pathList(paths)});
}

} // namespace

namespace {

// The catalog paths of the feature classes below a folder of an archive,
// at most `limit` of them.
void collectFeatureClasses(const std::string& catalogPath, std::vector<std::string>& out, int depth,
                           std::size_t limit)
{
    if (depth > 8)
        return;
    for (const auto& item : listCatalogLocation(catalogPath)) {
        if (out.size() >= limit)
            return;
        if (item.kind == CatalogItemKind::FeatureClass)
            out.push_back(item.path);
        else
            collectFeatureClasses(item.path, out, depth + 1, limit);
    }
}

std::shared_ptr<FeatureClass> openOnlyFeatureClassOfArchive(const std::string& catalogPath)
{
    std::vector<std::string> classes;
    collectFeatureClasses(catalogPath, classes, 0, 101);
    if (classes.empty())
        throw GisError(catalogPath, translate("Catalog", "holds no feature classes"), CPLE_OpenFailed);
    if (classes.size() > 1)
        throw GisError(catalogPath,
                       classes.size() > 100
                           ? translate("Catalog", "holds more than 100 feature classes; name one of them")
                           : holdsMany(classes.size(), classes),
                       CPLE_IllegalArg);
    return OpenFeatureClassItem(classes.front());
}

} // namespace

std::shared_ptr<FeatureClass> OpenFeatureClassItem(const std::string& catalogPath)
{
    if (catalogPath.empty())
        throw GisError("", translate("Catalog", "no catalog path given"), CPLE_IllegalArg);
    if (isDatabasePath(catalogPath))
        return openDatabaseFeatureClass(catalogPath);
    const std::string abs = absoluteCatalogPath(catalogPath);
    const Location loc(abs);
    if (const Nature n = natureOf(loc, loc.gdal); n.exists) {
        refuseSpecial(n, abs);
        if (n.directory && !isContainerFolder(loc.gdal)) {
            if (!loc.virtualFiles())
                throw GisError(abs, translate("Catalog", "is a folder, not a feature class"), CPLE_OpenFailed);
            return openOnlyFeatureClassOfArchive(abs);
        }
        // Found with the dataset open, made once it is no longer held here.
        const Located found = [&] {
            const auto opened = openShared(loc.gdal);
            const auto& layers = opened.layers;
            const auto entries = onlyFeatureClasses(layers);
            if (entries.empty())
                throw GisError(abs,
                               layers.size() == 1 ? translate("Catalog", "is a table without geometry")
                                                  : translate("Catalog", "holds no feature classes"),
                               CPLE_OpenFailed);
            if (entries.size() > 1) {
                std::vector<std::string> paths;
                for (const auto& e : entries)
                    paths.push_back(joinPath(abs, e.relativePath()));
                throw GisError(abs, holdsMany(entries.size(), paths), CPLE_IllegalArg);
            }
            const std::string relative = entries.front().relativePath();
            return Located{loc.gdal, relative,
                           isItselfFeatureClass(*opened.dataset, entries) ? abs : joinPath(abs, relative)};
        }();
        return registeredFeatureClass(found);
    }

    const auto [existing, inner] = splitAtExisting(loc);
    if (inner.empty() || !natureOf(loc, existing).exists || isFolderLocation(loc, existing))
        throw GisError(abs, noSuchFile(), CPLE_OpenFailed);
    refuseSpecial(natureOf(loc, existing), loc.catalogOf(existing));
    const std::string dsPath = loc.catalogOf(existing);
    const Located found = [&, &existing = existing, &inner = inner] {
        const auto opened = openShared(existing);
        const auto& entries = opened.layers;
        const bool single = isItselfFeatureClass(*opened.dataset, entries);
        auto locate = [&](const LayerEntry& e) {
            if (!e.isFeatureClass())
                throw GisError(abs, translate("Catalog", "is a table without geometry"), CPLE_IllegalArg);
            return Located{existing, e.relativePath(), single ? dsPath : joinPath(dsPath, e.relativePath())};
        };
        for (const auto& e : entries)
            if (e.relativePath() == inner)
                return locate(e);
        // A layer name may itself hold a slash, and a File Geodatabase class
        // may be named without its feature dataset.
        for (const auto& e : entries)
            if (e.name == inner)
                return locate(e);
        std::vector<std::string> inGroup;
        for (const auto& e : entries)
            if (e.isFeatureClass() && (e.group == inner || e.group.rfind(inner + "/", 0) == 0))
                inGroup.push_back(joinPath(dsPath, e.relativePath()));
        if (const auto n = static_cast<std::int64_t>(inGroup.size()); n > 0)
            throw GisError(abs,
                           fillIn(translate("Catalog", "is a feature dataset; name one of its %Ln feature classes: %1",
                                            nullptr, n),
                                  {pathList(inGroup)}),
                           CPLE_IllegalArg);
        throw GisError(abs, fillIn(translate("Catalog", "there is no feature class '%1' in %2"), {inner, dsPath}),
                       CPLE_OpenFailed);
    }();
    return registeredFeatureClass(found);
}

bool IsFeatureClassItem(const std::string& catalogPath)
{
    try {
        OpenFeatureClassItem(catalogPath);
        return true;
    } catch (const GisError&) {
        return false;
    }
}

namespace {

bool isSidecarFile(const std::string& name)
{
    // A .dbf is either part of a shapefile or a table without geometry.
    static const std::set<std::string> sidecars = {
        ".shx", ".prj", ".cpg", ".qix", ".sbn", ".sbx", ".fix", ".xml", ".qmd", ".dbf",
        ".gpkg-wal", ".gpkg-shm", ".sqlite-journal", ".lock", ".aux",
    };
    return sidecars.count(extensionOf(name)) > 0;
}

// The shape type a shapefile declares in its header, without opening it as
// a dataset: a cheap look for folder listings. -1 when it cannot be read.
int shapefileShapeType(const std::string& path)
{
    unsigned char header[36];
    VSILFILE* f = VSIFOpenL(path.c_str(), "rb");
    if (!f)
        return -1;
    const std::size_t n = VSIFReadL(header, 1, sizeof header, f);
    VSIFCloseL(f);
    if (n != sizeof header)
        return -1;
    const int type = header[32] | header[33] << 8 | header[34] << 16 | header[35] << 24;
    switch (type % 10) { // 11, 13, 15, 18: with Z; 21 ...: with M
    case 1: return kShapePoint;
    case 3: return kShapePolyline;
    case 5: return kShapePolygon;
    case 8: return kShapeMultipoint;
    default: return -1;
    }
}

// One entry of a folder (of the file system or of an archive) as the
// catalog shows it; false when it is nothing the catalog offers. `gdalPath`
// is how GDAL reads the entry, `siblings` the names that share its stem.
bool describeFolderEntry(CatalogItem& item, const std::string& gdalPath, bool directory, char** siblings,
                         const CatalogListing& listing)
{
    const std::string& name = item.name;
    if (name.empty() || name == "." || name == ".." ||
        (!listing.hidden && (name[0] == '.' || name == "__MACOSX")))
        return false;
    if (directory) {
        const bool container = isContainerFolder(name);
        item.kind = container ? CatalogItemKind::Container : CatalogItemKind::Folder;
        item.typeName = container ? translate("Catalog", "File Geodatabase") : translate("Catalog", "Folder");
        return true;
    }
    if (isSidecarFile(name))
        return false;
    if (const char* vsi = archiveFileSystem(name); vsi && !isVirtualPath(gdalPath)) {
        item.kind = CatalogItemKind::Container;
        item.typeName = std::strcmp(vsi, "/vsizip/") == 0 ? translate("Catalog", "ZIP archive")
                                                          : translate("Catalog", "TAR archive");
        return true;
    }
    GDALDriverH drv = GDALIdentifyDriverEx(gdalPath.c_str(), GDAL_OF_VECTOR, nullptr, siblings);
    if (!drv)
        return false;
    const std::string driver = GDALGetDriverShortName(drv);
    item.typeName = GDALGetDriverLongName(drv);
    // TopoJSON files often hold several objects (countries and land, say):
    // entered like a container, they show what they hold.
    const bool single = isSingleLayerDriver(driver) && driver != "TopoJSON";
    item.kind = single ? CatalogItemKind::FeatureClass : CatalogItemKind::Container;
    if (driver == "CSV") {
        // A CSV file without coordinates is a table; its header tells.
        try {
            if (featureClassesOf(*openDataset(gdalPath)).empty())
                return false;
        } catch (const GisError&) {
            return false;
        }
    }
    if (driver == "ESRI Shapefile" && extensionOf(name) == ".shp")
        item.shapeType = shapefileShapeType(gdalPath);
    return true;
}

} // namespace

bool readsWholeFileToOpen(const std::string& catalogPath)
{
    static const std::set<std::string> drivers = {"GeoJSON", "ESRIJSON", "TopoJSON", "GeoJSONSeq", "CSV", "KML",
                                                  "LIBKML",  "GML",      "GPX",      "OSM"};
    if (isDatabasePath(catalogPath))
        return false;
    const Location loc(absoluteCatalogPath(catalogPath));
    if (natureOf(loc, loc.gdal).directory)
        return false;
    InitializeGisRuntime();
    GdalMessageCapture quiet;
    GDALDriverH drv = GDALIdentifyDriverEx(loc.gdal.c_str(), GDAL_OF_VECTOR, nullptr, nullptr);
    return drv && drivers.count(GDALGetDriverShortName(drv)) > 0;
}

namespace {

void sortFolderItems(std::vector<CatalogItem>& items)
{
    std::sort(items.begin(), items.end(), [](const CatalogItem& a, const CatalogItem& b) {
        const bool fa = a.kind == CatalogItemKind::Folder, fb = b.kind == CatalogItemKind::Folder;
        if (fa != fb)
            return fa;
        const std::string la = lower(a.name), lb = lower(b.name);
        return la != lb ? la < lb : a.name < b.name;
    });
}

std::vector<CatalogItem> listFolder(const std::string& folder, const CatalogListing& listing)
{
    InitializeGisRuntime();
    std::vector<CatalogItem> items;
    std::error_code ec;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec)
        throw GisError(folder, ec.message(), CPLE_OpenFailed);
    // GDAL looks for a file's companions (.shx, .dbf, ...) among the names
    // of its folder, which it would read again for every file. It is handed
    // the names that share the file's stem instead: reading the folder once
    // keeps a listing of thousands of files quick.
    std::map<std::string, CPLStringList> companions;
    for (const auto& e : fs::directory_iterator(folder, fs::directory_options::skip_permission_denied, ec))
        companions[e.path().stem().string()].AddString(e.path().filename().c_str());
    GdalMessageCapture quiet;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        // Only regular files and folders are looked into (by stat, through
        // links): named pipes, sockets and devices are never opened.
        std::error_code statError;
        const fs::file_type type = it->status(statError).type();
        if (type != fs::file_type::regular && type != fs::file_type::directory)
            continue;
        const fs::path p = it->path();
        CatalogItem item;
        item.path = p.string();
        item.name = p.filename().string();
        if (describeFolderEntry(item, item.path, type == fs::file_type::directory,
                                companions[p.stem().string()].List(), listing))
            items.push_back(std::move(item));
    }
    sortFolderItems(items);
    return items;
}

// A folder inside an archive, read through GDAL's virtual file system.
std::vector<CatalogItem> listArchiveFolder(const Location& loc, const CatalogListing& listing)
{
    InitializeGisRuntime();
    const CPLStringList names(VSIReadDir(loc.gdal.c_str()));
    std::map<std::string, CPLStringList> companions;
    for (int i = 0; i < names.size(); ++i)
        companions[fs::path(names[i]).stem().string()].AddString(names[i]);
    GdalMessageCapture quiet;
    std::vector<CatalogItem> items;
    for (int i = 0; i < names.size(); ++i) {
        const std::string gdalPath = joinPath(loc.gdal, names[i]);
        CatalogItem item;
        item.path = loc.catalogOf(gdalPath);
        item.name = names[i];
        if (describeFolderEntry(item, gdalPath, natureOf(loc, gdalPath).directory,
                                companions[fs::path(names[i]).stem().string()].List(), listing))
            items.push_back(std::move(item));
    }
    sortFolderItems(items);
    return items;
}

} // namespace

std::vector<CatalogItem> listCatalogLocation(const std::string& catalogPath, const CatalogListing& listing)
{
    if (isDatabasePath(catalogPath))
        return listDatabaseLocation(catalogPath);
    const std::string abs = absoluteCatalogPath(catalogPath);
    const Location loc(abs);
    if (isFolderLocation(loc, loc.gdal))
        return loc.virtualFiles() ? listArchiveFolder(loc, listing) : listFolder(abs, listing);

    const auto [existing, inner] = splitAtExisting(loc);
    if (!natureOf(loc, existing).exists || isFolderLocation(loc, existing))
        throw GisError(abs, noSuchFile(), CPLE_OpenFailed);
    refuseSpecial(natureOf(loc, existing), loc.catalogOf(existing));
    const std::string dsPath = loc.catalogOf(existing);
    const auto [ds, layers] = openShared(existing);
    const auto classes = onlyFeatureClasses(layers);
    const bool single = classes.size() == 1 && isSingleLayerDriver(ds->GetDriver()->GetDescription());
    std::vector<CatalogItem> items;
    std::set<std::string> groupsSeen;
    for (const auto& e : classes) {
        const std::string rel = e.relativePath();
        if (!inner.empty() && rel.rfind(inner + "/", 0) != 0)
            continue;
        const std::string below = inner.empty() ? rel : rel.substr(inner.size() + 1);
        const std::string groupBelow = inner.empty() ? e.group
                                       : e.group.size() > inner.size() ? e.group.substr(inner.size() + 1)
                                                                       : std::string();
        if (!groupBelow.empty()) {
            const std::string first = groupBelow.substr(0, groupBelow.find('/'));
            if (groupsSeen.insert(first).second) {
                CatalogItem g;
                g.kind = CatalogItemKind::FeatureDataset;
                g.name = first;
                g.path = joinPath(joinPath(dsPath, inner), first);
                g.typeName = translate("Catalog", "Feature Dataset");
                items.push_back(std::move(g));
            }
            continue;
        }
        CatalogItem item;
        item.kind = CatalogItemKind::FeatureClass;
        item.name = below;
        item.path = single ? dsPath : joinPath(dsPath, rel);
        item.shapeType = shapeTypeCode(e.layer->GetGeomType());
        item.typeName = shapeTypeName(item.shapeType);
        items.push_back(std::move(item));
    }
    if (!inner.empty() && items.empty() && groupsSeen.empty())
        throw GisError(abs, fillIn(translate("Catalog", "there is no feature dataset '%1' in %2"), {inner, dsPath}),
                       CPLE_OpenFailed);
    std::stable_sort(items.begin(), items.end(), [](const CatalogItem& a, const CatalogItem& b) {
        return a.kind == CatalogItemKind::FeatureDataset && b.kind != CatalogItemKind::FeatureDataset;
    });
    return items;
}

std::map<std::string, FeatureClassSummary> summarizeContainedFeatureClasses(const std::string& catalogPath)
{
    std::map<std::string, FeatureClassSummary> summaries;
    if (isDatabasePath(catalogPath))
        return summaries;
    const std::string abs = absoluteCatalogPath(catalogPath);
    const Location loc(abs);
    const Nature n = natureOf(loc, loc.gdal);
    if (!n.exists || n.special || isFolderLocation(loc, loc.gdal))
        return summaries;
    const auto [ds, layers] = openShared(loc.gdal);
    const auto tables = readGeoPackageTables(*ds);
    if (tables.empty())
        return summaries;
    std::map<std::string, const LayerEntry*> byName;
    for (const auto& e : layers)
        if (e.group.empty())
            byName.emplace(e.name, &e);
    // GDAL gives the coordinate system of a table by its srs_id: that of the
    // first table of each is read from its layer.
    std::map<int, std::string> systems;
    for (const GeoPackageTable& table : tables) {
        const auto e = byName.find(table.name);
        if (e == byName.end())
            continue;
        const std::string path = joinPath(loc.catalogOf(loc.gdal), table.name);
        auto system = systems.find(table.srsId);
        if (system == systems.end())
            system = systems.emplace(table.srsId, FeatureClass(ds, e->second->layer, path).spatialReferenceDisplayName()).first;
        FeatureClassSummary& s = summaries[path];
        s.shapeType = shapeTypeCode(e->second->layer->GetGeomType());
        s.geometry = shapeTypeName(s.shapeType);
        s.coordinateSystem = system->second;
        s.featureCount = table.featureCount;
        s.fields = table.fields;
    }
    return summaries;
}

} // namespace fc2gpx
