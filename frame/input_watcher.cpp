#include "frame/input_watcher.h"

#include "frame/messages.h"
#include "host/base/lang.h"
#include "platform/prompts.h"

#include <bit>
#include <utility>

namespace {

constexpr int kAllInputs = 0xFF;  // as a reading, it means that the card has given none
constexpr int kFirstWaitMs = 100;
constexpr int kPausedWaitMs = 20;

// Any value but 0 in the card makes the input act on its low level; compared as it stands, a 2 would make it
// act on both.
bool IsStartActive(const InputWatcher::Orders& orders, int levels)
{
    const bool actsOnLow = orders.card.ports.MarkInPortLowValid != 0;
    return IsPort(orders.startInput) && (levels >> orders.startInput & 1) != actsOnLow;
}

// The lowest active stop input, or something that is no port.
int ActiveStopInput(const tagQrdPorts& ports, int levels)
{
    return std::countr_zero(static_cast<unsigned>((levels & ports.STOPIOHIGH) | (~levels & ports.STOPIOLOW)));
}

void StopByInput(CBaseFrame& frame, const InputWatcher::Orders& orders, int input)
{
    frame.SetStopMark(true);
    frame.m_pMarkMgr->StopMark(orders.devNo, 1);
    frame.m_pMarkMgr->SetStopMarkIoOutput(orders.devNo);
    MessageBoxW(orders.card.StopText(input), Tr(L"IDS_STOP_MARK"), MB_ICONERROR);
}

}  // namespace

int GetIOUsed(int port)
{
    return IsPort(port) ? kAllInputs - (1 << port) : kAllInputs;
}

int FreeInputMask(const tagQrdPorts& ports)
{
    return ~ports.STOPIOHIGH & ~ports.STOPIOLOW & GetIOUsed(ports.DOORINPORT) & GetIOUsed(ports.ROTINPORT);
}

void InputWatcher::Start(CBaseFrame& frame, HWND dialog)
{
    m_worker.Start([this, &frame, dialog](std::stop_token stop) { Watch(frame, dialog, stop); });
}

void InputWatcher::Stop()
{
    m_worker.RequestStop();
    m_worker.Wait();
}

void InputWatcher::SetOrders(Orders orders)
{
    const std::lock_guard lock(m_mutex);
    m_orders = std::move(orders);
}

std::optional<InputWatcher::Orders> InputWatcher::NextOrders(int waitMs, std::stop_token stop)
{
    std::unique_lock lock(m_mutex);
    m_wakeUp.wait_for(lock, stop, std::chrono::milliseconds(std::max(waitMs, 1)), [] { return false; });
    if (stop.stop_requested())
        return std::nullopt;

    // While a press is on its way nothing is read, so a stop edge keeps for the run that it starts.
    Orders orders = m_orders;
    if (m_pressUnderWay && orders.runToGuard == 0)
        orders.devNo.clear();
    return orders;
}

void InputWatcher::Watch(CBaseFrame& frame, HWND dialog, std::stop_token stop)
{
    int waitMs = kFirstWaitMs;
    int lastLevels = kAllInputs;
    int lastRunStopped = 0;
    while (const auto orders = NextOrders(waitMs, stop)) {
        waitMs = orders->devNo.empty() ? kPausedWaitMs : orders->periodMs;
        if (orders->devNo.empty())
            continue;

        const tagQrdPorts& ports = orders->card.ports;
        const int levels = frame.m_pMarkMgr->GetInPortState(orders->devNo, false) & kAllInputs;
        const bool changed = std::exchange(lastLevels, levels) != levels;
        if (levels == kAllInputs || (ports.STARTSIGNALPULSEMODE && !changed))
            continue;

        if (orders->runToGuard != 0) {
            const int input = ActiveStopInput(ports, levels);
            if (IsPort(input) && std::exchange(lastRunStopped, orders->runToGuard) != orders->runToGuard)
                StopByInput(frame, *orders, input);
        } else if (!IsStartActive(*orders, levels)) {
            m_holdUntilReleased = false;
        } else if (!m_holdUntilReleased) {
            m_pressUnderWay = true;
            PostMessageW(dialog, WM_START_INPUT_FIRED);
        }
    }
}
