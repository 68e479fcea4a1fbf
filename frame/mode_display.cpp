#include "frame/mode_dialog.h"

void CModeDialog::InitUI()
{
    TranslateCaptions(Tr);
    ShowCount(0);
    ShowElapsed(m_traits.idleElapsed);
}

void CModeDialog::ShowRunState(Activity kind, int running)
{
    const bool red = kind == Activity::RedLight;
    SendMessageW(red ? WM_CUSTOM_UPDATE_REDLIGHT_STATE_UI : WM_CUSTOM_UPDATE_MARK_STATE_UI, 0,
                 PointerTo(running));
}

void CModeDialog::UpdateMarkStateUI(int running)
{
    ShowRunButtons(m_traits.markButton, L"DLG_ROT0_BTN_MK", m_traits.redLightButton, m_traits.markingStatus,
                   running);
}

void CModeDialog::UpdateRedLightStateUI(int running)
{
    ShowRunButtons(m_traits.redLightButton, L"DLG_ROT0_BTN_RDLT", m_traits.markButton,
                   m_traits.redLightStatus, running);
}

// The button that started a run is the one that stops it, so it is live even if it was not before.
void CModeDialog::ShowRunButtons(int button, const CString& idleKey, int otherButton,
                                 const CString& statusKey, bool running)
{
    SetCaption(button, running ? L"STOP" : idleKey);
    Enable({button}, true);
    Enable({otherButton}, !running);
    SetCtlEnalble(!running);
    SetStatus(running ? statusKey : m_traits.idleStatus);
}

void CModeDialog::UpdateMoveStateUI(int atRest)
{
    SetCtlEnalble(atRest);
    Enable({m_traits.markButton, m_traits.redLightButton}, atRest);
    Enable({m_traits.stopButton}, true);
}

// Some forms count the stop button among the setting controls. A run never takes it away: whoever stands at
// the machine must be able to stop it at any moment.
void CModeDialog::SetCtlEnalble(int enable)
{
    for (int id : m_traits.settingControls)
        if (enable || id != m_traits.stopButton)
            Enable({id}, enable);
}

void CModeDialog::Enable(const std::vector<int>& ids, bool enable) const
{
    for (int id : ids)
        GetDlgItem(id).EnableWindow(enable && IsAllowed(id));
}

void CModeDialog::Show(const std::vector<int>& ids, bool show) const
{
    for (int id : ids)
        GetDlgItem(id).ShowWindow(show);
}

void CModeDialog::SetCaption(int id, const CString& key) const
{
    GetDlgItem(id).SetWindowText(Tr(key));
}

void CModeDialog::ShowCount(int count)
{
    m_nMarkCount = count;
    GetDlgItem(m_traits.countField).SetWindowText(Format(L"%d", count));
}

void CModeDialog::ShowElapsed(const CString& text)
{
    m_strMarkTime = text;
    for (int id : m_traits.elapsedFields)
        GetDlgItem(id).SetWindowText(text);
}

int CModeDialog::GetIOUsed(int port)
{
    constexpr int kAllInputs = 0xFF;
    return IsPort(port) ? kAllInputs - (1 << port) : kAllInputs;
}

// Neither a stop input, the door input nor the rotary input may start a run.
int CModeDialog::SetIOEnable() const
{
    const tagQrdPorts& ports = Card().ports;
    return ~ports.STOPIOHIGH & ~ports.STOPIOLOW & GetIOUsed(ports.DOORINPORT) & GetIOUsed(ports.ROTINPORT);
}

void CModeDialog::FillPortList()
{
    const CComboBox list(*this, m_traits.portList);
    list.ResetContent();
    for (int port = 0; port < kPortCount; ++port)
        if (SetIOEnable() >> port & 1)
            list.AddString(Format(L"%d", port));
    list.SetCurSel(std::max(list.FindStringExact(Format(L"%d", m_run.InportNo)), 0));
    m_run.InportNo = _wtoi(list.GetWindowText());
}
