#pragma once
// Feature classes of PostgreSQL/PostGIS databases, through GDAL's
// PostgreSQL driver: opening them by catalog path and listing a database's
// schemas and a schema's feature classes (see DatabaseConnection.h for the
// form of the paths).

#include <memory>
#include <string>
#include <vector>

#include "Catalog.h"
#include "DatabaseConnection.h"

namespace fc2gpx {

// Opens "PG:connection/schema.table[(column)]". Throws GisError naming the
// connection (never its password) and the reason: the server cannot be
// reached, the login fails, the database has no PostGIS, the table does not
// exist, has no geometry or may not be read.
std::shared_ptr<FeatureClass> openDatabaseFeatureClass(const std::string& catalogPath);

// "PG:connection": its schemas that hold feature classes.
// "PG:connection/schema": the feature classes of the schema, one for each
// geometry column; tables without geometry are left out.
std::vector<CatalogItem> listDatabaseLocation(const std::string& catalogPath);

// The location above a database location: the database above a schema,
// the schema above a feature class; empty above a database.
std::string parentDatabaseLocation(const std::string& catalogPath);

// The normal form of a database location: quoting as libpq needs it, the
// password taken out. Unchanged when it is not a connection string.
std::string normalDatabasePath(const std::string& catalogPath);

// Whether an error of opening a database says that a password is needed or
// was wrong: the window then asks for one.
bool isDatabasePasswordFailure(const std::string& reason);

} // namespace fc2gpx
