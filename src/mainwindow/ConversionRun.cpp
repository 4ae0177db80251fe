#include "ConversionRun.h"

#include <filesystem>
#include <limits>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLocale>
#include <QProgressDialog>
#include <QWidget>

#include "gislayer/Catalog.h"
#include "gislayer/GisError.h"
#include "gislayer/GisRuntime.h"
#include "locale/Translation.h"

namespace fc2gpx {

namespace {

constexpr int kBarSteps = 10000;
constexpr int kRefreshMs = 50;

// The conversion of the copied rows, on the worker thread.
ConversionSummary convertRows(const std::string& location, const std::vector<RunRow>& rows, Reporter& reporter,
                              const GpxOptions& options)
{
    ConversionInputs inputs;
    std::error_code ec;
    if (std::filesystem::is_directory(location, ec)) {
        for (const RunRow& row : rows) {
            try {
                inputs.push_back({OpenFeatureClassItem(row.catalogPath), row.tagField, {}, row.symbol, row.routes,
                                  row.mergeTracks});
            } catch (const GisError& e) {
                // Worded as the conversion words a feature class it cannot read.
                reporter.message(MessageKind::Error,
                                 fillIn(translate("ConversionCommand", "Cannot read %1\r\n%2 was not changed."),
                                        {e.what(), gpxFileIn(location)}));
                return {};
            }
        }
    }
    return runConversionCommand(location, inputs, options, reporter);
}

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

} // namespace

ConversionRun::ConversionRun(QWidget* window, QString title, qint64 progressDelayMs, QWidget* passThrough)
    : m_window(window), m_title(std::move(title)), m_progressDelayMs(progressDelayMs), m_passThrough(passThrough),
      m_reporter(this, window, m_title)
{
    // Made at once, shown later: until then the input filter keeps the
    // window still.
    m_dialog = std::make_unique<QProgressDialog>(window);
    m_dialog->setObjectName("progressDialog");
    m_dialog->setWindowTitle(m_title);
    // Not modal: a modal dialog would keep Exit and the window's close box
    // from the user, who may leave at any time. The input filter keeps
    // everything else of the window still.
    m_dialog->setWindowModality(Qt::NonModal);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    // Shown by this run alone, never by the dialog's own estimate.
    m_dialog->setMinimumDuration(std::numeric_limits<int>::max());
    m_dialog->setRange(0, 0);
    m_dialog->setLabelText(tr("Starting"));
    // The whole title stays readable in the title bar.
    m_dialog->setMinimumWidth(m_dialog->fontMetrics().horizontalAdvance(m_title) + 160);
    m_dialog->hide();
    connect(m_dialog.get(), &QProgressDialog::canceled, this, &ConversionRun::cancel);

    // A box of the run hides the progress while it is up; the progress
    // comes back after it only when its time has come.
    m_reporter.onBox = [this](bool boxShown) {
        m_boxShown = boxShown;
        if (!m_dialog->wasCanceled() && m_progressDue)
            m_dialog->setVisible(!boxShown);
    };
    m_showTimer.setSingleShot(true);
    connect(&m_showTimer, &QTimer::timeout, this, &ConversionRun::showProgress);
    m_refreshTimer.setInterval(kRefreshMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, &ConversionRun::refreshProgress);
}

ConversionRun::~ConversionRun()
{
    qApp->removeEventFilter(this);
    if (m_worker.joinable()) {
        m_reporter.cancel();
        m_worker.join();
    }
}

ConversionSummary ConversionRun::exec(const std::string& location, std::vector<RunRow> rows,
                                      const GpxOptions& options)
{
    InitializeGisRuntime();
    qApp->installEventFilter(this);
    QEventLoop loop;
    ConversionSummary summary;
    m_worker = std::thread([&, rows = std::move(rows)] {
        try {
            summary = convertRows(location, rows, m_reporter, options);
        } catch (const std::exception& e) {
            m_reporter.message(MessageKind::Error, e.what());
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    m_showTimer.start(static_cast<int>(std::min<qint64>(m_progressDelayMs, std::numeric_limits<int>::max())));
    loop.exec(QEventLoop::AllEvents);
    m_worker.join();
    m_showTimer.stop();
    m_refreshTimer.stop();
    m_dialog->hide();
    qApp->removeEventFilter(this);
    return summary;
}

void ConversionRun::cancel() { m_reporter.cancel(); }

void ConversionRun::abandon()
{
    m_reporter.silence();
    m_reporter.cancel();
}

void ConversionRun::showProgress()
{
    m_progressDue = true;
    refreshProgress();
    if (!m_boxShown)
        m_dialog->show();
    m_refreshTimer.start();
}

void ConversionRun::refreshProgress()
{
    if (m_dialog->wasCanceled()) {
        cancel();
        return;
    }
    const Progress p = m_reporter.latest();
    const QLocale locale;
    const auto classes = static_cast<qulonglong>(std::max<std::size_t>(p.classesTotal, 1));
    const auto current = std::min(static_cast<qulonglong>(p.classesDone) + 1, classes);
    QString text = tr("Feature class %1 of %2").arg(locale.toString(current), locale.toString(classes)) + "\n";
    if (p.featuresTotal >= 0)
        text += tr("%1 of %2 features").arg(locale.toString(p.featuresDone), locale.toString(p.featuresTotal));
    else
        text += tr("%1 features").arg(locale.toString(p.featuresDone));
    text += tr(", %1 vertices done").arg(locale.toString(p.verticesDone));
    m_dialog->setLabelText(text);
    if (p.featuresTotal > 0) {
        m_dialog->setRange(0, kBarSteps);
        m_dialog->setValue(static_cast<int>(std::min<std::int64_t>(p.featuresDone, p.featuresTotal) * kBarSteps /
                                            p.featuresTotal));
    } else {
        // No cheap count: the bar only says that work goes on.
        m_dialog->setRange(0, 0);
    }
}

bool ConversionRun::eventFilter(QObject* watched, QEvent* event)
{
    if (!isInput(event->type()) || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w->window() != m_window)
        return false;
    const bool click = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    return !(click && w == m_passThrough);
}

} // namespace fc2gpx
