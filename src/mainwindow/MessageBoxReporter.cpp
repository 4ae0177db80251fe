#include "MessageBoxReporter.h"

#include <optional>
#include <utility>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "OverrideCursor.h"

namespace fc2gpx {

void showMessage(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.setObjectName("messageBox");
    // The busy pointer of a running command is not the pointer for reading.
    std::optional<OverrideCursor> arrow;
    if (QApplication::overrideCursor())
        arrow.emplace(Qt::ArrowCursor);
    box.exec();
}

namespace {

// The text as a message box shows it: lines broken by LF alone.
QString boxText(const std::string& text)
{
    QString t = QString::fromStdString(text);
    t.replace("\r\n", "\n");
    return t;
}

// Whether the user writes a file that holds more than the receiver keeps;
// `excess` says what, a line each.
bool askWriteBeyondLimits(QWidget* parent, const QString& title, const QString& excess)
{
    QMessageBox box(QMessageBox::Warning, title,
                    QCoreApplication::translate("MessageBoxReporter", "The GPX file holds more than the receiver keeps:") +
                        "\n" + excess,
                    QMessageBox::NoButton, parent);
    box.setObjectName("beyondLimitsBox");
    box.setInformativeText(QCoreApplication::translate(
        "MessageBoxReporter", "Cancel writes nothing and leaves an earlier file as it was."));
    QPushButton* write =
        box.addButton(QCoreApplication::translate("MessageBoxReporter", "Write anyway"), QMessageBox::AcceptRole);
    write->setObjectName("writeAnywayButton");
    // Nothing is written by a key pressed in passing.
    box.setDefaultButton(box.addButton(QMessageBox::Cancel));
    std::optional<OverrideCursor> arrow;
    if (QApplication::overrideCursor())
        arrow.emplace(Qt::ArrowCursor);
    box.exec();
    return box.clickedButton() == write;
}

} // namespace

MessageBoxReporter::MessageBoxReporter(QObject* context, QWidget* window, QString title)
    : m_context(context), m_window(window), m_title(std::move(title))
{
}

void MessageBoxReporter::message(MessageKind kind, const std::string& text)
{
    if (m_silent || reportsTheAnswer(kind, text))
        return;
    if (kind == MessageKind::Info) {
        m_closing.push_back(text);
        return;
    }
    const QString t = boxText(text);
    // The conversion waits until the user has read it.
    showBox([this, &t] { showMessage(m_window, m_title, t); });
}

void MessageBoxReporter::showBox(const std::function<void()>& show)
{
    QMetaObject::invokeMethod(
        m_context,
        [this, &show] {
            if (m_silent)
                return;
            if (onBox)
                onBox(true);
            show();
            if (onBox)
                onBox(false);
        },
        Qt::BlockingQueuedConnection);
}

void MessageBoxReporter::classMessage(const std::string& catalogPath, MessageKind kind, const std::string& text)
{
    // A class's only notes are of what was fitted to the receiver; the
    // completion box tells them.
    if (kind == MessageKind::Info) {
        if (!m_silent)
            m_fitting.push_back(text);
        return;
    }
    Reporter::classMessage(catalogPath, kind, text);
}

bool MessageBoxReporter::writeBeyondLimits(const std::string& excess)
{
    bool write = false;
    if (!m_silent && !m_cancelled) {
        const QString lines = boxText(excess);
        showBox([this, &lines, &write] { write = askWriteBeyondLimits(m_window, m_title, lines); });
    }
    m_answer = write ? Answer::WriteAnyway : Answer::Cancel;
    return write;
}

bool MessageBoxReporter::reportsTheAnswer(MessageKind kind, const std::string& text)
{
    const Answer answer = std::exchange(m_answer, Answer::None);
    if (answer == Answer::WriteAnyway && kind == MessageKind::Warning) {
        m_beyondLimits = text;
        return true;
    }
    // The user chose to write nothing and knows it.
    return answer == Answer::Cancel && kind == MessageKind::Error;
}

bool MessageBoxReporter::progress(const Progress& p)
{
    {
        const std::lock_guard lock(m_mutex);
        m_latest = p;
    }
    return !m_cancelled;
}

Progress MessageBoxReporter::latest() const
{
    const std::lock_guard lock(m_mutex);
    return m_latest;
}

} // namespace fc2gpx
