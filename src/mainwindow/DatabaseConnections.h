#pragma once
// The "Database Connections" place of the add dialog: the services of
// the PostgreSQL service files and the connections the user added, which
// are remembered between runs (host, port, database and user, never a
// password). A password the server asks for is kept in memory only.

#include <string>
#include <vector>

#include "gislayer/Catalog.h"

class QWidget;

namespace fc2gpx {

// The catalog location of the place itself.
extern const char* const kDatabaseConnectionsPlace;

// The place's items: one per service, one per added connection (both
// entered like containers), and last the item that adds a connection.
std::vector<CatalogItem> databaseConnectionItems();
// Whether an item of the place is the one that adds a connection.
bool isAddConnectionItem(const CatalogItem& item);

// Asks for host, port, database and user; remembers the connection and
// gives its catalog path, or an empty string when cancelled.
std::string addDatabaseConnection(QWidget* parent);

// Connections added by the user, as connection strings without password.
std::vector<std::string> rememberedConnections();
void rememberConnection(const std::string& connectionText);

// Asks for the password of the connection of a database location, after
// a login that failed for the reason given. Keeps it in memory for the
// session; false when the user cancelled.
bool askForDatabasePassword(QWidget* parent, const std::string& location, const std::string& reason);

} // namespace fc2gpx
