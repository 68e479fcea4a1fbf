#pragma once

#include <functional>
#include <optional>
#include <type_traits>

// Only the UI thread touches a widget. Other threads hand their calls over through one queue.
namespace Ui {

bool IsCurrentThread();

// Queues the work and returns at once.
void Post(std::function<void()> work);

// Runs the work on the UI thread and waits for it; on that thread itself it is a plain call.
void Run(const std::function<void()>& work);

template <class Work>
auto Call(Work work)
{
    if constexpr (std::is_void_v<decltype(work())>) {
        Run(work);
    } else {
        std::optional<decltype(work())> result;
        Run([&] { result.emplace(work()); });
        return std::move(*result);
    }
}

// Returns once `done` holds. Meanwhile the UI thread goes on serving the queue and the windows, so the
// worker that it waits for may still send messages and show boxes, and a stop button still works.
// The price: any handler can run before this returns.
void WaitUntil(const std::function<bool()>& done);

}  // namespace Ui
