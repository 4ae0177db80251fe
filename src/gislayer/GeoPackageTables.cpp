/*
 * Lists the tables of a GeoPackage whose layers can be described from the file's own metadata
 * tables: name, srs_id, stored feature count and fields. Each query runs through eachRow, and any
 * failed query, a driver other than GPKG, or a file without gpkg_ogr_contents makes the result
 * empty. A table is kept only when it is a real table, has no gpkg_data_columns rows and has a
 * stored count. Its name must also be registered once regardless of case, and its columns must be
 * one geometry column, one integer primary key and GeoPackage types; any other table is left to
 * GDAL.
 */
#include "GeoPackageTables.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>

#include "GisRuntime.h"

namespace fc2gpx {

namespace {

// Each char goes through unsigned char so that bytes above 127 never reach toupper as negative
// values.
std::string upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Runs a query of the file's own tables, handing each row to `row`; false
// when the query fails (a table it reads is not there).
template <class Row>
bool eachRow(GDALDataset& ds, const char* sql, Row&& row)
{
    OGRLayer* result = ds.ExecuteSQL(sql, nullptr, nullptr);
    if (!result)
        return false;
    for (UniqueFeature f{result->GetNextFeature()}; f; f.reset(result->GetNextFeature()))
        row(*f);
    ds.ReleaseResultSet(result);
    return true;
}

struct ColumnType {
    OGRFieldType type;
    OGRFieldSubType subType = OFSTNone;
};

// A column's declared type as a field: the GeoPackage's own data types
// only; no value for any other name, which the caller leaves to GDAL.
std::optional<ColumnType> columnType(const std::string& declared)
{
    // Matching is done uppercased, so text(20) becomes TEXT(20) and then TEXT; a width on another
    // type, such as INTEGER(4), stays and finds no entry.
    std::string name = upper(declared);
    // TEXT(n) and BLOB(n) give a width, which no listing shows.
    if (const auto open = name.find('('); open != std::string::npos && name.back() == ')' &&
                                          (name.starts_with("TEXT(") || name.starts_with("BLOB(")))
        name.erase(open);
    // TINYINT has no entry, so a column declared with it makes the whole table fall to GDAL.
    static const std::map<std::string, ColumnType> types = {
        {"INTEGER", {OFTInteger64}},
        {"INT", {OFTInteger64}},
        {"MEDIUMINT", {OFTInteger}},
        {"SMALLINT", {OFTInteger, OFSTInt16}},
        {"BOOLEAN", {OFTInteger, OFSTBoolean}},
        {"FLOAT", {OFTReal, OFSTFloat32}},
        {"DOUBLE", {OFTReal}},
        {"REAL", {OFTReal}},
        {"TEXT", {OFTString}},
        {"BLOB", {OFTBinary}},
        {"DATE", {OFTDate}},
        {"DATETIME", {OFTDateTime}},
    };
    const auto it = types.find(name);
    if (it == types.end())
        return std::nullopt;
    return it->second;
}

struct Column {
    std::string name;
    std::string type;
    bool key = false;
};

} // namespace

std::vector<GeoPackageTable> readGeoPackageTables(GDALDataset& ds)
{
    const std::string driver = ds.GetDriver() ? ds.GetDriver()->GetDescription() : "";
    if (driver != "GPKG")
        return {};
    GdalMessageCapture quiet;

    // sqlite_master rows of type 'table' exclude views, so a layer registered on a view fails the
    // real-table test below.
    std::set<std::string> plainTables;
    if (!eachRow(ds, "SELECT name FROM sqlite_master WHERE type = 'table'",
                 [&](OGRFeature& f) { plainTables.insert(f.GetFieldAsString(0)); }))
        return {};
    if (!plainTables.count("gpkg_ogr_contents"))
        return {};

    std::set<std::string> withDataColumns;
    // gpkg_data_columns is queried only when it exists, since its absence is no failure; each
    // table it names is skipped.
    if (plainTables.count("gpkg_data_columns") &&
        !eachRow(ds, "SELECT DISTINCT table_name FROM gpkg_data_columns",
                 [&](OGRFeature& f) { withDataColumns.insert(f.GetFieldAsString(0)); }))
        return {};

    std::map<std::string, std::int64_t> counts;
    if (!eachRow(ds, "SELECT table_name, feature_count FROM gpkg_ogr_contents", [&](OGRFeature& f) {
            // A null feature_count leaves the table out of counts, which drops it below.
            if (f.IsFieldSetAndNotNull(1))
                counts.emplace(f.GetFieldAsString(0), f.GetFieldAsInteger64(1));
        }))
        return {};

    struct Registered {
        std::string geometryColumn;
        int srsId = 0;
        std::vector<Column> columns;
    };
    std::map<std::string, Registered> registered;
    std::multiset<std::string> upperNames; // a name registered twice but for its case is left to GDAL
    // A repeated exact name overwrites its entry, while the uppercased copy makes, say, Roads and
    // ROADS both count 2 and both be skipped.
    if (!eachRow(ds, "SELECT table_name, column_name, srs_id FROM gpkg_geometry_columns", [&](OGRFeature& f) {
            registered[f.GetFieldAsString(0)] = {f.GetFieldAsString(1), f.GetFieldAsInteger(2), {}};
            upperNames.insert(upper(f.GetFieldAsString(0)));
        }))
        return {};
    if (!eachRow(ds,
                 "SELECT g.table_name, p.name, p.type, p.pk FROM gpkg_geometry_columns g "
                 "JOIN pragma_table_info(g.table_name) p ORDER BY g.table_name, p.cid",
                 [&](OGRFeature& f) {
                     if (auto it = registered.find(f.GetFieldAsString(0)); it != registered.end())
                         it->second.columns.push_back(
                             {f.GetFieldAsString(1), f.GetFieldAsString(2), f.GetFieldAsInteger(3) > 0});
                 }))
        return {};

    std::vector<GeoPackageTable> tables;
    // Map order makes the result sorted bytewise by table name.
    for (const auto& [name, reg] : registered) {
        const auto count = counts.find(name);
        if (!plainTables.count(name) || withDataColumns.count(name) || count == counts.end() ||
            upperNames.count(upper(name)) != 1)
            continue;
        GeoPackageTable table{name, reg.srsId, count->second, {}};
        const std::string geometryColumn = upper(reg.geometryColumn);
        int keys = 0, geometryColumns = 0;
        bool plain = true;
        for (const Column& column : reg.columns) {
            // The geometry column is matched case-insensitively and never becomes a field.
            if (upper(column.name) == geometryColumn) {
                ++geometryColumns;
                continue;
            }
            const auto type = columnType(column.type);
            if (!type) {
                plain = false;
                break;
            }
            if (column.key) {
                // The FID: a primary key of one integer column.
                if (++keys > 1 || (type->type != OFTInteger && type->type != OFTInteger64)) {
                    plain = false;
                    break;
                }
                continue;
            }
            OGRFieldDefn defn(column.name.c_str(), type->type);
            defn.SetSubType(type->subType);
            table.fields.push_back(describeField(defn));
        }
        // These counts also reject a table with no primary key or whose registered geometry column
        // is not among its columns.
        if (plain && keys == 1 && geometryColumns == 1)
            tables.push_back(std::move(table));
    }
    return tables;
}

} // namespace fc2gpx
