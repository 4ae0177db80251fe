#include "MessageBoxReporter.h"

#include <optional>

#include <QApplication>
#include <QMessageBox>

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

MessageBoxReporter::MessageBoxReporter(QObject* context, QWidget* window, QString title)
    : m_context(context), m_window(window), m_title(std::move(title))
{
}

void MessageBoxReporter::message(MessageKind kind, const std::string& text)
{
    if (m_silent)
        return;
    if (kind == MessageKind::Info) {
        m_closing.push_back(text);
        return;
    }
    QString t = QString::fromStdString(text);
    t.replace("\r\n", "\n");
    // The conversion waits until the user has read it.
    QMetaObject::invokeMethod(
        m_context,
        [this, t] {
            if (m_silent)
                return;
            if (onBox)
                onBox(true);
            showMessage(m_window, m_title, t);
            if (onBox)
                onBox(false);
        },
        Qt::BlockingQueuedConnection);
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
