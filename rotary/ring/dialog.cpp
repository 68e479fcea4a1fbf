#include "rotary/ring/dialog.h"

#include "host/panes/axis_dialog.h"
#include "rotary/ring/geometry.h"
#include "rotary/ring/marker.h"
#include "rotary/ring/navigator.h"
#include "rotary/ring/red_items.h"

namespace {

using enum CDlgRotRingMark::Control;
using enum CDlgRotRingMark::SharedControl;

const ModeTraits kTraits{
    .templateId = 351,
    .modeId = MODE_RING,
    .section = L"ROT_RINGMARK",
    .markButton = kMark,
    .redLightButton = kRedLight,
    .stopButton = kStop,
    .homeButton = kHome,
    .elapsedFields = {kRunTime, kTotalTime},
    .settingControls = {kTotalCount, kContinuous, kSelectedOnly, kPortList, kJogStep, kDiameter,
                        kAxisParam,  kThickness,  kAxisLength,   kAngle,    kInner,   kAutoZero,
                        kJogUp,      kJogLeft,    kJogDown,      kJogRight, kSpare1,  kSpare2,
                        kSpare3,     kHome,       kStop,         kExit,     kRefresh, kAxisDir},
    .pollTimer = 509,
    .followsStateCode = true,
};

}  // namespace

std::atomic<float> CDlgRotRingMark::m_fTotalPulse = 0;

CDlgRotRingMark::CDlgRotRingMark(CWnd* parent)
    : CCharacterDialog(kTraits, parent, m_fTotalPulse, WM_MSG_RING_TOTAL_PULSE_NUM)
{
    MapClick(kRedLight, [this] { OnRedLightPressed(); });
    MapClick(kJogLeft, [this] { OnBnClickedBtnLeft(); });
    MapClick(kJogRight, [this] { OnBnClickedBtnRight(); });
    MapClick(kRefresh, [this] { OnBnClickedBtnRefresh(); });
    MapClick(kReversedOrder, [this] { OnBnClickedChkEnable(); });
    MapControl(kAxis, CBN_SELCHANGE, [this] { ShowOrderOfAxis(); });

    MapMessage(WM_CUSTOM_REDLIGHT, [this](WPARAM, LPARAM) { OnRedLightPressed(); });
    MapMessage(WM_MSG_REDLIGHT_MARK_ORDER,
               [this](WPARAM command, LPARAM index) { OnMSGRedLightMarkOrder(command, index); });
    MapMessage(WM_MSG_CURRENT_COORDINATE, [this](WPARAM, LPARAM at) { OnMSGTurrentCoordinate(at); });
}

SettingsTable CDlgRotRingMark::Settings()
{
    return m_run.Keys(1) + AxisKeys(m_ctl) + m_ctl.DimensionKeys() +
           SettingsTable{Setting::IntAsFloat(L"RingInner", m_bRingInner, 0)};
}

bool CDlgRotRingMark::OnInitDialog()
{
    CCharacterDialog::OnInitDialog();
    ShowNumber(kCoordinate, 0);
    ShowNumber(kSecondCoordinate, 0);
    ShowOrderOfAxis();
    return true;
}

void CDlgRotRingMark::DoDataExchange(CDataExchange* dx)
{
    ExchangeShared(dx, kTotalCount, m_ctl);
    DDX_Text(dx, kDiameter, m_ctl.DIAMETER);
    DDX_Text(dx, kThickness, m_ctl.RingThick);
    DDX_Text(dx, kAxisLength, m_ctl.RingAxisLen);
    DDX_Text(dx, kAngle, m_ctl.RingAngle);
    DDX_Check(dx, kInner, m_bRingInner);
    DDX_Text(dx, kJogStep, m_fJogStep);
    for (int id : {kSpare1, kSpare2, kSpare3})
        DDX_Text(dx, id, m_spares[id - kSpare1]);
}

void CDlgRotRingMark::ShowNumber(int id, float value)
{
    CDataExchange toControl(*this, false);
    DDX_Text(&toControl, id, value);
}

bool CDlgRotRingMark::CheckValues()
{
    return RequireAxis(Card(), m_ctl.AxisId, AxisUse::Turning) && RequireDirection(m_ctl.AxisDir) &&
           RequirePositive(m_ctl.DIAMETER, L"IDC_STATIC_RING_DIA") &&
           RequireFinite(LaserOffset(m_ctl, m_bRingInner), L"IDS_RING_LASER_OFFSET");
}

