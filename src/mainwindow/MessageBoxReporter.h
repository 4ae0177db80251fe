#pragma once
// The window's reporter for a conversion that runs on a thread of its own:
// warnings and errors appear as message boxes on the window's thread while
// the conversion waits; closing messages ("Conversion completed" and the
// like) are kept for the window to show when the run has ended; progress
// is kept for the progress dialog to read.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <QString>

#include "gpxexport/Reporter.h"

class QObject;
class QWidget;

namespace fc2gpx {

class MessageBoxReporter : public Reporter {
public:
    // Boxes are shown over `window`; `context` lives on the window's thread.
    MessageBoxReporter(QObject* context, QWidget* window, QString title);

    void message(MessageKind kind, const std::string& text) override;
    bool progress(const Progress& p) override;

    void cancel() noexcept { m_cancelled = true; }
    // Nothing more is shown: the user is leaving.
    void silence() noexcept { m_silent = true; }
    Progress latest() const;
    // The closing messages of the run, in order; read after it has ended.
    const std::vector<std::string>& closingMessages() const noexcept { return m_closing; }

    // A hook for whoever shows the progress: hides it while a box is up.
    std::function<void(bool boxShown)> onBox;

private:
    QObject* m_context;
    QWidget* m_window;
    QString m_title;
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_silent{false};
    mutable std::mutex m_mutex;
    Progress m_latest;
    std::vector<std::string> m_closing;
};

// A message box with the text alone, an OK button, no icon and the title.
void showMessage(QWidget* parent, const QString& title, const QString& text);

} // namespace fc2gpx
