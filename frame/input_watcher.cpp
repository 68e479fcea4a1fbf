#include "frame/input_watcher.h"

#include "frame/messages.h"
#include "host/base/lang.h"
#include "platform/prompts.h"

#include <bit>
#include <utility>

namespace {

constexpr int kAllInputs = 0xFF;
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

struct Reading {
    int levels = kAllInputs;
    int changed = kAllInputs;  // the inputs whose level differs from the last reading of that device
    // 0xFF is also what a card that has given no reading returns: the start input waits for a real one,
    // while a stop input takes it at its level, so that it fails safe.
    bool IsGiven() const { return levels != kAllInputs; }
};

constexpr int kNoLastReading = -1;

Reading ReadInputs(CBaseFrame& frame, const InputWatcher::Device& device, std::map<CString, int>& lastLevels)
{
    const int levels = frame.m_pMarkMgr->GetInPortState(device.devNo, false) & kAllInputs;
    const int last =
        std::exchange(lastLevels.try_emplace(device.devNo, kNoLastReading).first->second, levels);
    return Reading{levels, last == kNoLastReading ? kAllInputs : last ^ levels};
}

}  // namespace

// As an emergency stop: the move under way is cut short, and the run turns nothing back nor homes on its way
// out, since the input that stopped it may still be held.
void StopByInput(CBaseFrame& frame, const std::vector<CString>& devices)
{
    frame.SetStopMark(true);
    for (const CString& devNo : devices) {
        frame.m_pMarkMgr->EmergenyStop(devNo);
        frame.m_pMarkMgr->SetStopMarkIoOutput(devNo);
    }
}

CString StopInputText(const tagQrdPar& card, int input)
{
    const CString text = card.StopText(input);
    return text.empty() ? Format(Tr(L"IDS_STOP_INPUT_ACTIVE"), input) : text;
}

int HeldStopInput(CBaseFrame& frame, const CString& devNo, const tagQrdPar& card)
{
    const int input =
        ActiveStopInput(card.ports, frame.m_pMarkMgr->GetInPortState(devNo, false) & kAllInputs);
    return IsPort(input) ? input : -1;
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

void InputWatcher::ForgetLevels()
{
    const std::lock_guard lock(m_mutex);
    m_forgetLevels = true;
}

bool InputWatcher::HasStopped(int run)
{
    const std::lock_guard lock(m_mutex);
    return run != 0 && m_lastRunStopped == run;
}

std::optional<InputWatcher::Orders> InputWatcher::NextOrders(int waitMs, LastLevels& lastLevels,
                                                             std::stop_token stop)
{
    std::unique_lock lock(m_mutex);
    m_wakeUp.wait_for(lock, stop, std::chrono::milliseconds(std::max(waitMs, 1)), [] { return false; });
    if (stop.stop_requested())
        return std::nullopt;
    if (std::exchange(m_forgetLevels, false))
        lastLevels.clear();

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
    while (const auto orders = NextOrders(waitMs, lastLevels, stop)) {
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
    // In pulse mode the start input acts on a change of its own level only, not on that of another input.
    const Reading reading = ReadInputs(frame, orders.own, lastLevels);
    if (!reading.IsGiven())
        return;
    if (orders.own.card.ports.STARTSIGNALPULSEMODE &&
        !(IsPort(orders.startInput) && (reading.changed >> orders.startInput & 1)))
        return;
    if (!IsStartActive(orders, reading.levels)) {
        m_holdUntilReleased = false;
    } else if (!m_holdUntilReleased) {
        m_pressUnderWay = true;
        PostMessageW(dialog, WM_START_INPUT_FIRED);
    }
}

// Every device of the run is read each round, whichever of them the operator stands at. The first active
// stop input stops them all under its own text. A stop input acts on its level, in pulse mode too: one that
// was already held when the run began must stop it as well.
void InputWatcher::WatchStopInputs(CBaseFrame& frame, const Orders& orders, LastLevels& lastLevels)
{
    std::optional<CString> text;
    for (const Device& device : orders.guarded) {
        const int input = ActiveStopInput(device.card.ports, ReadInputs(frame, device, lastLevels).levels);
        if (IsPort(input) && !text)
            text = StopInputText(device.card, input);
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
