/*
 * Builds the message that ends a completed conversion. writtenText gives the output path and what
 * the file holds, and fittedText gives what was fitted to the receiver. completionBox joins both
 * under an optional receiver line, adds the beyond-limits warning and the per-class notes, and
 * adds a button that opens the output file's folder. Every count is written in the user's locale,
 * and its plural form is chosen through the translation system.
 */
#include "CompletionBox.h"

#include <climits>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>
#include <QUrl>

namespace fc2gpx {

namespace {

// A count in words: the sources for one and for any other count, in the
// form lupdate reads.
QString counted(std::int64_t n, const QString& one, const QString& many)
{
    // A count of exactly one takes the fixed singular text. Any other count, zero included, fills
    // %1 of the plural text with the locale's number format, so 1234 gives "1,234 waypoints" under
    // an English locale.
    return n == 1 ? one : many.arg(QLocale().toString(static_cast<qlonglong>(n)));
}

// Qt picks the plural form from an int; larger counts take the form of the
// largest int.
int form(std::int64_t n) { return static_cast<int>(std::min<std::int64_t>(n, INT_MAX)); }

} // namespace

// The path comes first, with native separators, then waypoints, tracks and track points. The route
// and route point counts are added only when routes is above zero, so a file with no routes never
// mentions route points.
QString writtenText(const ConversionSummary& summary)
{
    const auto& c = summary.counts;
    // Each plural source is passed its count through form, so counts past INT_MAX pick the plural
    // form of INT_MAX and do not wrap around to a negative int.
    return QDir::toNativeSeparators(QString::fromStdString(summary.outputPath)) + "\n" +
           counted(c.waypoints, QCoreApplication::translate("CompletionBox", "1 waypoint"),
                   QCoreApplication::translate("CompletionBox", "%1 waypoints", nullptr, form(c.waypoints))) +
           ", " +
           counted(c.tracks, QCoreApplication::translate("CompletionBox", "1 track"),
                   QCoreApplication::translate("CompletionBox", "%1 tracks", nullptr, form(c.tracks))) +
           ", " +
           counted(c.trackPoints, QCoreApplication::translate("CompletionBox", "1 track point"),
                   QCoreApplication::translate("CompletionBox", "%1 track points", nullptr, form(c.trackPoints))) +
           (c.routes > 0
                ? ", " +
                      counted(c.routes, QCoreApplication::translate("CompletionBox", "1 route"),
                              QCoreApplication::translate("CompletionBox", "%1 routes", nullptr, form(c.routes))) +
                      ", " +
                      counted(c.routePoints, QCoreApplication::translate("CompletionBox", "1 route point"),
                              QCoreApplication::translate("CompletionBox", "%1 route points", nullptr,
                                                          form(c.routePoints)))
                : QString());
}

QString fittedText(const ConversionSummary& summary)
{
    const auto& c = summary.counts;
    QStringList lines;
    // A split needs two numbers: the tracks split and the pieces they became. Even the singular
    // text takes the pieces through arg, giving for example "1 track split into 3 tracks".
    if (const std::int64_t n = c.tracksSplit; n > 0) {
        const QString pieces = QLocale().toString(static_cast<qlonglong>(c.splitPieces));
        // Every track split gives two or more.
        lines << (n == 1 ? QCoreApplication::translate("CompletionBox", "1 track split into %1 tracks").arg(pieces)
                         : QCoreApplication::translate("CompletionBox", "%1 tracks split into %2 tracks", nullptr, form(n))
                               .arg(QLocale().toString(static_cast<qlonglong>(n)), pieces));
    }
    if (const std::int64_t n = c.segmentsSimplified; n > 0)
        lines << counted(n, QCoreApplication::translate("CompletionBox", "1 track segment simplified"),
                         QCoreApplication::translate("CompletionBox", "%1 track segments simplified", nullptr, form(n)));
    if (const std::int64_t n = c.routesSimplified; n > 0)
        lines << counted(n, QCoreApplication::translate("CompletionBox", "1 route simplified"),
                         QCoreApplication::translate("CompletionBox", "%1 routes simplified", nullptr, form(n)));
    if (const std::int64_t n = c.namesShortened; n > 0)
        lines << counted(n, QCoreApplication::translate("CompletionBox", "1 name shortened"),
                         QCoreApplication::translate("CompletionBox", "%1 names shortened", nullptr, form(n)));
    // When no counter is above zero, the list is empty and the result is an empty string.
    // completionBox tests for that to leave out the separating newline.
    return lines.join('\n');
}

std::unique_ptr<QMessageBox> completionBox(QWidget* parent, const QString& title, const QString& text,
                                           const ConversionSummary& summary, const QString& receiver,
                                           const FittingNotes& fitting)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box->setObjectName("completionBox");
    // The informative text runs in this order: the receiver line if a receiver is named, the
    // written counts, the fitted lines if any, then a blank line and the beyond-limits warning if
    // there is one.
    box->setInformativeText(
        (receiver.isEmpty()
             ? QString()
             : QCoreApplication::translate("CompletionBox", "Written to the GPS receiver %1:").arg(receiver) + "\n") +
        writtenText(summary) + (fittedText(summary).isEmpty() ? QString() : "\n" + fittedText(summary)) +
        (fitting.beyondLimits.isEmpty() ? QString() : "\n\n" + fitting.beyondLimits));
    // QMessageBox offers its details button only when detailed text is set, so runs with no class
    // notes show none.
    if (!fitting.classes.isEmpty())
        box->setDetailedText(fitting.classes.join('\n'));
    QPushButton* open =
        box->addButton(QCoreApplication::translate("CompletionBox", "Open Folder"), QMessageBox::ActionRole);
    open->setObjectName("openFolderButton");
    // The folder is the absolute directory of the output path, so "/data/out.gpx" opens "/data".
    const QString folder = QFileInfo(QString::fromStdString(summary.outputPath)).absolutePath();
    // The box is the connection's context, so the connection ends with the box. The folder is
    // captured by value, so the lambda never reads from the summary.
    QObject::connect(open, &QPushButton::clicked, box.get(),
                     [folder] { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); });
    // Ok stays the default, so Enter closes the box rather than opening the folder.
    box->setDefaultButton(QMessageBox::Ok);
    return box;
}

} // namespace fc2gpx
