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
    const bool actsOnLow = orders.own.card.ports.MarkInPortLowValid != 0;
    return IsPort(orders.startInput) && (levels >> orders.startInput & 1) != actsOnLow;
}

// The lowest active stop input, or something that is no port.
int ActiveStopInput(const tagQrdPorts& ports, int levels)
{
    return std::countr_zero(static_cast<unsigned>((levels & ports.STOPIOHIGH) | (~levels & ports.STOPIOLOW)));
}

// The levels of a device's inputs, unless the card has given none or, in pulse mode, they are the levels of
// the last reading.
std::optional<int> ReadInputs(CBaseFrame& frame, const InputWatcher::Device& device,
                              std::map<CString, int>& lastLevels)
{
    const int levels = frame.m_pMarkMgr->GetInPortState(device.devNo, false) & kAllInputs;
    int& last = lastLevels.try_emplace(device.devNo, kAllInputs).first->second;
    const bool changed = std::exchange(last, levels) != levels;
    if (levels == kAllInputs || (device.card.ports.STARTSIGNALPULSEMODE && !changed))
        return std::nullopt;
    return levels;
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

void StopByInput(CBaseFrame& frame, const std::vector<CString>& devices)
{
    frame.SetStopMark(true);
    for (const CString& devNo : devices) {
        frame.m_pMarkMgr->StopMark(devNo, 1);
        frame.m_pMarkMgr->SetStopMarkIoOutput(devNo);
    }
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

bool InputWatcher::HasStopped(int run)
{
    const std::lock_guard lock(m_mutex);
    return run != 0 && m_lastRunStopped == run;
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
        orders.paused = true;
    return orders;
}

void InputWatcher::Watch(CBaseFrame& frame, HWND dialog, std::stop_token stop)
{
    int waitMs = kFirstWaitMs;
    LastLevels lastLevels;
    while (const auto orders = NextOrders(waitMs, stop)) {
        waitMs = orders->paused ? kPausedWaitMs : orders->periodMs;
        if (orders->paused)
            continue;
        if (orders->runToGuard != 0)
            WatchStopInputs(frame, *orders, lastLevels);
        else
            WatchStartInput(frame, dialog, *orders, lastLevels);
    }
}

void InputWatcher::WatchStartInput(CBaseFrame& frame, HWND dialog, const Orders& orders,
                                   LastLevels& lastLevels)
{
    const std::optional<int> levels = ReadInputs(frame, orders.own, lastLevels);
    if (!levels)
        return;
    if (!IsStartActive(orders, *levels)) {
        m_holdUntilReleased = false;
    } else if (!m_holdUntilReleased) {
        m_pressUnderWay = true;
        PostMessageW(dialog, WM_START_INPUT_FIRED);
    }
}

// Every device of the run is read each round, whichever of them the operator stands at. The first active
// stop input stops them all under its own text.
void InputWatcher::WatchStopInputs(CBaseFrame& frame, const Orders& orders, LastLevels& lastLevels)
{
    std::optional<CString> text;
    for (const Device& device : orders.guarded) {
        const std::optional<int> levels = ReadInputs(frame, device, lastLevels);
        const int input = levels ? ActiveStopInput(device.card.ports, *levels) : -1;
        if (IsPort(input) && !text)
            text = device.card.StopText(input);
    }
    if (!text)
        return;
    if (const std::vector<CString> devices = TakeRunToStop(orders.runToGuard); !devices.empty()) {
        StopByInput(frame, devices);
        MessageBoxW(*text, Tr(L"IDS_STOP_MARK"), MB_ICONERROR);
    }
}

// The devices as the dialog has them now, not as at the reading: one may have joined the run meanwhile.
std::vector<CString> InputWatcher::TakeRunToStop(int run)
{
    const std::lock_guard lock(m_mutex);
    if (m_orders.runToGuard != run || std::exchange(m_lastRunStopped, run) == run)
        return {};
    std::vector<CString> devices;
    for (const Device& device : m_orders.guarded)
        devices.push_back(device.devNo);
    return devices;
}
