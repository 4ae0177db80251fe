#include "CliApp.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>

#include <CLI/CLI.hpp>
#include <gdal.h>

#include "featurelist/FeatureClassList.h"
#include "gislayer/Catalog.h"
#include "gislayer/GisError.h"
#include "gislayer/GisRuntime.h"
#include "gpxexport/ConversionCommand.h"
#include "gpxexport/RegionalSettings.h"

namespace fs = std::filesystem;

namespace fc2gpx {

namespace {

std::string withNewlines(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i];
    }
    return out;
}

class StreamReporter : public Reporter {
public:
    StreamReporter(std::ostream& err, bool showProgress) : m_err(err), m_showProgress(showProgress) {}

    void message(MessageKind kind, const std::string& text) override
    {
        clearProgress();
        if (kind == MessageKind::Error)
            m_err << "fc2gpx-cli: ";
        m_err << withNewlines(text) << '\n';
    }

    bool progress(const Progress& p) override
    {
        if (!m_showProgress)
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (now - m_last < std::chrono::milliseconds(200))
            return true;
        m_last = now;
        m_err << "\r" << p.classesDone << "/" << p.classesTotal << " feature classes, " << p.featuresDone
              << " features" << std::flush;
        m_progressShown = true;
        return true;
    }

    void clearProgress()
    {
        if (m_progressShown) {
            m_err << "\r\033[K";
            m_progressShown = false;
        }
    }

private:
    std::ostream& m_err;
    bool m_showProgress;
    bool m_progressShown = false;
    std::chrono::steady_clock::time_point m_last{};
};

std::string fieldList(const FeatureClass& fc)
{
    std::string out;
    for (const auto& f : fc.GetFields()) {
        if (!out.empty())
            out += ", ";
        out += f.name + " (" + fieldTypeName(f) + ")";
    }
    return out.empty() ? "none" : out;
}

// CATALOG_PATH[#FIELD]: a path that exists as written keeps its '#'.
std::pair<std::string, std::string> splitInput(const std::string& arg, bool& hasTag)
{
    hasTag = false;
    const auto hash = arg.rfind('#');
    std::error_code ec;
    if (hash == std::string::npos || fs::exists(arg, ec))
        return {arg, ""};
    hasTag = true;
    return {arg.substr(0, hash), arg.substr(hash + 1)};
}

} // namespace

int CliApp::setup(int argc, const char* const* argv)
{
    CLI::App app("Converts vector feature classes (shapefiles, GeoPackage layers, File Geodatabase "
                 "feature classes, GeoJSON, anything GDAL reads) into one GPX 1.0 file.",
                 "fc2gpx-cli");
    app.set_version_flag("--version", std::string("fc2gpx-cli ") + FC2GPX_VERSION + " (GDAL " +
                                          GDALVersionInfo("RELEASE_NAME") + ")");
    app.add_option("-o,--output", m_output,
                   "An existing folder receives PATH/gpx.gpx; any other path is the file itself "
                   "(default: gpx.gpx in the current folder)");
    app.add_option("-n,--name-field", m_defaultTag,
                   "Name tag of inputs given without #FIELD (default: each feature class's first field)");
    app.add_option("--list", m_listPath, "List the feature classes in a folder or dataset, then stop");
    app.add_option("inputs", m_inputs, "Feature classes as CATALOG_PATH[#FIELD]");
    app.footer("Exit status: 0 converted; 3 written, but something was reported; 2 usage error; 1 output not "
               "written.\nExamples:\n  fc2gpx-cli -o out /data/roads.shp#NAME /data/city.gpkg/poi\n"
               "  fc2gpx-cli --list /data/city.gdb");
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e, m_out, m_err);
    } catch (const CLI::ParseError& e) {
        app.exit(e, m_err, m_err);
        return kExitUsage;
    }
    m_hasDefaultTag = app.count("--name-field") > 0;
    if (m_listPath.empty() && m_inputs.empty()) {
        m_err << "fc2gpx-cli: no feature class given\n" << "Run with --help for more information.\n";
        return kExitUsage;
    }
    if (!m_listPath.empty() && !m_inputs.empty()) {
        m_err << "fc2gpx-cli: --list takes no feature classes\n";
        return kExitUsage;
    }
    return -1;
}

