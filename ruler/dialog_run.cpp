/*
 * Carries out the ruler dialog's buttons: marking and red light, stop and count reset, jogging and
 * homing. A start goes through a chain of checks, and the first failure ends it; PrepareRun makes
 * the shapes and steps, and RunRuler hands them to CSupRulerMarker with a control record. Moves of
 * the axis are started apart from this, and m_bJogging tells UpdateMoveStateUI whether a jog or a
 * homing is under way.
 */
#include "common/run_log.h"
#include "ruler/checks.h"
#include "ruler/dialog.h"
#include "ruler/marker.h"

namespace {

constexpr int kStopLogLevel = 2;

}  // namespace

void CDlgSupRuler::StartMark()
{
    const std::vector<DeviceStatusRow> rows = m_pMainFrame->GetDeviceRows();
    const CBaseDoc* doc = m_pMainFrame->GetActiveDoc();  // lends its pens
    // An empty list of rows passes here; RequireDevice asks the manager later. The order of the
    // chain matters: UpdateData brings in the fields before the checks that follow it, and
    // RequireCountableWays measures the shapes that PrepareRun has made.
    if (!rows.empty() && !(rows.front().bConnected && rows.front().bReady))
        Refuse(L"IDS_ERR_DOOROPEN");
    else if (!doc)
        Refuse(L"IDC_OPEN_ONE_DOC");
    else if (RequireDevice() && UpdateData(true) && RequireConditions() && CheckPartsLimit() &&
             PrepareRun(Activity::Marking) && RequireCountableWays() && !StartCheckIOThread())
        RunRuler(Activity::Marking, doc->m_vecPens);
}

void CDlgSupRuler::StartRedLight()
{
    // No document is needed, since the pens come from m_pParaMgr. A ruler without rows is still
    // refused, when PrepareRun finds no shapes.
    if (RequireDevice() && UpdateData(true) && PrepareRun(Activity::RedLight)) {
        AssociateRuler();
        RunRuler(Activity::RedLight, m_pMainFrame->m_pParaMgr->m_vecPens);
    }
}

bool CDlgSupRuler::RequireDevice() const
{
    return !Manager().GetAllDevices(1, 1).empty() || Refuse(L"IDC_NON_AVAILABLE_DEVICE");
}

bool CDlgSupRuler::RequireConditions() const
{
    return !m_ruler.conditions.empty() || Refuse(L"IDS_NOENTITY_SELECT");
}

bool CDlgSupRuler::CheckPartsLimit()
{
    // A TOTALCOUNT below 1 means no limit. With a limit of 5, a count of 4 passes and a count of 5
    // is refused.
    if (m_run.TOTALCOUNT < 1 || m_nMarkCount < m_run.TOTALCOUNT)
        return true;
    Refuse(L"IDC_ACHIEVE_UPPER_LIMIT");
    m_pMainFrame->SetMarkingUiState(false, m_traits.lockViews);
    return false;
}

// Makes the shapes and the steps, and saves the settings that they were made with.
bool CDlgSupRuler::PrepareRun(Activity kind)
{
    // A ring's red light stands still.
    if (kind == Activity::Marking && m_ruler.RULERTYPE == RULER_RING && !RequireRingDiameter(m_ruler))
        return false;
    if (!GenMarkShapes())
        return false;
    // Rows alone do not promise shapes: GenerateShapes skips those whose TICKACCOUNT is 0 or less.
    if (m_vecMarkShapes.empty())
        return Refuse(L"IDS_NOENTITY_SELECT");
    // The red light moves no axis, so it asks of one only that it is named.
    const bool axisFit = kind == Activity::RedLight
                             ? IsAxisRow(m_ctl.AXIS) || Refuse(L"IDS_AXIS_NOT_CHOSEN", kTip)
                             : RequireAxis(Card(), m_ctl.AXIS, UseOfAxis());
    if (!axisFit)
        return false;
    if (m_ruler.RULERTYPE == RULER_DISK) {
        const auto steps = PlanDiskSteps(m_mapTickPos, m_ctl.angles, m_ruler.CountsDown());
        if (!steps)
            return Refuse(L"IDS_RULER_TOO_MANY_STEPS", kTip);
        m_ctl.steps = *steps;
    }
    // Comes after the checks above, so that a run they refuse does not get as far as saving.
    SaveInitData();
    return true;
}

