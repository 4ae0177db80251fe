/*
 * Presents a PostgreSQL database with PostGIS as catalog locations: the connection path lists its
 * schemas as feature datasets, a schema lists its feature classes, and "schema.table" or
 * "schema.table(column)" opens one. Every operation opens the database through GDAL's PostgreSQL
 * driver, checks for PostGIS, and reads the geometry_columns and geography_columns views with
 * ExecuteSQL; listing closes the dataset again, while an opened feature class shares it. Failures
 * become GisError carrying the first failure GDAL reported, put on one line without libpq's
 * preambles or passwords. Class names follow one rule (classNameOf) in both listing and opening,
 * so listed paths open.
 */
#include "DatabaseCatalog.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include <cpl_error.h>
#include <gdal_priv.h>

#include "GisError.h"
#include "GisRuntime.h"
#include "locale/Translation.h"

namespace fc2gpx {

namespace {

// One geometry (or geography) column of a table or view.
struct GeometryColumn {
    std::string schema;
    std::string table;
    std::string column;
    std::string type; // as PostGIS names it: POINT, MULTILINESTRING, GEOMETRY, ...
};

std::string sqlLiteral(const std::string& s)
{
    // Single quotes are doubled: O'Neil becomes 'O''Neil'.
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

std::string sqlIdentifier(const std::string& s)
{
    // Double quotes are doubled and the name is quoted, so PostgreSQL keeps its letter case: My"T
    // becomes "My""T".
    std::string out = "\"";
    for (char c : s)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// What libpq and GDAL say, on one line, without GDAL's own preamble and
// without any password the user gave.
std::string databaseReason(const std::string& text)
{
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == '\n' || c == '\t' || c == '\r' || c == ' ') {
            // Runs of blanks become one space, and a blank before the first character or after the
            // last never appears, because the space is added only before a following character.
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += c;
    }
    // The spaced "PQconnectdb failed. " is tried before the unspaced form so no stray space is
    // left. "FATAL:  password authentication failed\n" becomes "password authentication failed".
    for (const std::string noise : {"PQconnectdb failed. ", "PQconnectdb failed.", "FATAL: ", "ERROR: "})
        for (auto p = out.find(noise); p != std::string::npos; p = out.find(noise))
            out.erase(p, noise.size());
    return withoutPasswords(conciseGdalMessage(out));
}

std::string failureOf(const GdalMessageCapture& capture, const std::string& fallback)
{
    std::string reason;
    for (const auto& m : capture.messages())
        if (m.failure && reason.empty())
            reason = m.text;
    return reason.empty() ? fallback : databaseReason(reason);
}

// The rows of a query, each as its columns' text (empty for null).
using Rows = std::vector<std::vector<std::string>>;

Rows query(GDALDataset& ds, const std::string& sql, const std::string& where)
{
    GdalMessageCapture capture;
    OGRLayer* result = ds.ExecuteSQL(sql.c_str(), nullptr, nullptr);
    if (!result) {
        // A null result with no GDAL message is taken as a statement that returns no rows, not as
        // a failure.
        if (capture.messages().empty())
            return {}; // statements without a result set
        throw GisError(where, failureOf(capture, translate("DatabaseCatalog", "a query of the database failed")),
                       CPLE_AppDefined);
    }
    Rows rows;
    while (UniqueFeature f{result->GetNextFeature()}) {
        auto& row = rows.emplace_back();
        for (int i = 0; i < f->GetFieldCount(); ++i)
            row.emplace_back(f->IsFieldSetAndNotNull(i) ? f->GetFieldAsString(i) : "");
    }
    // The result layer belongs to the dataset and is handed back here once all rows are read.
    ds.ReleaseResultSet(result);
    return rows;
}

UniqueDataset openDatabase(const DatabaseConnection& connection)
{
    InitializeGisRuntime();
    GdalMessageCapture capture;
    // Only the PostgreSQL driver may claim the connection string, so no other driver tries to read
    // it.
    const char* const drivers[] = {"PostgreSQL", nullptr};
    UniqueDataset ds(GDALDataset::FromHandle(GDALOpenEx(connection.gdalConnectionString().c_str(),
                                                        GDAL_OF_VECTOR | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR,
                                                        drivers, nullptr, nullptr)));
    if (!ds)
        throw GisError(connection.catalogPath(),
                       failureOf(capture, translate("DatabaseCatalog", "the database cannot be opened")),
                       CPLE_OpenFailed);
    const Rows postgis = query(*ds, "SELECT extversion FROM pg_extension WHERE extname = 'postgis'",
                               connection.catalogPath());
    // No row means the postgis extension is not installed, and geometry_columns does not exist
    // then.
    if (postgis.empty())
        throw GisError(connection.catalogPath(),
                       translate("DatabaseCatalog", "the database has no PostGIS, so it holds no feature classes"),
                       CPLE_OpenFailed);
    return ds;
}

std::vector<GeometryColumn> geometryColumns(GDALDataset& ds, const DatabaseConnection& connection,
                                            const std::string& condition = {})
{
    // The same condition is applied to both halves of the UNION, and ORDER BY 1, 2, 3 sorts the
    // combined rows by schema, table and column. Callers build the condition with sqlLiteral.
    const std::string where = condition.empty() ? std::string() : " WHERE " + condition;
    const Rows rows = query(ds,
                            "SELECT f_table_schema, f_table_name, f_geometry_column, type FROM geometry_columns" +
                                where +
                                " UNION ALL SELECT f_table_schema, f_table_name, f_geography_column, type "
                                "FROM geography_columns" +
                                where + " ORDER BY 1, 2, 3",
                            connection.catalogPath());
    std::vector<GeometryColumn> out;
    for (const auto& r : rows)
        if (r.size() == 4)
            out.push_back({r[0], r[1], r[2], r[3]});
    return out;
}

// The feature class name of a column within its schema: the table, and
// the column in brackets when the table has several.
std::string classNameOf(const GeometryColumn& c, const std::vector<GeometryColumn>& all)
{
    // Counted over the list passed in, which must hold all columns of the schema. A table roads
    // with columns geom and centre gives "roads(geom)" and "roads(centre)"; with one column just
    // "roads".
    const auto sameTable = std::count_if(all.begin(), all.end(), [&](const GeometryColumn& o) {
        return o.schema == c.schema && o.table == c.table;
    });
    return sameTable > 1 ? c.table + "(" + c.column + ")" : c.table;
}

int shapeTypeOfColumn(const std::string& postgisType)
{
    std::string type = postgisType;
    // Measured types: POINTM, LINESTRINGM, ...
    if (!type.empty() && type.back() == 'M' && type != "GEOMETRYM")
        type.pop_back();
    return shapeTypeCode(OGRFromOGCGeomType(type.c_str()));
}

std::string schemaLocation(const DatabaseConnection& connection, const std::string& schema)
{
    return connection.catalogPath() + "/" + schema;
}

DatabasePath parsed(const std::string& catalogPath)
{
    auto p = parseDatabasePath(catalogPath);
    if (!p)
        throw GisError(catalogPath.substr(0, 3),
                       translate("DatabaseCatalog",
                                 "not a connection string: write key=value pairs, values with blanks "
                                 "or '/' in single quotes"),
                       CPLE_IllegalArg);
    return *p;
}

// Why a relation that is not among the geometry columns cannot be opened.
std::string missingClassReason(GDALDataset& ds, const DatabasePath& where, const std::string& schema,
                               const std::string& table)
{
    const Rows rel = query(ds,
                           "SELECT has_table_privilege(c.oid, 'SELECT') FROM pg_class c JOIN pg_namespace n "
                           "ON n.oid = c.relnamespace WHERE n.nspname = " +
                               sqlLiteral(schema) + " AND c.relname = " + sqlLiteral(table),
                           where.connection.catalogPath());
    if (rel.empty())
        return fillIn(translate("DatabaseCatalog", "there is no table or view %1.%2"), {schema, table});
    // The privilege is read as text, "0" or "f" for false; a row with any other value means the
    // relation exists and is readable but has no registered geometry column.
    if (!rel.front().empty() && (rel.front()[0] == "0" || rel.front()[0] == "f"))
        return fillIn(translate("DatabaseCatalog", "permission denied for table %1.%2"), {schema, table});
    return fillIn(translate("DatabaseCatalog", "%1.%2 has no geometry column, so it is no feature class"),
                  {schema, table});
}

} // namespace

std::string normalDatabasePath(const std::string& catalogPath)
{
    const auto p = parseDatabasePath(catalogPath);
    if (!p)
        return catalogPath;
    // A string that does not parse is returned unchanged; otherwise the connection part is
    // rewritten in its canonical form and the inner part kept.
    return p->inner.empty() ? p->connection.catalogPath() : p->connection.catalogPath() + "/" + p->inner;
}

std::shared_ptr<FeatureClass> openDatabaseFeatureClass(const std::string& catalogPath)
{
    const DatabasePath where = parsed(catalogPath);
    const std::string shown = normalDatabasePath(catalogPath);
    // The first dot splits schema from table, so "public.a.b" is schema "public" and table "a.b";
    // a missing, leading or trailing dot is refused.
    const auto dot = where.inner.find('.');
    if (where.inner.empty() || dot == std::string::npos || dot == 0 || dot + 1 == where.inner.size())
        throw GisError(shown,
                       fillIn(translate("DatabaseCatalog", "name a feature class as %1/schema.table"),
                              {where.connection.catalogPath()}),
                       CPLE_IllegalArg);
    const std::string schema = where.inner.substr(0, dot);
    const std::string name = where.inner.substr(dot + 1);

    SharedDataset ds = shareDataset(openDatabase(where.connection));
    const auto inSchema = geometryColumns(*ds, where.connection, "f_table_schema = " + sqlLiteral(schema));
    std::optional<GeometryColumn> chosen;
    std::size_t columnsOfTable = 0;
    std::string table = name;
    for (const auto& c : inSchema)
        if (c.table == name) {
            ++columnsOfTable;
            chosen = c;
        }
    // When several columns of one table match the bare name, the error proposes the last one found
    // as an example of the "(column)" form.
    if (const auto n = static_cast<std::int64_t>(columnsOfTable); n > 1)
        throw GisError(shown,
                       fillIn(translate("DatabaseCatalog", "has %Ln geometry columns; name one of them, such as %1",
                                        nullptr, n),
                              {shown + "(" + chosen->column + ")"}),
                       CPLE_IllegalArg);
    // Only when the bare name matched nothing: "roads(geom)" is split at its last '(' into table
    // "roads" and column "geom".
    if (!chosen && name.size() > 2 && name.back() == ')') {
        if (const auto open = name.rfind('('); open != std::string::npos && open > 0) {
            table = name.substr(0, open);
            const std::string column = name.substr(open + 1, name.size() - open - 2);
            for (const auto& c : inSchema)
                if (c.table == table && c.column == column)
                    chosen = c;
        }
    }
    if (!chosen)
        throw GisError(shown, missingClassReason(*ds, where, schema, name), CPLE_OpenFailed);

    const std::string className = classNameOf(*chosen, inSchema);
    // Collects what GDAL reports while the layer is looked up, for the reason of the error below.
    GdalMessageCapture capture;
    // GDAL lists the tables of the current schema without the schema, and
    // opens one geometry column of a table by "table(column)".
    const bool current = schema == query(*ds, "SELECT current_schema()", shown).at(0).at(0);
    const std::string listedName = current ? className : schema + "." + className;
    OGRLayer* layer = nullptr;
    // Layers are compared by name; when none matches, GDAL is asked for the schema-qualified name
    // as a second try.
    for (int i = 0; i < ds->GetLayerCount() && !layer; ++i)
        if (OGRLayer* l = ds->GetLayer(i); l && listedName == l->GetName())
            layer = l;
    if (!layer)
        layer = ds->GetLayerByName((schema + "." + className).c_str());
    if (!layer)
        throw GisError(shown, failureOf(capture, translate("DatabaseCatalog", "GDAL cannot open the table")),
                       CPLE_OpenFailed);

    // The catalog path of the class is connection/schema.className, the same form
    // listDatabaseLocation gives.
    auto fc = std::make_shared<FeatureClass>(ds, layer, schemaLocation(where.connection, schema) + "." + className);
    // relkind r, m and p are tables, materialized views and partitioned tables; views have no row
    // here and are counted.
    const Rows estimate = query(*ds,
                                "SELECT c.reltuples::bigint FROM pg_class c JOIN pg_namespace n ON n.oid = "
                                "c.relnamespace WHERE c.relkind IN ('r', 'm', 'p') AND n.nspname = " +
                                    sqlLiteral(schema) + " AND c.relname = " + sqlLiteral(chosen->table),
                                shown);
    // Tables never analysed have no estimate (-1); they are counted.
    if (!estimate.empty() && !estimate.front().empty() && std::stoll("0" + estimate.front()[0]) > 0)
        fc->setEstimatedFeatureCount(std::stoll(estimate.front()[0]));

    // LIMIT 0 checks that the table still exists and may be read without fetching any row.
    const std::string probe = "SELECT 1 FROM " + sqlIdentifier(schema) + "." + sqlIdentifier(chosen->table) +
                              " LIMIT 0";
    // The feature class owns the dataset, so the check may keep a plain pointer.
    fc->setReadCheck([probe, owner = ds.get()](const FeatureClass& self) {
        GdalMessageCapture quiet;
        OGRLayer* r = owner->ExecuteSQL(probe.c_str(), nullptr, nullptr);
        if (r) {
            owner->ReleaseResultSet(r);
            return;
        }
        throw GisError(self.ItemFullName(),
                       failureOf(quiet, translate("DatabaseCatalog", "the table can no longer be read")),
                       CPLE_OpenFailed);
    });
    return fc;
}

std::vector<CatalogItem> listDatabaseLocation(const std::string& catalogPath)
{
    // The dataset is unique here, so it is closed when the listing returns.
    const DatabasePath where = parsed(catalogPath);
    UniqueDataset ds = openDatabase(where.connection);
    const auto columns = geometryColumns(*ds, where.connection);
    std::vector<CatalogItem> items;
    if (where.inner.empty()) {
        std::set<std::string> schemas;
        for (const auto& c : columns)
            schemas.insert(c.schema);
        // The set gives each schema once, in byte order of its name.
        for (const auto& s : schemas)
            items.push_back({CatalogItemKind::FeatureDataset, schemaLocation(where.connection, s), s,
                             translate("DatabaseCatalog", "Schema"), -1});
        return items;
    }
    for (const auto& c : columns) {
        if (c.schema != where.inner)
            continue;
        CatalogItem item;
        item.kind = CatalogItemKind::FeatureClass;
        // classNameOf is given the columns of all schemas; it compares schema as well as table, so
        // other schemas do not change the count.
        item.name = classNameOf(c, columns);
        item.path = schemaLocation(where.connection, c.schema) + "." + item.name;
        item.shapeType = shapeTypeOfColumn(c.type);
        item.typeName = shapeTypeName(item.shapeType);
        items.push_back(std::move(item));
    }
    // An empty result means either no such schema or a schema without geometry columns; both give
    // this one error.
    if (items.empty())
        throw GisError(
            normalDatabasePath(catalogPath),
            fillIn(translate("DatabaseCatalog", "there is no schema '%1' with feature classes"), {where.inner}),
            CPLE_OpenFailed);
    std::sort(items.begin(), items.end(), [](const CatalogItem& a, const CatalogItem& b) { return a.name < b.name; });
    return items;
}

std::string parentDatabaseLocation(const std::string& catalogPath)
{
    const auto p = parseDatabasePath(catalogPath);
    // The connection itself has no parent in the database, signalled by an empty string.
    if (!p || p->inner.empty())
        return {};
    const auto dot = p->inner.find('.');
    // "public" gives the connection path; "public.roads" gives the location of schema public.
    return dot == std::string::npos ? p->connection.catalogPath()
                                    : schemaLocation(p->connection, p->inner.substr(0, dot));
}

bool isDatabasePasswordFailure(const std::string& reason)
{
    // Matches the text of libpq's messages for a wrong or missing password.
    return reason.find("password authentication failed") != std::string::npos ||
           reason.find("no password supplied") != std::string::npos;
}

} // namespace fc2gpx
