/*
 * Draws the preview of the table; InitPaint works out the scale and draws the table, and must come
 * before ShowPaint, which puts the start, the present position and the chosen plan on top.
 */
#include "xytable/move/dialog.h"

void CDlgMoveMark::InitPaint()
{
    m_preview =
        TablePreview(m_canvas.GetClientSize(), {m_travelX.LengthToShow(), Row(ALONG_X).EAX_BHREVROTATE != 0},
                     {m_travelY.LengthToShow(), Row(ALONG_Y).EAX_BHREVROTATE != 0});
    Graphics graphics(m_canvas);
    m_preview.DrawTable(graphics);
}

void CDlgMoveMark::SetDrawPoint()
{
    Graphics graphics(m_canvas);
    m_preview.DrawPoint(graphics, Start(), Colors::Red);
    m_preview.DrawPoint(graphics, Now(), Colors::Green);
}

void CDlgMoveMark::ShowPaint()
{
    SetDrawPoint();
    if (const tagMovePlan* plan = ChosenPlan()) {
        Graphics graphics(m_canvas);
        m_preview.DrawPlan(graphics, Start(), *plan);
    }
}

void CDlgMoveMark::SetParaToPaint()
{
    InitPaint();
    ShowPaint();
}
