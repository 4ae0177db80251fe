#pragma once
// The window's reporter: messages as message boxes, progress of long runs
// in a modal progress dialog with a Cancel button.

#include <memory>

#include <QElapsedTimer>
#include <QString>

#include "gpxexport/Reporter.h"

class QProgressDialog;
class QWidget;

namespace fc2gpx {

class MessageBoxReporter : public Reporter {
public:
    // The progress dialog appears once a run has taken `progressDelayMs`.
    MessageBoxReporter(QWidget* window, QString title, qint64 progressDelayMs = 1000);
    ~MessageBoxReporter() override;

    void message(MessageKind kind, const std::string& text) override;
    bool progress(const Progress& p) override;

private:
    QWidget* m_window;
    QString m_title;
    qint64 m_progressDelayMs;
    QElapsedTimer m_clock;
    std::unique_ptr<QProgressDialog> m_progress;
};

// A message box with the text alone, an OK button, no icon and the title.
void showMessage(QWidget* parent, const QString& title, const QString& text);

} // namespace fc2gpx
