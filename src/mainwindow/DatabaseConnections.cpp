/*
 * Keeps a list of PostgreSQL connection texts in QSettings and turns it into the catalog entries
 * of the Database Connections place. The entries are the system's services, then the remembered
 * connections, then a last "Add Database Connection..." entry that isAddConnectionItem recognises.
 * addDatabaseConnection asks for host, port, database and user, remembers the result and returns
 * its catalog path. askForDatabasePassword asks for a password for a connection path and hands it
 * on to be remembered.
 */
#include "DatabaseConnections.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>

#include "gislayer/DatabaseConnection.h"

namespace fc2gpx {

// QT_TRANSLATE_NOOP only marks the text for lupdate under the add dialog's context. The stored
// pointer stays the untranslated source, which callers must translate when they show it.
const char* const kDatabaseConnectionsPlace = QT_TRANSLATE_NOOP("fc2gpx::AddFeatureClassesDialog", "Database Connections");

namespace {

const char* const kSettingsKey = "databaseConnections";

// Each call opens a new QSettings object over the same organisation and application store.
QSettings settings() { return QSettings("fc2gpx", "fc2gpx"); }

} // namespace

std::vector<std::string> rememberedConnections()
{
    std::vector<std::string> out;
    // A missing key reads as an empty list, so nothing remembered yields no items.
    for (const QString& s : settings().value(kSettingsKey).toStringList())
        out.push_back(s.toStdString());
    return out;
}

void rememberConnection(const std::string& connectionText)
{
    // Only what parses, and never with a password.
    const auto parsed = parseDatabasePath(kDatabasePrefix + connectionText);
    // Connections that parse but have no parameters are also dropped.
    if (!parsed || parsed->connection.parameters().empty())
        return;
    QStringList list = settings().value(kSettingsKey).toStringList();
    // The stored form is the parsed connection's text, not the raw input, so duplicates are
    // compared in that normalised form.
    const QString text = QString::fromStdString(parsed->connection.text());
    if (!list.contains(text))
        list.append(text);
    settings().setValue(kSettingsKey, list);
}

std::vector<CatalogItem> databaseConnectionItems()
{
    std::vector<CatalogItem> items;
    for (const auto& service : databaseServices()) {
        const DatabaseConnection c({{"service", service}});
        items.push_back({CatalogItemKind::Container, c.catalogPath(), service,
                         QCoreApplication::translate("DatabaseConnections", "PostgreSQL Service").toStdString(), -1});
    }
    for (const auto& text : rememberedConnections())
        if (const auto parsed = parseDatabasePath(kDatabasePrefix + text))
            items.push_back(
                {CatalogItemKind::Container, parsed->connection.catalogPath(), parsed->connection.displayName(),
                 QCoreApplication::translate("DatabaseConnections", "PostgreSQL Connection").toStdString(), -1});
    // A Folder with an empty path is exactly the pair that isAddConnectionItem tests for.
    items.push_back({CatalogItemKind::Folder, "",
                     QCoreApplication::translate("DatabaseConnections", "Add Database Connection...").toStdString(), "",
                     -1});
    return items;
}

bool isAddConnectionItem(const CatalogItem& item) { return item.kind == CatalogItemKind::Folder && item.path.empty(); }

std::string addDatabaseConnection(QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName("addDatabaseConnectionDialog");
    dialog.setWindowTitle(QCoreApplication::translate("DatabaseConnections", "Add Database Connection"));
    dialog.setMinimumWidth(420);
    // These widgets start without a parent. The form layout on the dialog reparents them, so they
    // are destroyed with the stack-held dialog.
    auto* host = new QLineEdit;
    host->setObjectName("hostBox");
    host->setPlaceholderText(
        QCoreApplication::translate("DatabaseConnections", "localhost, or a socket folder such as /run/postgresql"));
    auto* port = new QSpinBox;
    port->setObjectName("portBox");
    port->setRange(1, 65535);
    // 5432 is only the shown default. The port parameter is written only when it differs, so 5433
    // adds "port"="5433" and 5432 adds nothing.
    port->setValue(5432);
    auto* database = new QLineEdit;
    database->setObjectName("databaseBox");
    auto* user = new QLineEdit;
    user->setObjectName("userBox");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* form = new QFormLayout(&dialog);
    form->addRow(QCoreApplication::translate("DatabaseConnections", "Host:"), host);
    form->addRow(QCoreApplication::translate("DatabaseConnections", "Port:"), port);
    form->addRow(QCoreApplication::translate("DatabaseConnections", "Database:"), database);
    form->addRow(QCoreApplication::translate("DatabaseConnections", "User:"), user);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Cancel, or a blank database name, returns an empty path and remembers nothing.
    if (dialog.exec() != QDialog::Accepted || database->text().trimmed().isEmpty())
        return {};
    std::vector<DatabaseConnection::Parameter> parameters;
    // Host and user are left out when blank, while dbname is always present because an empty value
    // returned above.
    if (const QString h = host->text().trimmed(); !h.isEmpty())
        parameters.emplace_back("host", h.toStdString());
    if (port->value() != 5432)
        parameters.emplace_back("port", std::to_string(port->value()));
    parameters.emplace_back("dbname", database->text().trimmed().toStdString());
    if (const QString u = user->text().trimmed(); !u.isEmpty())
        parameters.emplace_back("user", u.toStdString());
    const DatabaseConnection connection(std::move(parameters));
    // The connection is remembered before its path is returned, subject to the same parsing check
    // as any remembered text.
    rememberConnection(connection.text());
    return connection.catalogPath();
}

bool askForDatabasePassword(QWidget* parent, const std::string& location, const std::string& reason)
{
    const auto parsed = parseDatabasePath(location);
    // A location that does not parse as a database path returns false without asking.
    if (!parsed)
        return false;
    bool ok = false;
    const QString password = QInputDialog::getText(
        parent, QCoreApplication::translate("DatabaseConnections", "Database Password"),
        QCoreApplication::translate("DatabaseConnections", "%1: %2\n\nPassword:")
            .arg(QString::fromStdString(parsed->connection.displayName()), QString::fromStdString(reason)),
        QLineEdit::Password, QString(), &ok);
    // Cancel returns false and stores nothing. An empty password confirmed with OK is still handed
    // on.
    if (!ok)
        return false;
    rememberDatabasePassword(parsed->connection, password.toStdString());
    return true;
}

} // namespace fc2gpx
