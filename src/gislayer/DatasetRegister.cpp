#include "DatasetRegister.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cpl_error.h>

#include "Catalog.h"
#include "CatalogPaths.h"
#include "GisError.h"
#include "GisRuntime.h"
#include "locale/Translation.h"

namespace fc2gpx {

namespace catalog {

namespace {

// Open options that make a format read what users commonly have.
CPLStringList openOptionsFor(const std::string& path)
{
    CPLStringList options;
    const std::string ext = extensionOf(path);
    // OpenStreetMap extracts from the Overpass API do not list their nodes
    // by increasing id, which GDAL's own node index requires.
    if ((ext == ".osm" || ext == ".pbf") && !CPLGetConfigOption("OSM_USE_CUSTOM_INDEXING", nullptr))
        options.AddString("USE_CUSTOM_INDEXING=NO");
    return options;
}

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

} // namespace

bool descriptorsRanOut()
{
    const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (probe >= 0) {
        ::close(probe);
        return false;
    }
    return errno == EMFILE || errno == ENFILE;
}

UniqueDataset openDataset(const std::string& path)
{
    InitializeGisRuntime();
    GdalMessageCapture capture;
    const CPLStringList options = openOptionsFor(path);
    UniqueDataset ds(GDALDataset::FromHandle(GDALOpenEx(
        path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR, nullptr, options.List(),
        nullptr)));
    if (!ds) {
        if (descriptorsRanOut())
            throw ResourceExhausted(path, translate("Catalog", kTooManyOpenFiles), CPLE_OpenFailed);
        std::string reason;
        for (const auto& m : capture.messages())
            if (m.failure)
                reason = m.text;
        if (reason.empty())
            reason = translate("Catalog", "not a vector dataset that GDAL can read");
        throw GisError(path, reason, CPLGetLastErrorNo() ? CPLGetLastErrorNo() : CPLE_OpenFailed);
    }
    return ds;
}

std::vector<LayerEntry> layersOf(GDALDataset& ds)
{
    std::vector<LayerEntry> out;
    std::set<std::string> seen;
    if (auto root = ds.GetRootGroup())
        collectGroup(ds, root, "", out, seen, 0);
    for (int i = 0; i < ds.GetLayerCount(); ++i) {
        OGRLayer* l = ds.GetLayer(i);
        if (l && seen.insert(l->GetName()).second)
            out.push_back({"", l->GetName(), l});
    }
    return out;
}

std::vector<LayerEntry> onlyFeatureClasses(std::vector<LayerEntry> layers)
{
    layers.erase(std::remove_if(layers.begin(), layers.end(), [](const LayerEntry& e) { return !e.isFeatureClass(); }),
                 layers.end());
    return layers;
}

std::vector<LayerEntry> featureClassesOf(GDALDataset& ds) { return onlyFeatureClasses(layersOf(ds)); }

namespace {

// What a dataset's file is now: another file at its path, or the same file
// changed, opens anew.
struct FileStamp {
    bool known = false;
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t seconds = 0, nanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const std::string& gdalPath)
{
    FileStamp stamp;
    if (struct stat st {}; !isVirtualPath(gdalPath) && ::stat(gdalPath.c_str(), &st) == 0) {
        stamp = {true, st.st_dev, st.st_ino, static_cast<std::uint64_t>(st.st_size), st.st_mtim.tv_sec,
                 st.st_mtim.tv_nsec};
    } else if (VSIStatBufL vst; VSIStatL(gdalPath.c_str(), &vst) == 0) {
        stamp = {true, 0, 0, static_cast<std::uint64_t>(vst.st_size), vst.st_mtime, 0};
    }
    return stamp;
}

// GDAL reads the schema of a GeoPackage (or SpatiaLite) file again for
// each layer whose definition it reads; in a file of many layers with
// their spatial indexes, the schema alone outgrows SQLite's default page
// cache of 2 MiB, and is then read from the file once per layer. Such a
// file gets a cache that holds it.
void cacheLargeSchema(GDALDataset& ds, std::size_t layers)
{
    constexpr std::size_t kManyLayers = 100;
    const std::string driver = ds.GetDriver() ? ds.GetDriver()->GetDescription() : "";
    if (layers < kManyLayers || (driver != "GPKG" && driver != "SQLite"))
        return;
    GdalMessageCapture quiet;
    if (OGRLayer* result = ds.ExecuteSQL("PRAGMA cache_size = -32768", nullptr, nullptr)) // 32 MiB
        ds.ReleaseResultSet(result);
}

// GDAL's settings, which decide how a dataset is read as much as its path.
std::string gdalSettings(const std::string& gdalPath)
{
    std::string settings;
    for (char** list : {CPLGetConfigOptions(), CPLGetThreadLocalConfigOptions()}) {
        for (char** option = list; option && *option; ++option)
            settings.append(*option).push_back('\n');
        CSLDestroy(list);
    }
    const CPLStringList options = openOptionsFor(gdalPath);
    for (int i = 0; i < options.size(); ++i)
        settings.append(options[i]).push_back('\n');
    return settings;
}

// The feature classes of one dataset share one open dataset, however many
// of them are opened: a dataset stays in this register while anything
// reads it, and the few used last stay open after, so that the next
// feature class of the same dataset (in a listing, or in the next pass of
// a conversion) finds it open. A dataset whose file has changed since, or
// that was opened with other GDAL settings, is opened anew.
class DatasetRegister {
public:
    // `fresh`: a dataset of its own, not the one open, which is let go.
    OpenDataset open(const std::string& gdalPath, bool fresh)
    {
        const FileStamp stamp = stampOf(gdalPath);
        const std::string settings = gdalSettings(gdalPath);
        std::unique_lock lock(m_mutex);
        if (auto it = m_entries.find(gdalPath); fresh && it != m_entries.end()) {
            if (const SharedDataset ds = it->second.dataset.lock())
                std::erase(m_recent, ds);
            m_entries.erase(it);
        }
        if (auto it = m_entries.find(gdalPath); it != m_entries.end()) {
            if (SharedDataset ds = it->second.dataset.lock();
                ds && it->second.stamp == stamp && it->second.settings == settings) {
                keep(ds);
                return {ds, it->second.layers};
            }
            m_entries.erase(it);
        }
        if (m_entries.size() >= 64)
            std::erase_if(m_entries, [](const auto& entry) { return entry.second.dataset.expired(); });
        // Opened without the lock: opening a large container takes a while,
        // and another thread may meanwhile want another dataset.
        lock.unlock();
        OpenDataset opened{shareDataset(openDataset(gdalPath)), {}};
        opened.layers = layersOf(*opened.dataset);
        cacheLargeSchema(*opened.dataset, opened.layers.size());
        lock.lock();
        m_entries[gdalPath] = {opened.dataset, opened.layers, stamp, settings};
        keep(opened.dataset);
        return opened;
    }

