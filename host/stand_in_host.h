#pragma once

#include "host/base/frame.h"
#include "host/machine/machine.h"
#include "platform/resources.h"

#include <functional>

// The whole stand-in host on one home folder, for the programs and the tests; the module never sees it.
// There is one at a time, made and destroyed on the UI thread.
class StandInHost {
public:
    // Unless the pace is real time, Sleep is skipped for as long as the host lives. The observer may be null.
    StandInHost(const CString& home, Pace pace, MachineObserver* observer);
    ~StandInHost();

    // What was wrong with the card file, for the program to show; empty when it was sound or missing.
    const CString& CardFileComplaint() const { return m_cardFileComplaint; }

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

private:
    CString m_cardFileComplaint;
    AFX_EXTENSION_MODULE m_setpane, m_runpane;
    CParaMgr m_paraMgr;
    std::unique_ptr<CBaseMarkMgr> m_markMgr;
    CBaseFrame m_frame;
    CDocTemplate m_docTemplate{m_frame};
};
