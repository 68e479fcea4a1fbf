#pragma once

#include "host/base/document.h"
#include "host/base/para_mgr.h"
#include "host/mark/mark_mgr.h"

class CDlgMarkMcd;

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
};
