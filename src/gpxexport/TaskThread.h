#pragma once
// A thread that runs one task at a time: start() hands it a task, wait()
// returns when the task is done. The destructor waits for a running task
// before the thread ends.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace fc2gpx {

class TaskThread {
public:
    TaskThread() : m_thread([this] { loop(); }) {}
    ~TaskThread()
    {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return !m_busy; });
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    TaskThread(const TaskThread&) = delete;
    TaskThread& operator=(const TaskThread&) = delete;

    // The task must not throw.
    void start(std::function<void()> task)
    {
        {
            std::lock_guard lock(m_mutex);
            m_task = std::move(task);
            m_busy = true;
        }
        m_wake.notify_all();
    }
    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return !m_busy; });
    }

private:
    void loop()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || m_busy; });
            if (m_stop)
                return;
            lock.unlock();
            m_task();
            lock.lock();
            m_busy = false;
            m_wake.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::function<void()> m_task;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread; // last: starts after the members it uses exist
};

} // namespace fc2gpx
