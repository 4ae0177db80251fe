#pragma once
// The window's reporter for a conversion that runs on a thread of its own:
// warnings and errors appear as message boxes on the window's thread while
// the conversion waits, as does the question whether to write a file beyond
// the receiver's limits; closing messages ("Conversion completed" and the
// like) and the notes of what was fitted to the receiver are kept for the
// window to show when the run has ended; progress is kept for the progress
// dialog to read.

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
    // A feature class's note of what was fitted to the receiver (split,
    // simplified) is kept, not shown; its warnings and errors are shown.
    void classMessage(const std::string& catalogPath, MessageKind kind, const std::string& text) override;
    bool progress(const Progress& p) override;
    // Asks in a box over the window, on its thread, while the conversion
    // waits: "Write anyway" or "Cancel". The conversion's report of the
    // answer is not shown again: the warning that follows "Write anyway" is
    // kept for the completion box, the error that follows "Cancel" dropped.
    bool writeBeyondLimits(const std::string& excess) override;

    void cancel() noexcept { m_cancelled = true; }
    // Nothing more is shown: the user is leaving.
    void silence() noexcept { m_silent = true; }
    Progress latest() const;
    // The closing messages of the run, in order; read after it has ended.
    const std::vector<std::string>& closingMessages() const noexcept { return m_closing; }
    // The feature classes' notes of what was fitted, in order; read after
    // the run has ended.
    const std::vector<std::string>& fittingNotes() const noexcept { return m_fitting; }
    // The warning that the file was written beyond the receiver's limits,
    // empty when it was not; read after the run has ended.
    const std::string& beyondLimitsWarning() const noexcept { return m_beyondLimits; }

    // A hook for whoever shows the progress: hides it while a box is up.
    std::function<void(bool boxShown)> onBox;

private:
    // The user's answer to writeBeyondLimits, until the conversion has
    // reported what it did with it.
    enum class Answer { None, WriteAnyway, Cancel };
    bool reportsTheAnswer(MessageKind kind, const std::string& text);
    // Runs `show` on the window's thread, the progress hidden meanwhile,
    // and returns when it has; nothing when the user is leaving.
    void showBox(const std::function<void()>& show);

    QObject* m_context;
    QWidget* m_window;
    QString m_title;
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_silent{false};
    mutable std::mutex m_mutex;
    Progress m_latest;
    std::vector<std::string> m_closing;
    std::vector<std::string> m_fitting;
    std::string m_beyondLimits;
    Answer m_answer = Answer::None; // used on the conversion's thread alone
};

// A message box with the text alone, an OK button, no icon and the title.
void showMessage(QWidget* parent, const QString& title, const QString& text);

} // namespace fc2gpx
