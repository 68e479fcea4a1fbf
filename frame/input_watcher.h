#pragma once

#include "frame/worker.h"
#include "host/base/frame.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

// What a stop input does to the devices of a run, besides its box.
void StopByInput(CBaseFrame& frame, const std::vector<CString>& devices);
// What the operator is told of an active stop input: the card's text for it, or which input it is.
CString StopInputText(const tagQrdPar& card, int input);
// The lowest stop input of the card that the device holds active now, or -1. A reading of all eight inputs
// high counts at its level here, as it does for the watcher.
int HeldStopInput(CBaseFrame& frame, const CString& devNo, const tagQrdPar& card);

// Polls inputs on a thread of its own. The start input of the dialog's device posts WM_START_INPUT_FIRED to
// the dialog. A stop input of any device of the run under way stops every device of that run from here,
// whatever the UI thread is doing.
class InputWatcher {
public:
    // Each device's inputs act by its own card.
    struct Device {
        CString devNo;
        tagQrdPar card;
    };

    // All that the thread knows of the dialog, handed over whole.
    struct Orders {
        bool paused = true;           // read nothing
        Device own;                   // the dialog's device, whose start input starts a run
        int startInput = -1;          // -1: none acts
        int runToGuard = 0;           // the serial number of the run that the stop inputs end; 0: none
        std::vector<Device> guarded;  // every device that run marks on
        int periodMs = 0;
    };

    void Start(CBaseFrame& frame, HWND dialog);
    void Stop();
    bool IsStarted() const { return m_worker.IsStarted(); }

    void SetOrders(Orders orders);
    // The next reading counts as a change on every input, as the first reading of a new thread does.
    void ForgetLevels();

    // No second press is posted until the dialog has dealt with the first. One that started nothing (a check
    // refused it) is not posted again until the input has been released.
    bool IsPressUnderWay() const { return m_pressUnderWay; }
    void PressHandled(bool refused = false)
    {
        m_holdUntilReleased = refused;
        m_pressUnderWay = false;
    }

    // True once a stop input has ended this run. The thread stops the devices that the run had when it acted;
    // one that joins the run at that moment is for the dialog to stop.
    bool HasStopped(int run);

private:
    using LastLevels = std::map<CString, int>;  // by device

    void Watch(CBaseFrame& frame, HWND dialog, std::stop_token stop);
    std::optional<Orders> NextOrders(int waitMs, LastLevels& lastLevels, std::stop_token stop);
    void WatchStartInput(CBaseFrame& frame, HWND dialog, const Orders& orders, LastLevels& lastLevels);
    void WatchStopInputs(CBaseFrame& frame, const Orders& orders, LastLevels& lastLevels);
    std::vector<CString> TakeRunToStop(int run);

    std::mutex m_mutex;
    std::condition_variable_any m_wakeUp;
    Orders m_orders;
    int m_lastRunStopped = 0;  // each run is stopped by an input once, however long the input is held
    bool m_forgetLevels = false;
    std::atomic<bool> m_pressUnderWay = false;
    std::atomic<bool> m_holdUntilReleased = false;
    Worker m_worker;
};
