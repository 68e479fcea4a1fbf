#include "rotary/characters/dialog.h"

CCharacterDialog::CCharacterDialog(const ModeTraits& traits, CWnd* parent, std::atomic<float>& totalPulse,
                                   UINT message)
    : CSingleAxisDialog(traits, parent), m_totalPulse(totalPulse)
{
    MapMessage(message, [this](WPARAM, LPARAM pulses) { OnMSGTotalPulseNum(pulses); });
}

bool CCharacterDialog::OnInitDialog()
{
    CSingleAxisDialog::OnInitDialog();
    ShowHomeButton();
    return true;
}

bool CCharacterDialog::ValidationBeforeMark()
{
    return CSingleAxisDialog::ValidationBeforeMark() && UpdateData(false);
}

bool CCharacterDialog::MayMark()
{
    return CheckEnableCard() && TakeActiveDoc() && RequireAssociation() && RequireDeviceReady() &&
           ValidationBeforeMark() && !ArmInputPort();
}

// The next input starts the laser again, and the operator must see that rather than "finished".
void CCharacterDialog::OnRunEnded(const RunEnd& end)
{
    if (!end.byOperator && end.state.nState != MARK_FAILED && m_run.InportMark && IsWatchingInputs())
        SetStatus(L"IDC_WAITFOR_TRIGGER");
}

bool CCharacterDialog::RequireDirection(int axisDir)
{
    return axisDir == ALONG_X || axisDir == ALONG_Y || Refuse(L"IDS_DIRECTION_NOT_CHOSEN", kTip);
}

bool CCharacterDialog::ClearCount()
{
    if (!CheckEnableCard())
        return false;
    Manager().ClearMarkCount(m_strDevNo);
    ShowCount(0);
    return true;
}
