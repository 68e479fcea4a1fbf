#include "rotary/text/dialog.h"

#include "rotary/text/marker.h"

namespace {

using enum CDlgRotTextMark::Control;
using enum CDlgRotTextMark::SharedControl;

const ModeTraits kTraits{
    .templateId = 186,
    .modeId = MODE_ROT_TEXT,
    .section = L"ROT_TEXTMARK",
    .markButton = kMark,
    .redLightButton = kRedLight,
    .stopButton = kStop,
    .homeButton = kHome,
    .settingControls = {kTotalCount, kContinuous, kSelectedOnly, kPortCheck, kPortList, kDiameter, kAxisParam,
                        kHome, kAxis, kAxisDir, kAutoZero, kExit, kJogLeft, kJogRight, kTurnBack},
    .pollTimer = 502,
    .followsStateCode = true,
    .stopInputsNeedPortCheck = false,
};

}  // namespace

std::atomic<float> CDlgRotTextMark::m_fTotalPulse = 0;

CDlgRotTextMark::CDlgRotTextMark(CWnd* parent) : CCharacterDialog(kTraits, parent)
{
    MapClick(kJogLeft, [this] { OnBnClickedButTextLeft(); });
    MapClick(kJogRight, [this] { OnBnClickedButTextRight(); });
    MapMessage(WM_MSG_TOTAL_PULSE_NUM,
               [](WPARAM, LPARAM pulses) { m_fTotalPulse = static_cast<float>(pulses); });
}

SettingsTable CDlgRotTextMark::Settings()
{
    const SettingsTable own = {
        {L"RedlightEndAutoZero", m_ctl.bRedlightEndAutoZero, 0},
        {L"StepLen", m_ctl.StepLen, 5},
        {L"DIAMETER", m_ctl.DIAMETER, 20},
        {L"FOCUS", m_ctl.FOCUS, 30},
    };
    return m_run.Keys() + AxisKeys(m_ctl) + own;
}

void CDlgRotTextMark::DoDataExchange(CDataExchange* dx)
{
    ExchangeShared(dx, kTotalCount, m_ctl);
    DDX_Check(dx, kTurnBack, m_ctl.bRedlightEndAutoZero);
    DDX_Text(dx, kDiameter, m_ctl.DIAMETER);
    DDX_Text(dx, kJogAngle, m_nJogAngle);
}

bool CDlgRotTextMark::CheckValues()
{
    return RequireAxis(Card(), m_ctl.AxisId, AxisUse::Turning) &&
           RequirePositive(m_ctl.DIAMETER, L"IDC_BUTTON_AXIS_DIA");
}

void CDlgRotTextMark::StartMark()
{
    if (MayMark())
        StartRun<CRotTextMarker>(RecordFor(Activity::Marking, m_ctl));
}

void CDlgRotTextMark::StartRedLight()
{
    if (CheckEnableCard() && RequireAssociation() && ValidationBeforeMark()) {
        SaveInitData();
        StartRun<CRotTextMarker>(RecordFor(Activity::RedLight, m_ctl));
    }
}

void CDlgRotTextMark::OnRunEnded(const RunEnd& end)
{
    CCharacterDialog::OnRunEnded(end);
    if (m_ctl.bRedlightEndAutoZero)
        TurnBackAfterRedLight(end, {{m_strDevNo, m_ctl.AxisId}});
}

void CDlgRotTextMark::OnBnClickedButtonReset()
{
    if (ClearCount())
        UpdateData(true);
}
