#pragma once

#include "host/base/frame.h"
#include "host/machine/machine.h"

#include <functional>

// The whole stand-in host on one home folder, for the programs and the tests; the module never sees it.
// There is one at a time, made and destroyed on the UI thread.
class StandInHost {
public:
    StandInHost(const CString& home, Pace pace, MachineObserver* observer);
    ~StandInHost();

    CBaseFrame& Frame();
    CDocTemplate& DocTemplate();
    Device* FindDevice(const CString& devNo);
    bool IsBusy() const;  // a run or a move is under way on some device; from any thread

    // Opens a drawing, makes it active and gives it to device 1. Null, with a message that names the
    // file, when it does not load.
    CBaseDoc* Open(const CString& path, CString& error);
    void Activate(CBaseDoc* doc);
    bool MoveActiveDocTo(const CString& devNo);

    // Called on the UI thread whenever what a view shows may have changed.
    void SetRedrawHandler(std::function<void()> handler);
};
