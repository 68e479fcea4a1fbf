/*
 * Polls the mark manager every 50 ms, passes the state of each device that has run to the
 * listener, and keeps a table of states and counts. Refresh does both, first as the dialog opens
 * and then on the timer. Both ways of closing end in OnOK, which stops the devices and waits for
 * them before it ends the dialog.
 */
#include "host/panes/mul_status_dialog.h"

#include "host/base/frame.h"
#include "host/base/lang.h"
#include "platform/ui_thread.h"

#include <utility>

namespace {

constexpr int IDD_DEVICE_STATUS = 9002;
constexpr UINT kPollTimer = 1, kPollMs = 50;

const wchar_t* StateKey(int state)
{
    switch (state) {
    case MARK_INVALID: return L"IDS_MULSTATUS_IDLE";
    case MARK_FINISHED: return L"IDS_MULSTATUS_FINISHED";
    case MARK_CANCELLED: return L"IDS_MULSTATUS_STOPPED";
    case MARK_FAILED: return L"IDS_MULSTATUS_FAILED";
    default: return L"IDS_MULSTATUS_RUNNING";
    }
}

}  // namespace

CDlgMarkMulStatus::CDlgMarkMulStatus(CDlgRTSBase* listener)
    : CDialogEx(IDD_DEVICE_STATUS, listener), m_listener(listener),
      m_markMgr(*static_cast<CBaseFrame*>(AfxGetMainWnd())->m_pMarkMgr)
{
    // Stopping everything does not close the dialog, which goes on showing the devices.
    MapClick(IDC_STOP_ALL, [this] {
        m_stopAllPressed = true;
        m_markMgr.EmergenyStop({});
    });
}

bool CDlgMarkMulStatus::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    TranslateCaptions(Tr);
    m_list.AddColumn(Tr(L"IDS_MULSTATUS_DEVICE"), 100);
    m_list.AddColumn(Tr(L"IDS_MULSTATUS_STATE"), 170);
    m_list.AddColumn(Tr(L"IDS_MULSTATUS_COUNT"), 100);
    Refresh();
    SetTimer(kPollTimer, kPollMs);
    return true;
}

void CDlgMarkMulStatus::OnTimer(UINT)
{
    Refresh();
}

void CDlgMarkMulStatus::OnOK()
{
    // A second close while the wait below is under way returns here, so the dialog is ended once.
    if (std::exchange(m_closing, true))
        return;
    m_markMgr.StopMark({}, 1);
    Ui::WaitUntil([this] { return !m_markMgr.IsMarking({}); });
    KillTimer(kPollTimer);
    EndDialog(IDOK);
}

void CDlgMarkMulStatus::OnCancel()
{
    OnOK();
}

void CDlgMarkMulStatus::Refresh()
{
    std::vector<Row> rows;
    for (const auto& [devNo] : m_markMgr.GetAllDevices(1, 1)) {
        tagMarkerState state;
        // A device that has never run is shown as idle, and the listener is not called for it.
        if (!m_markMgr.GetMarkState(devNo, state))
            state.nState = MARK_INVALID;
        else if (m_listener)
            m_listener->UpdateStatus(devNo, state);
        rows.push_back({devNo, Tr(StateKey(state.nState)), Format(L"%d", m_markMgr.GetMarkCount(devNo))});
    }
    // Rebuilding only on a change spares the list being emptied and filled twenty times a second.
    if (rows == m_shown)
        return;
    m_shown = std::move(rows);
    m_list.DeleteAllItems();
    for (const Row& row : m_shown)
        m_list.InsertItem(m_list.GetItemCount(), row);
}
