#pragma once

#include "host/base/status_dialog_base.h"

class CBaseMarkMgr;

// Shows the state and the count of every device. Closing it stops those that still run, and DoModal returns
// when their runs have ended.
class CDlgMarkMulStatus : public CDialogEx {
public:
    enum { IDC_DEVICES = 101, IDC_STOP_ALL };

    explicit CDlgMarkMulStatus(CDlgRTSBase* listener);

    bool WasStopAllPressed() const { return m_stopAllPressed; }

protected:
    bool OnInitDialog() override;
    void OnTimer(UINT id) override;
    void OnOK() override;
    void OnCancel() override;

private:
    using Row = std::vector<CString>;

    void Refresh();

    CDlgRTSBase* const m_listener;
    CBaseMarkMgr& m_markMgr;
    const CListCtrl m_list{*this, IDC_DEVICES};
    std::vector<Row> m_shown;
    bool m_stopAllPressed = false;
    bool m_closing = false;
};
