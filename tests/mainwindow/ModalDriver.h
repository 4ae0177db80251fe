#pragma once
// Acts on the modal dialogs and message boxes a test makes the window
// open: each step runs on the next modal window shown, in order.

#include <deque>
#include <functional>

#include <QApplication>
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
            if (w->isWindow() && w->isModal())
                m_shown.push_back(w);
        }
        return false;
    }

private:
    void poll()
    {
        while (!m_shown.empty() && (!m_shown.front() || !m_shown.front()->isVisible()))
            m_shown.pop_front();
        if (m_shown.empty() || m_steps.empty() || QApplication::activeModalWidget() != m_shown.front())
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
