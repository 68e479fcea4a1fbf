/*
 * Keeps the controls of the block dialog in step with the running activity and the chosen
 * division. A handler typically takes the fields into the members with UpdateData(true), then
 * enables, shows or checks controls from those members, and ends in InitPaint when the plan has to
 * follow. EnableDivision holds the rule for the division fields and serves both the handlers and
 * the general enabling.
 */
#include "xytable/block/dialog.h"

namespace {

constexpr float kSizeForBadEntry = 10;  // mm

}  // namespace

void CDlgBlockMark::OnCustom_UpdateUI()
{
    UpdateUIState();
    GetDlgItem(kPartCount).SetFocus();
    UpdateCurPos();
}

void CDlgBlockMark::UpdateUIState()
{
    const Activity activity = CurrentActivity();
    if (activity == Activity::Moving)
        return;
    // Each update is skipped while the other's activity runs: a red light calls only the first,
    // with true, marking only the second, with true, and an idle dialog calls both with false.
    if (activity != Activity::Marking)
        UpdateRedLightStateUI(activity == Activity::RedLight);
    if (activity != Activity::RedLight)
        UpdateMarkStateUI(activity == Activity::Marking);
    Enable({kStop}, true);  // whatever the laser, the table moves during a red light
}

void CDlgBlockMark::UpdateMoveStateUI(int atRest)
{
    // Homing takes the wide route even when `atRest` is 0, so the division fields go dead too; a
    // plain move disables just the buttons listed below.
    if (atRest || m_bHoming)
        SetCtlEnalbleEx(atRest);
    else
        Enable({kMark, kRedLight, kJogUp, kJogDown, kJogLeft, kJogRight, kFirstBlock, kPreviousBlock,
                kNextBlock, kHome, kSetStart, kResetStart, kGoToBlock, kBlockList, kGoToStart},
               false);
}

void CDlgBlockMark::SetCtlEnalble(int enable)
{
    CTableDialog::SetCtlEnalble(enable);
    EnableDivision(enable);
    Show({kDivType}, enable);
}

void CDlgBlockMark::SetCtlEnalbleEx(int enable)
{
    SetCtlEnalble(enable);
    Enable({kRedLight, kMark}, enable);
}

void CDlgBlockMark::EnableDivision(bool enable)
{
    // DivisionInUse answers by size whenever there is no grid, so a division by shapes gets the
    // size fields and never the part counts, whatever the radios say.
    const bool grid = m_ctl.IsGrid(), bySize = DivisionInUse().IsBySize();
    Enable(
        {kBySize, kEqualParts, kBlockList, kGoToBlock, kPreviousBlock, kNextBlock, kFirstBlock, kBlockAlone},
        enable && grid);
    Enable({kSizeX, kSizeY}, enable && bySize);
    Enable({kPartsX, kPartsY}, enable && !bySize);
    Enable({kSplitGroup, kSingleGroups}, enable && !grid);
}

void CDlgBlockMark::OnCbnSelchangeCmbBlktype()
{
    UpdateData(true);
    const bool grid = m_ctl.IsGrid();
    EnableDivision(true);
    Show({kBySize, kEqualParts, kPartsX, kPartsY, kShowPlan, kCalibrationGroup, kCalibrate, kEditCalibration,
          kCalibrationLabel, kCalibrationPath, kOverlapX, kOverlapY, kOverlapLabel, kOverlapXLabel,
          kOverlapYLabel, kJointLabel, kJoint},
         grid);
    Show({kSizeLabel, kSplitGroup}, !grid);
    Show({kSingleGroups}, !grid && bSplitGroup);
    OnCbnSelchangeCmbDealgap();
    // Has to come before InitPaint, because SetDrawPoint reads the check box itself. Without a
    // grid the box is cleared, while m_bShowCutPlan keeps the choice for the return to a grid.
    GetDlgItem(kShowPlan).SetCheck(grid && m_bShowCutPlan);
    InitPaint();
}

void CDlgBlockMark::OnCbnSelchangeCmbDealgap()
{
    Show({kWaveDepthLabel, kWaveDepth, kWaveCyclesLabel, kWaveCycles},
         m_ctl.IsGrid() && CComboBox(*this, kJoint).GetCurSel() != 0);
}

void CDlgBlockMark::OnBnClickedSplitType()
{
    UpdateData(true);
    EnableDivision(true);
    UpdateData(false);
    m_ctl.SetCurrentBlock({});
    InitPaint();
}

// When a size or a count has been typed.
void CDlgBlockMark::OnBnClickedBtnPreView()
{
    // The first failing check ends the handler, so counts and plan stay as they were. A size of 0
    // becomes 10 here after a message, and the plan waits for the next call.
    if (!UpdateData(true) ||
        !CorrectDivision(DivisionInUse().IsBySize(), !m_ctl.IsGrid(), kSizeForBadEntry) || !CheckRange() ||
        !RequireWorkable(DivisionInUse()))
        return;
    // Division by size also fills the counts: an extent 120 mm wide in blocks of 50 gives CUTX =
    // 3, the third block taking the last 20 mm.
    TakeCounts();
    InitPaint();
}

void CDlgBlockMark::OnBnClickedChkContinuous()
{
    UpdateData(true);
    if (m_run.ContinuousMark)
        m_run.InportMark = 0;
    UpdateData(false);
}

void CDlgBlockMark::OnBnClickedChkSelect()
{
    UpdateData(true);
    TakeExtent();
    UpdateData(false);
    InitPaint();
}

// The position changes its sign at once, or the next move would be planned from the wrong side.
void CDlgBlockMark::OnBnClickedChkMirror()
{
    TakeAndRedraw();
    UpdateCurPos();
    SetWorkSpace();
}

void CDlgBlockMark::OnBnClickedChkSplitGroup()
{
    UpdateData(true);
    Show({kSingleGroups}, bSplitGroup);
    if (!bSplitGroup)
        GetDlgItem(kSingleGroups).SetCheck(false);
}

void CDlgBlockMark::OnBnClickedChkCalibrate()
{
    m_ctl.EnableBLKPar = GetDlgItem(kCalibrate).GetCheck();
    Enable({kEditCalibration, kCalibrationPath}, m_ctl.EnableBLKPar);
}

void CDlgBlockMark::TakeAndRedraw()
{
    UpdateData(true);
    InitPaint();
}
