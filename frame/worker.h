#pragma once

#include "platform/ui_thread.h"

#include <atomic>
#include <thread>

// A dialog's thread. The UI thread waits for it without going deaf, so it may send messages and show boxes
// to the last.
class Worker {
public:
    ~Worker()
    {
        RequestStop();
        Wait();
    }

    void Start(std::function<void(std::stop_token)> work)
    {
        Wait();
        m_done = false;
        m_thread = std::jthread([this, work = std::move(work)](std::stop_token stop) {
            work(stop);
            m_done = true;
        });
    }

    bool IsStarted() const { return m_thread.joinable(); }
    void RequestStop() { m_thread.request_stop(); }

    void Wait()
    {
        Ui::WaitUntil([this] { return m_done.load(); });
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::atomic<bool> m_done = true;
    std::jthread m_thread;
};
