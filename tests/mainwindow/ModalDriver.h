#pragma once
// Acts on the dialogs and message boxes a test makes the window open: each
// step runs on the next dialog shown (modal, or the progress of a run), in
// order.

#include <deque>
#include <functional>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace fc2gpx::test {

class ModalDriver : public QObject {
public:
    using Step = std::function<void(QWidget*)>;

    ModalDriver()
    {
        qApp->installEventFilter(this);
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }
    ~ModalDriver() override { qApp->removeEventFilter(this); }

    ModalDriver& then(Step step)
    {
        m_steps.push_back(std::move(step));
        return *this;
    }
    bool done() const { return m_steps.empty(); }

protected:
    bool eventFilter(QObject* obj, QEvent* event) override
    {
        if (event->type() == QEvent::Show && obj->isWidgetType()) {
            auto* w = static_cast<QWidget*>(obj);
            if (w->isWindow() && (w->isModal() || qobject_cast<QDialog*>(w)))
                m_shown.push_back(w);
        }
        return false;
    }

private:
    void poll()
    {
        while (!m_shown.empty() && (!m_shown.front() || !m_shown.front()->isVisible()))
            m_shown.pop_front();
        if (m_shown.empty() || m_steps.empty())
            return;
        // A modal dialog is acted on once it has the input; one that is not
        // modal when no other modal one has it.
        const QWidget* active = QApplication::activeModalWidget();
        if (m_shown.front()->isModal() ? active != m_shown.front() : active != nullptr)
            return;
        QWidget* w = m_shown.front();
        m_shown.pop_front();
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step(w);
    }

    std::deque<Step> m_steps;
    std::deque<QPointer<QWidget>> m_shown;
    QTimer m_timer;
};

} // namespace fc2gpx::test
