#include "platform/ui_thread.h"

#include "platform/qt/windows.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <sys/eventfd.h>
#include <thread>

namespace {

constexpr std::chrono::milliseconds kWaitStep{1};

// Workers never call into Qt, not even to wake it: they count up a descriptor that the event loop watches.
std::mutex g_mutex;
std::condition_variable g_workDone;
std::deque<std::function<void()>> g_queue;
int g_wakeUp = -1;
thread_local bool t_isUiThread = false;

// One at a time, because the work may open a nested loop, which then serves the rest.
void ServeOne()
{
    eventfd_t one = 0;
    if (eventfd_read(g_wakeUp, &one) != 0)
        return;
    std::unique_lock lock(g_mutex);
    const std::function<void()> work = std::move(g_queue.front());
    g_queue.pop_front();
    lock.unlock();
    work();
}

}  // namespace

void StartUiThread()
{
    t_isUiThread = true;
    g_wakeUp = eventfd(0, EFD_SEMAPHORE | EFD_NONBLOCK | EFD_CLOEXEC);
    auto* notifier = new QSocketNotifier(g_wakeUp, QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, &ServeOne);
}

bool Ui::IsCurrentThread()
{
    return t_isUiThread;
}

void Ui::Post(std::function<void()> work)
{
    const std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(work));
    eventfd_write(g_wakeUp, 1);
}

void Ui::Run(const std::function<void()>& work)
{
    if (IsCurrentThread())
        return work();

    bool done = false;
    Post([&] {
        work();
        const std::lock_guard lock(g_mutex);
        done = true;
        g_workDone.notify_all();
    });
    std::unique_lock lock(g_mutex);
    g_workDone.wait(lock, [&] { return done; });
}

void Ui::WaitUntil(const std::function<bool()>& done)
{
    if (!IsCurrentThread()) {
        while (!done())
            std::this_thread::sleep_for(kWaitStep);
        return;
    }

    const NestedLoop waiting(nullptr);
    QTimer lookAgain;
    lookAgain.start(kWaitStep);
    while (!done())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
