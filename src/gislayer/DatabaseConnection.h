#pragma once
// Connections to PostgreSQL/PostGIS databases and the catalog paths of
// their feature classes.
//
// A database location is "PG:" followed by a libpq connection string
// (key=value pairs separated by blanks), then "/" and the schema, then "."
// and the table:
//
//   PG:service=gis                               the database
//   PG:service=gis/public                        a schema
//   PG:service=gis/public.roads                  a feature class
//   PG:service=gis/public.roads(geom_b)          one geometry column of a
//                                                table with several
//   PG:host='/run/postgresql' dbname=gis/Water.Rivers and Lakes
//
// A value holding blanks, quotes or "/" is written in single quotes (as
// libpq reads it); an unquoted value that starts with "/" (a socket
// folder) runs to the next blank. The first "/" outside the connection
// values separates the connection from the schema; the schema ends at the
// first ".". Passwords are never part of a catalog path: a password given
// in the connection string is taken out and kept in memory for the run.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fc2gpx {

constexpr const char* kDatabasePrefix = "PG:";

// Whether a catalog path names a database location (it starts with "PG:").
bool isDatabasePath(const std::string& path);

class DatabaseConnection {
public:
    using Parameter = std::pair<std::string, std::string>;

    DatabaseConnection() = default;
    explicit DatabaseConnection(std::vector<Parameter> parameters);

    // The parameters in their given order, the password never among them.
    const std::vector<Parameter>& parameters() const noexcept { return m_parameters; }
    // The value of a parameter, empty when not given.
    std::string value(const std::string& key) const;

    // The connection string without password, values quoted where libpq
    // needs it: "host='/tmp/pg' dbname=gis". Also the key of the password
    // kept for this connection.
    std::string text() const;
    // "PG:" and the text: the catalog path of the database itself.
    std::string catalogPath() const { return kDatabasePrefix + text(); }
    // What GDAL is handed: the text, the password kept for the connection
    // (if any) and a connection time-out unless one is given.
    std::string gdalConnectionString() const;
    // A short name for messages and lists: the service, or user@host/dbname.
    std::string displayName() const;

    bool operator==(const DatabaseConnection& other) const { return m_parameters == other.m_parameters; }

private:
    std::vector<Parameter> m_parameters;
};

// A database location split into its parts. `inner` is what follows the
// connection: empty (the database), a schema, or "schema.table[(column)]".
struct DatabasePath {
    DatabaseConnection connection;
    std::string inner;
};

// Splits a "PG:" catalog path. A password in it is taken out and kept with
// rememberDatabasePassword. Gives nullopt when the text after "PG:" is not
// a connection string (an unclosed quote, a key without "=").
std::optional<DatabasePath> parseDatabasePath(const std::string& path);

// Passwords kept in memory for the life of the process, by connection.
// Nothing is written anywhere.
void rememberDatabasePassword(const DatabaseConnection& connection, const std::string& password);
std::optional<std::string> rememberedDatabasePassword(const DatabaseConnection& connection);
void forgetDatabasePassword(const DatabaseConnection& connection);
// Every password kept so far, longest first: text that goes to the user is
// cleaned of them (see withoutPasswords).
std::vector<std::string> rememberedDatabasePasswords();
// The text with every kept password replaced by "********".
std::string withoutPasswords(std::string text);

// The services of the PostgreSQL service files: $PGSERVICEFILE or
// ~/.pg_service.conf, then $PGSYSCONFDIR/pg_service.conf or the system one.
// Sorted by name, each once.
std::vector<std::string> databaseServices();

} // namespace fc2gpx