bool CDlgRotRingMark::ValidationBeforeMark()
{
    return CCharacterDialog::ValidationBeforeMark() &&
           RequireCountableTurns(Card().axes[m_ctl.AxisId], m_ctl.DIAMETER, L"IDC_STATIC_RING_DIA");
}

void CDlgRotRingMark::StartMark()
{
    if (MayMark()) {
        PrepareCard();
        StartRun<CRotRingMarker>(RecordFor(Activity::Marking, m_ctl));
    }
}

// Here the button only starts the red light; the navigator ends it.
void CDlgRotRingMark::OnRedLightPressed()
{
    if (!IsRunning())
        OnBnClickedButtonRedlight();
}

void CDlgRotRingMark::StartRedLight()
{
    if (!CheckEnableCard() || !RequireAssociation(L"IDC_DOC_ASSOCIATE_DEVICE", kWarning) ||
        !ValidationBeforeMark())
        return;
    const tagDocShape& doc = m_devDocs.front().docs.front();
    CDlgRedLight navigator;
    navigator.m_nCount = CountRedLightItems(doc.shapes);
    if (navigator.m_nCount == 0) {
        Refuse(L"IDS_NOENTITY_SELECT");
        return;
    }
    SaveInitData();
    PrepareCard();

    RingMarkCtlData record = RecordFor(Activity::RedLight, m_ctl);
    record.nRedLightCmd = RED_NEXT;
    record.pRedDocId = doc.docId.c_str();
    record.nRedLightCount = navigator.m_nCount;
    m_redLight = StartRun<CRotRingMarker>(record);
    if (IsRunning() && navigator.DoModal() == IDOK)
        ShowRunState(Activity::RedLight, 0);  // the light goes on, until the mark or stop button is pressed
}

void CDlgRotRingMark::UpdateRedLightStateUI(int running)
{
    SetStatus(running ? m_traits.redLightStatus : m_traits.idleStatus);
}

void CDlgRotRingMark::OnMSGRedLightMarkOrder(WPARAM command, LPARAM index)
{
    // The stop comes first, or it would cut short the turn back that the command sets off.
    const bool cancels = command == RED_CANCEL && IsRunning();
    if (cancels)
        StopRun();
    if (!m_redLight)
        return;
    m_redLight->nRedLightCmd = static_cast<int>(command);
    if (!cancels)
        m_redLight->nRedLightIndex = static_cast<int>(index);
}

void CDlgRotRingMark::OnMSGTurrentCoordinate(LPARAM coordinate)
{
    ShowNumber(kCoordinate, static_cast<float>(coordinate) / kCoordinateUnitsPerMm);
}

void CDlgRotRingMark::OnRunEnded(const RunEnd& end)
{
    CCharacterDialog::OnRunEnded(end);
    if (end.byOperator)
        ResetLaserOffset();
}

void CDlgRotRingMark::Jog(TurnFlag flag)
{
    if (!MayMoveAxis() || !RequirePositive(m_ctl.DIAMETER, L"IDC_STATIC_RING_DIA"))
        return;
    const double pulses = JogPulses(m_ctl, ChosenRow()->EAX_PPR, m_fJogStep);
    if (!RequireFinite(pulses, L"IDC_STATIC_RING_STEP"))
        return;
    ThreadMoveAxis(pulses, flag, [this](bool) {
        Manager().StopMark(L"", 0);
        m_pMainFrame->SetStopMark(true);
    });
}

void CDlgRotRingMark::ChangeAxisParameters()
{
    UpdateData(true);
    ResetLaserOffset();  // or the host would store the shifted field
    RunAxisDialog([this](CDlgAxisCfg& dialog) {
        dialog.GetPartEditGayDialog(true);
        dialog.SyncInnerToChkRevDialog(m_ctl.AxisId, m_bRingInner, true);
    });
    ShowHomeButton();
    ShowOrderOfAxis();
    if (const tagAxisRow* row = ChosenRow())
        GetDlgItem(kInner).SetCheck(row->EAX_REVROT);
}

void CDlgRotRingMark::OnBnClickedButtonReset()
{
    if (ClearCount())
        ShowElapsed(m_traits.idleElapsed);
}
