/*
 * Lists feature classes under a catalog path depth first. run lists the top location; walk goes
 * into containers, datasets and archive folders through walkLocation; show prints one line for
 * each class. Summaries read for a whole container are used where present, and a class missing
 * from them is opened on its own. An error below the top is printed and sets m_status to
 * kExitReported so the walk goes on; only a top path that cannot be listed is a UsageError.
 */
#include "ListCommand.h"

#include <ostream>

#include "ErrorLine.h"
#include "ExitStatus.h"
#include "FieldListText.h"
#include "UsageError.h"
#include "gislayer/CatalogPaths.h"
#include "gislayer/GisError.h"
#include "gislayer/GisRuntime.h"
#include "locale/Translation.h"

namespace fc2gpx {

int ListCommand::run()
{
    InitializeGisRuntime();
    std::vector<CatalogItem> items;
    try {
        items = listCatalogLocation(m_path);
    } catch (const GisError& e) {
        // The top path is the user's own argument, so failing to list it is a usage error rather
        // than a reported one.
        throw UsageError(e.what());
    }
    // Set before the walk; reportError only ever raises it.
    m_status = kExitOk;
    Summaries summaries;
    // A failed bulk summary leaves summaries empty, so show opens each class by itself.
    try {
        summaries = summarizeContainedFeatureClasses(m_path);
    } catch (const GisError&) {
        // Each class is then opened on its own, and says what is wrong.
    }
    walk(items, summaries);
    return m_status;
}

void ListCommand::show(const std::string& path, const Summaries& summaries)
{
    try {
        FeatureClassSummary summary;
        std::string name = path;
        // A summarized class is shown by the path as listed; one opened on its own, by its full
        // item name.
        if (auto known = summaries.find(path); known != summaries.end()) {
            summary = known->second;
        } else {
            const auto fc = OpenFeatureClassItem(path);
            summary = summarizeFeatureClass(*fc);
            name = fc->ItemFullName();
        }
        m_out << name << "  " << summary.geometry << "  " << summary.coordinateSystem << "  "
              << featureCountText(summary) << "  "
              << fillIn(translate("CliApp", "fields: %1"), {fieldListText(summary.fields)}) << '\n';
    } catch (const GisError& e) {
        reportError(e.what());
    }
}

void ListCommand::walk(const std::vector<CatalogItem>& items, const Summaries& summaries)
{
    for (const auto& item : items) {
        switch (item.kind) {
        case CatalogItemKind::FeatureClass:
            show(item.path, summaries);
            break;
        case CatalogItemKind::Container:
        case CatalogItemKind::FeatureDataset:
            walkLocation(item.path);
            break;
        case CatalogItemKind::Folder:
            // A folder inside an archive is part of the download.
            if (!isFileSystemFolder(item.path))
                walkLocation(item.path);
            break;
        }
    }
}

void ListCommand::walkLocation(const std::string& path)
{
    try {
        const auto inside = listCatalogLocation(path);
        // A GisError from the listing or the summaries skips this whole location after reporting
        // it; walk recurses through here for nested locations.
        walk(inside, summarizeContainedFeatureClasses(path));
    } catch (const GisError& e) {
        reportError(e.what());
    }
}

void ListCommand::reportError(const std::string& text)
{
    printError(m_err, text);
    m_status = kExitReported;
}

} // namespace fc2gpx
