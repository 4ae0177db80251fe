#include "Catalog.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <filesystem>
#include <set>

#include <cpl_error.h>
#include <cpl_string.h>
#include <gdal_priv.h>

#include "GisError.h"
#include "GisRuntime.h"

namespace fs = std::filesystem;

namespace fc2gpx {

namespace {

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string extensionOf(const fs::path& p) { return lower(p.extension().string()); }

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

// A folder that GDAL reads as one dataset (a File Geodatabase) rather than
// a folder the user browses.
bool isContainerFolder(const fs::path& p) { return extensionOf(p) == ".gdb"; }

std::string joinPath(const std::string& a, const std::string& b)
{
    if (a.empty())
        return b;
    return a.back() == '/' ? a + b : a + "/" + b;
}

UniqueDataset openDataset(const std::string& path)
{
    InitializeGisRuntime();
    GdalMessageCapture capture;
    UniqueDataset ds(GDALDataset::FromHandle(GDALOpenEx(
        path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR, nullptr, nullptr,
        nullptr)));
    if (!ds) {
        std::string reason;
        for (const auto& m : capture.messages())
            if (m.failure)
                reason = m.text;
        if (reason.empty())
            reason = "not a vector dataset that GDAL can read";
        throw GisError(path, reason, CPLGetLastErrorNo() ? CPLGetLastErrorNo() : CPLE_OpenFailed);
    }
    return ds;
}

struct LayerEntry {
    std::string group; // feature dataset path inside the container, '/'-joined
    std::string name;
    OGRLayer* layer = nullptr;
    std::string relativePath() const { return group.empty() ? name : group + "/" + name; }
};

OGRLayer* layerByExactName(GDALDataset& ds, const std::string& name)
{
    for (int i = 0; i < ds.GetLayerCount(); ++i) {
        OGRLayer* l = ds.GetLayer(i);
        if (l && name == l->GetName())
            return l;
    }
    return nullptr;
}

void collectGroup(GDALDataset& ds, const std::shared_ptr<GDALGroup>& group, const std::string& prefix,
                  std::vector<LayerEntry>& out, std::set<std::string>& seen, int depth)
{
    if (depth > 16)
        return;
    for (const auto& name : group->GetVectorLayerNames()) {
        if (OGRLayer* l = layerByExactName(ds, name); l && seen.insert(name).second)
            out.push_back({prefix, name, l});
    }
    for (const auto& sub : group->GetGroupNames()) {
        if (auto g = group->OpenGroup(sub))
            collectGroup(ds, g, prefix.empty() ? sub : prefix + "/" + sub, out, seen, depth + 1);
    }
}

// Every layer of a dataset with the feature dataset it lies in. Formats
// without groups give all layers at the top.
std::vector<LayerEntry> layersOf(GDALDataset& ds, std::vector<std::string>* groups = nullptr)
{
    std::vector<LayerEntry> out;
    std::set<std::string> seen;
    if (auto root = ds.GetRootGroup()) {
        collectGroup(ds, root, "", out, seen, 0);
        if (groups)
            for (const auto& name : root->GetGroupNames())
                groups->push_back(name);
    }
    for (int i = 0; i < ds.GetLayerCount(); ++i) {
        OGRLayer* l = ds.GetLayer(i);
        if (l && seen.insert(l->GetName()).second)
            out.push_back({"", l->GetName(), l});
    }
    return out;
}

std::string noSuchFile() { return std::strerror(ENOENT); }

// Splits an absolute catalog path into the longest existing file system
// path and the rest (names inside a container).
std::pair<fs::path, std::string> splitAtExisting(const fs::path& abs)
{
    fs::path p = abs;
    std::deque<std::string> rest;
    std::error_code ec;
    while (!fs::exists(p, ec) && p.has_relative_path()) {
        rest.push_front(p.filename().string());
        p = p.parent_path();
    }
    std::string tail;
    for (const auto& r : rest)
        tail = tail.empty() ? r : tail + "/" + r;
    return {p, tail};
}

} // namespace

std::string absoluteCatalogPath(const std::string& path)
{
    if (path.empty())
        return path;
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(path), ec).lexically_normal();
    std::string s = p.string();
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

bool isFileSystemFolder(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec) && !isContainerFolder(path);
}

