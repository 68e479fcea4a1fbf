/*
 * Draws the block plan, the work area and the shapes, and keeps the block list matched to the
 * grid. InitPaint computes m_preview from the canvas and the work area and then draws everything
 * through it. GetFileRect and SetDrawLine reuse that stored layout, so they depend on an earlier
 * InitPaint.
 */
#include "xytable/block/dialog.h"

void CDlgBlockMark::InitPaint()
{
    const RectF& area = m_pMainFrame->m_pParaMgr->m_rcWorkArea;
    m_preview = PlanPreview(m_canvas.GetClientSize(), {area.Width, IsAreaPositive(ALONG_X)},
                            {area.Height, IsAreaPositive(ALONG_Y)});
    Graphics(m_canvas).Clear(Colors::White);
    // Called before the test for an empty preview, since it also fills the block list. Being drawn
    // first, the plan lies beneath the work area and the shapes.
    SetDrawPoint();
    if (m_preview.IsEmpty())
        return;
    Graphics graphics(m_canvas);
    m_preview.DrawWorkArea(graphics);
    if (m_pDoc && GetDlgItem(kShowShapes).GetCheck())
        m_preview.DrawShapes(graphics, m_run.SelectMark ? m_pDoc->GetSelShapes() : m_pDoc->GetShapes());
}

void CDlgBlockMark::SetDrawPoint()
{
    if (!GetDlgItem(kShowPlan).GetCheck())
        return;
    const BlockGrid grid = Grid();
    FillBlockList(grid.IsWorkable() ? grid.Count() : 0);
    if (m_preview.IsEmpty())
        return;
    Graphics graphics(m_canvas);
    m_preview.DrawExtent(graphics, m_ctl.ExtentRect);
    if (grid.IsWorkable())
        m_preview.DrawBlocks(graphics, m_ctl.ExtentRect, m_division, grid, m_ctl.CurrentBlock(),
                             m_nSelectedBlock);
}

void CDlgBlockMark::FillBlockList(int count)
{
    // InitPaint comes here at every block of a run, so the list, which may hold up to kMostBlocks
    // entries, is rebuilt just when its length changes. Entry 0 reads "1".
    if (m_blockList.GetCount() != count) {
        m_blockList.ResetContent();
        for (int number = 1; number <= count; ++number)
            m_blockList.AddString(Format(L"%d", number));
    }
    m_blockList.SetCurSel(m_nSelectedBlock);
}

void CDlgBlockMark::OnCbnSelchangeCmbBlock()
{
    if (IsRunning() || !UpdateData(true))
        return;
    m_nSelectedBlock = m_blockList.GetCurSel();
    InitPaint();
}

void CDlgBlockMark::OnBnClickedChkShow(Control check, int& flag)
{
    flag = GetDlgItem(check).GetCheck();
    TakeAndRedraw();
}

// A run redraws the plan at every block, which the shapes would make slow.
void CDlgBlockMark::ClearShapeBeforeWorking()
{
    // Saved before the boxes are overwritten below; ResetBtnShowShape puts the plan's box back
    // from m_bShowCutPlan.
    m_bShowCutPlan = GetDlgItem(kShowPlan).GetCheck();
    m_bShowShape = GetDlgItem(kShowShapes).GetCheck();
    Enable({kShowShapes}, false);
    if (!m_ctl.IsGrid())
        return;
    GetDlgItem(kShowShapes).SetCheck(false);
    GetDlgItem(kShowPlan).SetCheck(true);
    Enable({kShowPlan}, false);
    InitPaint();
}

void CDlgBlockMark::ResetBtnShowShape()
{
    Enable({kShowPlan, kShowShapes}, true);
    GetDlgItem(kShowPlan).SetCheck(m_bShowCutPlan);
    if (m_ctl.IsGrid())
        GetDlgItem(kShowShapes).SetCheck(false);
}

RectF CDlgBlockMark::GetFileRect(int column, int row, int columns, int rows) const
{
    return m_preview.BlockRect(m_ctl.ExtentRect, m_division, {columns, rows}, {column, row});
}

void CDlgBlockMark::SetDrawLine(bool first, bool second, float x1, float y1, float x2, float y2)
{
    Graphics graphics(m_canvas);
    m_preview.DrawSegment(graphics, m_linePen.Next(first, second), {x1, y1}, {x2, y2});
}