    // Lets go of the datasets kept open for reuse; those being read stay.
    void releaseIdle()
    {
        std::vector<SharedDataset> closing;
        std::lock_guard lock(m_mutex);
        closing.swap(m_recent);
    }

private:
    struct Entry {
        std::weak_ptr<GDALDataset> dataset;
        std::vector<LayerEntry> layers;
        FileStamp stamp;
        std::string settings;
    };
    // How many datasets stay open once nothing reads them: a shapefile
    // holds three descriptors, so a run of thousands of files stays far
    // below the usual limit of 1024.
    static constexpr std::size_t kKeptOpen = 4;

    void keep(const SharedDataset& ds)
    {
        std::erase(m_recent, ds);
        m_recent.insert(m_recent.begin(), ds);
        if (m_recent.size() > kKeptOpen)
            m_recent.pop_back();
    }

    std::mutex m_mutex;
    std::map<std::string, Entry> m_entries;
    std::vector<SharedDataset> m_recent; // used last first
};

DatasetRegister& datasetRegister()
{
    static DatasetRegister instance;
    return instance;
}

} // namespace

OpenDataset openShared(const std::string& gdalPath, bool fresh)
{
    return datasetRegister().open(gdalPath, fresh);
}

} // namespace catalog

void releaseIdleDatasets() { catalog::datasetRegister().releaseIdle(); }

} // namespace fc2gpx
