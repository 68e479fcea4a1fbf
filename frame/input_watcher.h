#pragma once

#include "frame/worker.h"
#include "host/base/frame.h"

#include <condition_variable>
#include <mutex>

// The mask of all inputs but this one.
int GetIOUsed(int port);
// The inputs that may start a run: not the stop inputs, the door or the rotary input.
int FreeInputMask(const tagQrdPorts& ports);

// Polls a device's inputs on a thread of its own. A start input posts WM_START_INPUT_FIRED to the dialog;
// a stop input stops the run from here, whatever the UI thread is doing.
class InputWatcher {
public:
    // All that the thread knows of the dialog, handed over whole.
    struct Orders {
        CString devNo;  // empty: read nothing
        tagQrdPar card;
        int startInput = -1;  // -1: none acts
        int runToGuard = 0;   // the serial number of the run that the stop inputs end; 0: none
        int periodMs = 0;
    };

    void Start(CBaseFrame& frame, HWND dialog);
    void Stop();
    bool IsStarted() const { return m_worker.IsStarted(); }

    void SetOrders(Orders orders);

    // No second press is posted until the dialog has dealt with the first. One that started nothing (a check
    // refused it) is not posted again until the input has been released.
    bool IsPressUnderWay() const { return m_pressUnderWay; }
    void PressHandled(bool refused = false)
    {
        m_holdUntilReleased = refused;
        m_pressUnderWay = false;
    }

private:
    void Watch(CBaseFrame& frame, HWND dialog, std::stop_token stop);
    std::optional<Orders> NextOrders(int waitMs, std::stop_token stop);

    std::mutex m_mutex;
    std::condition_variable_any m_wakeUp;
    Orders m_orders;
    std::atomic<bool> m_pressUnderWay = false;
    std::atomic<bool> m_holdUntilReleased = false;
    Worker m_worker;
};