int CliApp::run()
{
    InitializeGisRuntime();
    return m_listPath.empty() ? runConversion() : runList();
}

int CliApp::runList()
{
    std::vector<CatalogItem> items;
    try {
        items = listCatalogLocation(m_listPath);
    } catch (const GisError& e) {
        m_err << "fc2gpx-cli: " << e.what() << '\n';
        return kExitUsage;
    }
    int status = kExitOk;
    auto show = [&](const std::string& path) {
        try {
            const auto fc = OpenFeatureClassItem(path);
            m_out << fc->ItemFullName() << "  " << shapeTypeName(fc->ShapeType()) << "  "
                  << fc->SpatialReferenceName() << "  " << fc->featureCount() << " features  fields: "
                  << fieldList(*fc) << '\n';
        } catch (const GisError& e) {
            m_err << "fc2gpx-cli: " << e.what() << '\n';
            status = kExitReported;
        }
    };
    std::function<void(const std::vector<CatalogItem>&, bool)> walk = [&](const std::vector<CatalogItem>& list,
                                                                         bool descend) {
        for (const auto& item : list) {
            switch (item.kind) {
            case CatalogItemKind::FeatureClass:
                show(item.path);
                break;
            case CatalogItemKind::Container:
            case CatalogItemKind::FeatureDataset:
                if (!descend && item.kind == CatalogItemKind::Container)
                    break;
                try {
                    walk(listCatalogLocation(item.path), true);
                } catch (const GisError& e) {
                    m_err << "fc2gpx-cli: " << e.what() << '\n';
                    status = kExitReported;
                }
                break;
            case CatalogItemKind::Folder:
                break;
            }
        }
    };
    walk(items, true);
    return status;
}

int CliApp::runConversion()
{
    FeatureClassList list;
    for (const auto& arg : m_inputs) {
        bool hasTag = false;
        auto [path, tag] = splitInput(arg, hasTag);
        std::shared_ptr<FeatureClass> fc;
        try {
            fc = OpenFeatureClassItem(path);
        } catch (const GisError& e) {
            m_err << "fc2gpx-cli: " << e.what() << '\n';
            return kExitUsage;
        }
        if (!hasTag && m_hasDefaultTag) {
            hasTag = true;
            tag = m_defaultTag;
        }
        if (hasTag && fc->FindField(tag) < 0) {
            m_err << "fc2gpx-cli: " << fc->ItemFullName() << " has no field '" << tag
                  << "'; its fields: " << fieldList(*fc) << '\n';
            return kExitUsage;
        }
        list.appendFeatureClass(std::move(fc), hasTag ? std::optional(tag) : std::nullopt);
    }

    std::error_code ec;
    std::string target = m_output.empty() ? std::string(kGpxFileName) : m_output;
    if (!m_output.empty() && fs::is_directory(m_output, ec))
        target = (fs::path(m_output) / kGpxFileName).string();
    target = fs::absolute(target, ec).lexically_normal().string();
    const fs::path folder = fs::path(target).parent_path();
    if (!fs::is_directory(folder, ec)) {
        m_err << "fc2gpx-cli: Cannot write " << target << ": the folder " << folder.string()
              << " does not exist\n";
        return kExitOutputFailed;
    }

    StreamReporter reporter(m_err, m_progress);
    const auto regional = regionalSettingsFromEnvironment();
    const ConversionSummary s = writeGpxFile(target, list, reporter, *regional);
    reporter.clearProgress();
    if (!s.completed)
        return kExitOutputFailed;
    m_err << s.featureClasses << " feature classes, " << s.counts.waypoints << " waypoints, " << s.counts.tracks
          << " tracks, " << s.counts.trackPoints << " track points written to " << s.outputPath << '\n';
    return s.warnings > 0 ? kExitReported : kExitOk;
}

} // namespace fc2gpx
