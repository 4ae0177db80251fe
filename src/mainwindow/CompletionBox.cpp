#include "CompletionBox.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>
#include <QUrl>

namespace fc2gpx {

namespace {

QString counted(std::int64_t n, const char* one, const char* many)
{
    return QLocale().toString(static_cast<qlonglong>(n)) + " " + (n == 1 ? one : many);
}

} // namespace

QString writtenText(const ConversionSummary& summary)
{
    const auto& c = summary.counts;
    return QDir::toNativeSeparators(QString::fromStdString(summary.outputPath)) + "\n" +
           counted(c.waypoints, "waypoint", "waypoints") + ", " + counted(c.tracks, "track", "tracks") + ", " +
           counted(c.trackPoints, "track point", "track points") +
           (c.routes > 0 ? ", " + counted(c.routes, "route", "routes") + ", " +
                               counted(c.routePoints, "route point", "route points")
                         : QString());
}

std::unique_ptr<QMessageBox> completionBox(QWidget* parent, const QString& title, const QString& text,
                                           const ConversionSummary& summary, const QString& receiver)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box->setObjectName("completionBox");
    box->setInformativeText((receiver.isEmpty() ? QString() : "Written to the GPS receiver " + receiver + ":\n") +
                            writtenText(summary));
    QPushButton* open = box->addButton("Open Folder", QMessageBox::ActionRole);
    open->setObjectName("openFolderButton");
    const QString folder = QFileInfo(QString::fromStdString(summary.outputPath)).absolutePath();
    QObject::connect(open, &QPushButton::clicked, box.get(),
                     [folder] { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); });
    box->setDefaultButton(QMessageBox::Ok);
    return box;
}

} // namespace fc2gpx
