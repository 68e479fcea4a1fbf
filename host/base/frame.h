#pragma once

#include "host/base/document.h"
#include "host/base/para_mgr.h"
#include "host/mark/mark_mgr.h"
#include "host/panes/mark_dialog.h"

#include <atomic>

struct DeviceStatusRow {
    bool bConnected = true;
    bool bReady = true;
    CString strMessage;  // why it is not ready
};

// The host's main frame, which is the application's main window. UI thread only, except SetStopMark.
class CBaseFrame : public CWnd {
public:
    static constexpr int kAllDocuments = -1;

    CBaseDoc* GetActiveDoc() const;
    CString GetActiveDocId() const;
    void GetOpenDocs(std::vector<CBaseDoc*>& docs) const;

    // Appends one entry for each device that has shapes to mark in the document of that number, or in any.
    // With `split`, a group of shapes comes as its members.
    void CollectDevDocs(int docNo, std::vector<tagDevDocs>& list, bool selectedOnly, bool split) const;
    // True when a device has several documents: marking the first for ever would never reach the others.
    bool IsContinuousMarkConflict(std::vector<tagDevDocs> list) const;

    // Live records. A name or a document without a card gives the first one.
    int GetQrdParIndexByName(const CString& name) const;
    tagQrdPar* GetQrdParByDocId(const CString& docId) const;
    tagQrdPar* GetActiveDocQrdPar() const;
    void SaveAxisPar(const tagQrdPar& card);  // into the live record of its name, and onto the disk

    std::vector<DeviceStatusRow> GetDeviceRows() const;  // indexed by CBaseMarkMgr::GetDeviceByID
    int GetAssocCount() const;                           // 0 while no document has a device
    CString GetCurDevNo() const;

    void SetStopMark(bool stop);  // only a note for the host's own controls; it stops nothing
    void SetMarkingUiState(bool marking, int lockViews);
    void RefreshAfterMark(int data);
    void OnModeDialogOpen();
    void OnModeDialogClose(int refresh);
    CDlgMarkMcd* GetMarkDlg();

    CBaseMarkMgr* m_pMarkMgr = nullptr;
    CParaMgr* m_pParaMgr = nullptr;
    bool m_bWorkAreaChanged = false;

    // What the modes have told the frame.
    bool IsStopNoted() const { return m_stopNoted; }
    bool IsMarkingUiState() const { return m_marking; }
    bool IsModeDialogOpen() const { return m_modeDialogOpen; }

private:
    friend class CDocTemplate;
    friend class StandInHost;

    void Activate(CBaseDoc* doc);
    void Redraw() const;

    std::vector<std::unique_ptr<CBaseDoc>> m_docs;
    CBaseDoc* m_activeDoc = nullptr;
    CDlgMarkMcd m_markDlg;
    std::function<void()> m_redraw;
    std::atomic<bool> m_stopNoted = false;
    bool m_marking = false;
    bool m_modeDialogOpen = false;
};