// A disk turns by parts of one revolution; the others go from tick to tick, with a carried pulse: a ring from
// stop to stop, in degrees. The red light moves nothing.
bool CDlgSupRuler::RequireCountableWays() const
{
    if (m_ruler.RULERTYPE == RULER_DISK)
        return true;
    double farthest = 0;
    if (m_ruler.RULERTYPE == RULER_RING && !m_ctl.angles.empty()) {
        const auto [lowest, highest] = std::ranges::minmax(m_ctl.angles);
        // The ring sets out from 0, so 0 counts among its stops: angles from 30 to 90 give 90, and
        // angles from -20 to 50 give 70.
        farthest = std::max(highest, 0.0f) - std::min(lowest, 0.0f);
    } else {
        farthest = LongestWayAcross(PointersTo(m_vecMarkShapes));
    }
    return RequireCardCount(PulsesFor(static_cast<float>(farthest), Card().axes[m_ctl.AXIS], IsStraight()) +
                            1.0);
}

void CDlgSupRuler::RunRuler(Activity kind, const std::vector<tagPenPar>& pens)
{
    // PointersTo lends the shapes without owning them, so m_vecMarkShapes has to stay unchanged
    // until the run has ended.
    m_devDocs = {{m_strCurDev, {{kDocId, PointersTo(m_vecMarkShapes), pens}}}};
    m_nRepeat = kind == Activity::Marking ? std::max(m_run.TOTALCOUNT, 1) : 1;
    SupRulerMarkCtlData record = RecordFor(kind, m_ctl);
    // Relies on the mode numbers following one another in the order of RulerType.
    record.nModeId = MODE_RULER_STRAIGHT + m_ruler.RULERTYPE;
    record.AxisDir = m_ruler.CYLINDER_AXIS;
    record.DIAMETER = m_ruler.DIAMETER;
    StartRun<CSupRulerMarker>(record);
}

void CDlgSupRuler::ShowRunState(Activity kind, int running)
{
    // SendMessageW returns only when the window's own thread has handled the message.
    SendMessageW(WM_CUSTOM_UPDATE_UI, PointerTo(running), PointerTo(kind == Activity::RedLight));
}

void CDlgSupRuler::UpdateUIState(int running, int redLight)
{
    if (redLight)
        UpdateRedLightStateUI(running);
    else
        UpdateMarkStateUI(running);
    Enable({kArray}, true);
}

void CDlgSupRuler::OnBnClickedBtnStop()
{
    RotEmergencyStop();
    CRunLog::Instance()->Write(kStopLogLevel, L"CDlgSupRuler::EmergenyStop ok");
}

void CDlgSupRuler::OnBnClickedButtonReset()
{
    ShowCount(0);
    if (!m_strCurDev.empty())
        Manager().ResetMarkCount(m_strCurDev);
    UpdateData(false);
}

// "0" may be on its way to "0.5", so the field is put right only when it is left.
void CDlgSupRuler::OnEnChangeEdtMoveDist()
{
    if (const auto distance = NumberIn(kMoveDist))
        m_fMoveDist = std::clamp(*distance, kShortestJog, kLongestJog);
}

void CDlgSupRuler::OnEnKillfocusEdtMoveDist()
{
    CDataExchange take(*this, true), show(*this, false);
    for (CDataExchange* dx : {&take, &show})
        DDX_Text(dx, kMoveDist, m_fMoveDist, kShortestJog, kLongestJog);
    take.Finish();
}

void CDlgSupRuler::Jog(TurnFlag flag)
{
    if (!MayMoveAxis(UseOfAxis()))
        return;
    // Set only once the move is allowed, and before it starts, since UpdateMoveStateUI reads the
    // flag.
    m_bJogging = true;
    const float pulses = PulsesFor(m_fMoveDist, Card().axes[m_ctl.AXIS], IsStraight());
    ThreadMoveAxis(RoundHalfAway(pulses), flag, [this](bool) { ReportLimit(); });
}

void CDlgSupRuler::OnBnClickedRulerProcessZero()
{
    if (MayMoveAxis())
        ThreadMoveAxisProcessToZero();
}

// A jog, unlike homing, locks only what would set the machine going.
void CDlgSupRuler::UpdateMoveStateUI(int atRest)
{
    if (!m_bJogging)
        return CSingleAxisDialog::UpdateMoveStateUI(atRest);
    Enable({kRedLight, kMark, kJogLeft, kJogRight}, atRest);
    SetStatus(atRest ? L"IDS_READY" : L"IDC_MOVE_EXT_AXIS");
    // Cleared when the axis comes to rest, so that a later homing gets the base class's handling.
    m_bJogging = !atRest;
}

void CDlgSupRuler::OnHomed(bool succeeded)
{
    if (succeeded)
        ReportLimit();
    else if (!IsClosing())
        Refuse(L"IDC_RESET_FAILURE");
}

void CDlgSupRuler::ReportLimit()
{
    if (!IsClosing() && LimitPositionCheck())
        Refuse(L"IDS_MSG_LIMIT");
}
