#pragma once
// --list PATH: every feature class in a folder, archive, dataset, database
// or schema, one line each on standard output: catalog path, geometry,
// coordinate system, feature count, fields.

#include <iosfwd>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "Command.h"
#include "gislayer/Catalog.h"
#include "gislayer/FeatureClassSummary.h"

namespace fc2gpx {

class ListCommand : public Command {
public:
    ListCommand(std::string path, std::ostream& out, std::ostream& err)
        : m_path(std::move(path)), m_out(out), m_err(err)
    {
    }

    // kExitOk, or kExitReported when a class or location could not be
    // read (each said on standard error); a path that cannot be listed is
    // a UsageError.
    int run() override;

private:
    // Summaries of a container's classes read in one go, where its format allows.
    using Summaries = std::map<std::string, FeatureClassSummary>;

    void show(const std::string& path, const Summaries& summaries);
    void walk(const std::vector<CatalogItem>& items, const Summaries& summaries);
    void walkLocation(const std::string& path);
    void reportError(const std::string& text);

    std::string m_path;
    std::ostream& m_out;
    std::ostream& m_err;
    int m_status = 0;
};

} // namespace fc2gpx
