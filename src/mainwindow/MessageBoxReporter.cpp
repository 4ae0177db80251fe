#include "MessageBoxReporter.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>

namespace fc2gpx {

void showMessage(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.setObjectName("messageBox");
    // The busy pointer of a running command is not the pointer for reading.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
}

MessageBoxReporter::MessageBoxReporter(QWidget* window, QString title, qint64 progressDelayMs)
    : m_window(window), m_title(std::move(title)), m_progressDelayMs(progressDelayMs)
{
    m_clock.start();
}

MessageBoxReporter::~MessageBoxReporter() = default;

void MessageBoxReporter::message(MessageKind, const std::string& text)
{
    if (m_progress)
        m_progress->hide();
    QString t = QString::fromStdString(text);
    t.replace("\r\n", "\n");
    showMessage(m_window, m_title, t);
}

bool MessageBoxReporter::progress(const Progress& p)
{
    if (!m_progress && m_clock.elapsed() >= m_progressDelayMs) {
        m_progress = std::make_unique<QProgressDialog>(m_window);
        m_progress->setObjectName("progressDialog");
        m_progress->setWindowTitle(m_title);
        m_progress->setWindowModality(Qt::ApplicationModal);
        m_progress->setAutoClose(false);
        m_progress->setAutoReset(false);
        m_progress->setMinimumDuration(0);
        m_progress->setRange(0, static_cast<int>(p.classesTotal));
        m_progress->show();
    }
    if (m_progress) {
        m_progress->setLabelText(QString("Feature class %1 of %2\n%3 features done")
                                     .arg(std::min(p.classesDone + 1, p.classesTotal))
                                     .arg(p.classesTotal)
                                     .arg(p.featuresDone));
        m_progress->setValue(static_cast<int>(p.classesDone));
    }
    QApplication::processEvents();
    return !(m_progress && m_progress->wasCanceled());
}

} // namespace fc2gpx