std::shared_ptr<FeatureClass> OpenFeatureClassItem(const std::string& catalogPath)
{
    if (catalogPath.empty())
        throw GisError("", "no catalog path given", CPLE_IllegalArg);
    const std::string abs = absoluteCatalogPath(catalogPath);
    std::error_code ec;
    if (fs::exists(abs, ec)) {
        if (fs::is_directory(abs, ec) && !isContainerFolder(abs))
            throw GisError(abs, "is a folder, not a feature class", CPLE_OpenFailed);
        SharedDataset ds = shareDataset(openDataset(abs));
        const auto entries = layersOf(*ds);
        if (entries.empty())
            throw GisError(abs, "holds no feature classes", CPLE_OpenFailed);
        if (entries.size() > 1)
            throw GisError(abs,
                           "holds " + std::to_string(entries.size()) +
                               " feature classes; name one of them, such as " +
                               joinPath(abs, entries.front().relativePath()),
                           CPLE_IllegalArg);
        const LayerEntry& e = entries.front();
        const bool single = isSingleLayerDriver(ds->GetDriver()->GetDescription());
        return std::make_shared<FeatureClass>(ds, e.layer, single ? abs : joinPath(abs, e.relativePath()));
    }

    const auto [existing, inner] = splitAtExisting(fs::path(abs));
    if (inner.empty() || !fs::exists(existing, ec) || isFileSystemFolder(existing.string()))
        throw GisError(abs, noSuchFile(), CPLE_OpenFailed);
    const std::string dsPath = existing.string();
    SharedDataset ds = shareDataset(openDataset(dsPath));
    const auto entries = layersOf(*ds);
    const bool single = isSingleLayerDriver(ds->GetDriver()->GetDescription());
    auto make = [&](const LayerEntry& e) {
        return std::make_shared<FeatureClass>(ds, e.layer, single ? dsPath : joinPath(dsPath, e.relativePath()));
    };
    for (const auto& e : entries)
        if (e.relativePath() == inner)
            return make(e);
    // A layer name may itself hold a slash, and a File Geodatabase class may
    // be named without its feature dataset.
    for (const auto& e : entries)
        if (e.name == inner)
            return make(e);
    throw GisError(abs, "there is no feature class '" + inner + "' in " + dsPath, CPLE_OpenFailed);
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

bool isSidecarFile(const fs::path& p)
{
    static const std::set<std::string> sidecars = {
        ".shx", ".prj", ".cpg", ".qix", ".sbn", ".sbx", ".fix", ".xml", ".qmd",
        ".gpkg-wal", ".gpkg-shm", ".sqlite-journal", ".lock", ".aux",
    };
    const std::string ext = extensionOf(p);
    if (sidecars.count(ext))
        return true;
    if (ext == ".dbf") { // part of a shapefile unless it stands alone
        std::error_code ec;
        fs::path shp = p;
        return fs::exists(shp.replace_extension(".shp"), ec) || fs::exists(shp.replace_extension(".SHP"), ec);
    }
    return false;
}

// The shape type a shapefile declares in its header, without opening it as
// a dataset: a cheap look for folder listings. -1 when it cannot be read.
int shapefileShapeType(const std::string& path)
{
    unsigned char header[36];
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return -1;
    const std::size_t n = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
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

std::vector<CatalogItem> listFolder(const std::string& folder)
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
        const fs::path p = it->path();
        const std::string name = p.filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        CatalogItem item;
        item.path = p.string();
        item.name = name;
        if (it->is_directory(ec)) {
            if (isContainerFolder(p)) {
                item.kind = CatalogItemKind::Container;
                item.typeName = "File Geodatabase";
            } else {
                item.kind = CatalogItemKind::Folder;
                item.typeName = "Folder";
            }
            items.push_back(std::move(item));
            continue;
        }
        if (isSidecarFile(p))
            continue;
        GDALDriverH drv =
            GDALIdentifyDriverEx(item.path.c_str(), GDAL_OF_VECTOR, nullptr, companions[p.stem().string()].List());
        if (!drv)
            continue;
        const std::string driver = GDALGetDriverShortName(drv);
        item.typeName = GDALGetDriverLongName(drv);
        item.kind = isSingleLayerDriver(driver) ? CatalogItemKind::FeatureClass : CatalogItemKind::Container;
        if (driver == "ESRI Shapefile" && extensionOf(p) == ".shp")
            item.shapeType = shapefileShapeType(item.path);
        items.push_back(std::move(item));
    }
    std::sort(items.begin(), items.end(), [](const CatalogItem& a, const CatalogItem& b) {
        const bool fa = a.kind == CatalogItemKind::Folder, fb = b.kind == CatalogItemKind::Folder;
        if (fa != fb)
            return fa;
        return a.name < b.name;
    });
    return items;
}

} // namespace

std::vector<CatalogItem> listCatalogLocation(const std::string& catalogPath)
{
    const std::string abs = absoluteCatalogPath(catalogPath);
    if (isFileSystemFolder(abs))
        return listFolder(abs);

    const auto [existing, inner] = splitAtExisting(fs::path(abs));
    std::error_code ec;
    if (!fs::exists(existing, ec) || isFileSystemFolder(existing.string()))
        throw GisError(abs, noSuchFile(), CPLE_OpenFailed);
    const std::string dsPath = existing.string();
    UniqueDataset ds = openDataset(dsPath);
    const bool single = isSingleLayerDriver(ds->GetDriver()->GetDescription());
    std::vector<CatalogItem> items;
    std::set<std::string> groupsSeen;
    for (const auto& e : layersOf(*ds)) {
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
                g.typeName = "Feature Dataset";
                items.push_back(std::move(g));
            }
            continue;
        }
        CatalogItem item;
        item.kind = CatalogItemKind::FeatureClass;
        item.name = below;
        item.path = single ? dsPath : joinPath(dsPath, rel);
        item.shapeType = e.layer->GetLayerDefn()->GetGeomFieldCount() == 0
                             ? shapeTypeCode(wkbNone)
                             : shapeTypeCode(e.layer->GetGeomType());
        item.typeName = shapeTypeName(item.shapeType);
        items.push_back(std::move(item));
    }
    if (!inner.empty() && items.empty() && groupsSeen.empty())
        throw GisError(abs, "there is no feature dataset '" + inner + "' in " + dsPath, CPLE_OpenFailed);
    std::stable_sort(items.begin(), items.end(), [](const CatalogItem& a, const CatalogItem& b) {
        return a.kind == CatalogItemKind::FeatureDataset && b.kind != CatalogItemKind::FeatureDataset;
    });
    return items;
}

} // namespace fc2gpx
