#include "rotary/ring/dialog.h"
#include "rotary/ring/geometry.h"

void CDlgRotRingMark::OnBnClickedBtnRefresh()
{
    // The button stays live during the red light, whose marker reads the card.
    if (!IsIdle() || !UpdateData(true) || !CheckValues())
        return;
    PrepareCard();
    SetWorkSpace();
    UpdateData(false);
}

void CDlgRotRingMark::PrepareCard()
{
    SetLaserOffset();
    GetLaserOffset();
    UpdateCheckRingInner();
}

void CDlgRotRingMark::SetLaserOffset()
{
    UpdateData(true);
    m_ctl.RingAngle = NormalTilt(m_ctl.RingAngle);
    ShowNumber(kAngle, m_ctl.RingAngle);
    m_fLaserOffset = LaserOffset(m_ctl, m_bRingInner);
}

void CDlgRotRingMark::GetLaserOffset()
{
    m_fieldShift.emplace(Card().lens, m_ctl.AxisDir, m_fLaserOffset);  // the last shift is taken back first
}

void CDlgRotRingMark::ResetLaserOffset()
{
    m_fieldShift.reset();
}

void CDlgRotRingMark::UpdateCheckRingInner()
{
    if (tagAxisRow* row = ChosenRow())
        row->EAX_REVROT = GetDlgItem(kInner).GetCheck();
}

void CDlgRotRingMark::SetWorkSpace()
{
    UpdateData(true);
    m_pMainFrame->m_pParaMgr->m_rcWorkArea = UnrolledRing(m_ctl);
    if (m_pView) {
        m_pView->Invalidate();
        m_pMainFrame->m_bWorkAreaChanged = true;
    }
}

void CDlgRotRingMark::OnBnClickedChkEnable()
{
    UpdateData(true);
    if (tagAxisRow* row = ChosenRow())
        row->EAX_ENABLE = GetDlgItem(kReversedOrder).GetCheck();
}

void CDlgRotRingMark::ShowOrderOfAxis()
{
    const tagAxisRow* row = ChosenRow();
    GetDlgItem(kReversedOrder).SetCheck(row && row->EAX_ENABLE);
}

tagAxisRow* CDlgRotRingMark::ChosenRow() const
{
    const int axis = ChosenAxis();
    return IsAxisRow(axis) ? &Card().axes[axis] : nullptr;
}
