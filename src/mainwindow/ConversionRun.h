#pragma once
// One "Create GPX" run. The conversion works on a thread of its own over a
// copy of the rows, each feature class opened afresh, so nothing the window
// does can pull the list from under it. From the first moment the window
// takes no input (but for Exit and its close box, which end the run) while
// it goes on repainting; after a delay a progress dialog over the window
// shows how far the run has got and offers Cancel.

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "MessageBoxReporter.h"
#include "gpxexport/ConversionCommand.h"

class QProgressDialog;
class QWidget;

namespace fc2gpx {

// What a run needs of a row of the list.
struct RunRow {
    std::string catalogPath;
    std::string text;
    std::string tagField;
    std::string symbol;
    bool routes = false;
    bool mergeTracks = false; // its tracks of one name as one
};

class ConversionRun : public QObject {
    Q_OBJECT
public:
    // `passThrough` still takes clicks during the run (the Exit button).
    ConversionRun(QWidget* window, QString title, qint64 progressDelayMs, QWidget* passThrough = nullptr);
    ~ConversionRun() override;
    ConversionRun(const ConversionRun&) = delete;
    ConversionRun& operator=(const ConversionRun&) = delete;

    // Runs the conversion into the folder `location` and returns when it
    // has ended; the window's events are handled meanwhile.
    ConversionSummary exec(const std::string& location, std::vector<RunRow> rows, const GpxOptions& options);

    // As Cancel in the progress dialog.
    void cancel();
    // Cancels and shows nothing more: the user is leaving.
    void abandon();

    // The messages that close the run ("Conversion completed", ...).
    const std::vector<std::string>& closingMessages() const noexcept { return m_reporter.closingMessages(); }
    // What was fitted to the receiver (MessageBoxReporter).
    const std::vector<std::string>& fittingNotes() const noexcept { return m_reporter.fittingNotes(); }
    const std::string& beyondLimitsWarning() const noexcept { return m_reporter.beyondLimitsWarning(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showProgress();
    void refreshProgress();

    QWidget* m_window;
    QString m_title;
    qint64 m_progressDelayMs;
    QPointer<QWidget> m_passThrough;
    MessageBoxReporter m_reporter;
    std::unique_ptr<QProgressDialog> m_dialog;
    QTimer m_showTimer;
    QTimer m_refreshTimer;
    bool m_progressDue = false; // the delay before the progress shows has passed
    bool m_boxShown = false;    // a box of the run is up
    std::thread m_worker;
};

} // namespace fc2gpx
