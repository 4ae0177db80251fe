/*
 * Parses and rebuilds the libpq connection strings of "PG:" catalog paths, and keeps database
 * passwords in a process-wide, mutex-guarded map keyed by each connection's text without its
 * password. parseDatabasePath splits a path into a DatabaseConnection, with the password dropped,
 * and the inner schema or table part; it hands any password to rememberDatabasePassword.
 * gdalConnectionString later looks the password up by the same text() key and appends it, so the
 * key must be built the same way at both ends. withoutPasswords masks every kept password, and
 * $PGPASSWORD, in outgoing text. databaseServices collects the section names of the PostgreSQL
 * service files.
 */
#include "DatabaseConnection.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

namespace fc2gpx {

namespace {

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// An empty value must be quoted: unquoted, the blanks after "=" are skipped and the next pair
// would be read as the value. A '/' is quoted because parseDatabasePath ends an unquoted value at
// the '/' that separates the connection from the schema.
bool needsQuotes(const std::string& value)
{
    if (value.empty())
        return true;
    return std::any_of(value.begin(), value.end(),
                       [](char c) { return isBlank(c) || c == '\'' || c == '\\' || c == '/'; });
}

// Example: the value it's me becomes 'it\'s me'. The value is wrapped in single quotes and each
// quote or backslash gets a backslash, which the quoted branch of parseDatabasePath takes out
// again.
std::string quoted(const std::string& value)
{
    if (!needsQuotes(value))
        return value;
    std::string out = "'";
    for (char c : value) {
        if (c == '\'' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "'";
}

// Keyed by DatabaseConnection::text(), which never holds a password, so a connection with the same
// parameters in the same order finds the same entry.
struct PasswordStore {
    std::mutex mutex;
    std::map<std::string, std::string> byConnection;
};

// A function-local static, so the store is built on first use whatever the order of static
// initialisation.
PasswordStore& passwords()
{
    static PasswordStore store;
    return store;
}

} // namespace

// The prefix letters are matched without regard to case, so "pg:" counts too; the colon must be
// literal.
bool isDatabasePath(const std::string& path)
{
    return path.size() >= 3 && std::toupper(static_cast<unsigned char>(path[0])) == 'P' &&
           std::toupper(static_cast<unsigned char>(path[1])) == 'G' && path[2] == ':';
}

// A password parameter is dropped here, so text(), catalogPath() and the store's key never carry
// it, whoever builds the connection.
DatabaseConnection::DatabaseConnection(std::vector<Parameter> parameters)
{
    for (auto& p : parameters)
        if (p.first != "password")
            m_parameters.push_back(std::move(p));
}

// The first match wins. An absent key and a key given with an empty value both give an empty
// string, which displayName and gdalConnectionString treat as not given.
std::string DatabaseConnection::value(const std::string& key) const
{
    for (const auto& [k, v] : m_parameters)
        if (k == key)
            return v;
    return {};
}

std::string DatabaseConnection::text() const
{
    std::string out;
    for (const auto& [k, v] : m_parameters) {
        if (!out.empty())
            out += ' ';
        out += k + "=" + quoted(v);
    }
    return out;
}

// The password is looked up by text() at each call, so one remembered after this object was built
// is still used, and one forgotten is left out. connect_timeout=10 is added only when the caller
// gave no time-out.
std::string DatabaseConnection::gdalConnectionString() const
{
    std::string out = catalogPath();
    if (auto password = rememberedDatabasePassword(*this))
        out += " password=" + quoted(*password);
    if (value("connect_timeout").empty())
        out += " connect_timeout=10";
    return out;
}

// Example: user=ann port=5433 dbname=gis gives ann@localhost:5433/gis, while a service name
// replaces all of it.
std::string DatabaseConnection::displayName() const
{
    if (const std::string service = value("service"); !service.empty())
        return service;
    std::string out;
    if (const std::string user = value("user"); !user.empty())
        out = user + "@";
    const std::string host = value("host");
    out += host.empty() ? "localhost" : host;
    if (const std::string port = value("port"); !port.empty())
        out += ":" + port;
    if (const std::string db = value("dbname"); !db.empty())
        out += "/" + db;
    return out;
}

std::optional<DatabasePath> parseDatabasePath(const std::string& path)
{
    if (!isDatabasePath(path))
        return std::nullopt;
    std::vector<DatabaseConnection::Parameter> parameters;
    std::optional<std::string> password;
    // Scanning starts after the three characters of "PG:".
    std::size_t i = 3;
    const std::size_t n = path.size();
    while (true) {
        while (i < n && isBlank(path[i]))
            ++i;
        // A '/' outside any value ends the connection part; what follows it is the inner path.
        if (i == n || path[i] == '/')
            break;
        std::string key;
        while (i < n && path[i] != '=' && !isBlank(path[i]) && path[i] != '/')
            key += path[i++];
        while (i < n && isBlank(path[i]))
            ++i;
        // A key without "=" after it, or an "=" with no key, makes the whole path no connection
        // string.
        if (key.empty() || i == n || path[i] != '=')
            return std::nullopt;
        ++i;
        while (i < n && isBlank(path[i]))
            ++i;
        std::string value;
        if (i < n && path[i] == '\'') {
            ++i;
            bool closed = false;
            for (; i < n; ++i) {
                if (path[i] == '\\' && i + 1 < n) {
                    value += path[++i];
                } else if (path[i] == '\'') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    value += path[i];
                }
            }
            // Running out of text before the closing quote rejects the path.
            if (!closed)
                return std::nullopt;
        } else {
            // A value that starts with "/" is a folder: it runs to the next
            // blank. Any other value ends at a blank or at the separator.
            const bool folder = i < n && path[i] == '/';
            // Example: host=/run/pg dbname=gis/public. The folder value /run/pg stops at the
            // blank, and gis stops at the '/', which then separates the schema public.
            while (i < n && !isBlank(path[i]) && (folder || path[i] != '/')) {
                if (path[i] == '\\' && i + 1 < n)
                    ++i;
                value += path[i++];
            }
        }
        // A repeated password keeps the last one. Other repeated keys are all kept in order, so
        // value() sees the first of them.
        if (key == "password")
            password = value;
        else
            parameters.emplace_back(std::move(key), std::move(value));
    }
    DatabasePath result{DatabaseConnection(std::move(parameters)), {}};
    // Example: "...gis/public.roads//" gives the inner path public.roads; trailing slashes are cut
    // so that both forms name the same location.
    if (i < n) // at the separator
        result.inner = path.substr(i + 1);
    while (!result.inner.empty() && result.inner.back() == '/')
        result.inner.pop_back();
    // The password is stored under the connection without it, the same key that
    // gdalConnectionString uses.
    if (password)
        rememberDatabasePassword(result.connection, *password);
    return result;
}

void rememberDatabasePassword(const DatabaseConnection& connection, const std::string& password)
{
    std::lock_guard lock(passwords().mutex);
    passwords().byConnection[connection.text()] = password;
}

std::optional<std::string> rememberedDatabasePassword(const DatabaseConnection& connection)
{
    std::lock_guard lock(passwords().mutex);
    const auto it = passwords().byConnection.find(connection.text());
    if (it == passwords().byConnection.end())
        return std::nullopt;
    return it->second;
}

void forgetDatabasePassword(const DatabaseConnection& connection)
{
    std::lock_guard lock(passwords().mutex);
    passwords().byConnection.erase(connection.text());
}

// Empty passwords are left out, since searching for an empty string would match at every position.
std::vector<std::string> rememberedDatabasePasswords()
{
    std::vector<std::string> out;
    {
        std::lock_guard lock(passwords().mutex);
        for (const auto& [connection, password] : passwords().byConnection)
            if (!password.empty())
                out.push_back(password);
    }
    if (const char* env = std::getenv("PGPASSWORD"); env && *env)
        out.emplace_back(env);
    // Longest first, so a password that contains a shorter one is masked whole before the shorter
    // one could break it apart.
    std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return out;
}

// Each match is replaced by eight stars and the search resumes right after them, so the stars are
// not searched again.
std::string withoutPasswords(std::string text)
{
    for (const auto& password : rememberedDatabasePasswords())
        for (auto p = text.find(password); p != std::string::npos; p = text.find(password, p + 8))
            text.replace(p, password.size(), "********");
    return text;
}

namespace {

// Takes the text between '[' and the first ']' on each line whose first non-blank character is
// '['. A file that cannot be opened adds nothing, and empty brackets are skipped.
void readServiceNames(const std::string& file, std::set<std::string>& names)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto b = line.find_first_not_of(" \t");
        if (b == std::string::npos || line[b] != '[')
            continue;
        const auto e = line.find(']', b);
        if (e != std::string::npos && e > b + 1)
            names.insert(line.substr(b + 1, e - b - 1));
    }
}

std::string environment(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

} // namespace

// The user file is $PGSERVICEFILE when set, otherwise ~/.pg_service.conf; the system file is read
// in either case. The set merges the names of both files and sorts them.
std::vector<std::string> databaseServices()
{
    std::set<std::string> names;
    if (const std::string file = environment("PGSERVICEFILE"); !file.empty())
        readServiceNames(file, names);
    else if (const std::string home = environment("HOME"); !home.empty())
        readServiceNames(home + "/.pg_service.conf", names);
    const std::string sysconf = environment("PGSYSCONFDIR");
    readServiceNames((sysconf.empty() ? std::string("/etc/postgresql-common") : sysconf) + "/pg_service.conf",
                     names);
    return {names.begin(), names.end()};
}

} // namespace fc2gpx
