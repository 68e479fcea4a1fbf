#include "xytable/move/dialog.h"

void CDlgMoveMark::InitPaint()
{
    tagPOINTF farthest;
    if (const tagMovePlan* plan = ChosenPlan())
        for (const tagMovePlanItem& item : plan->vecItems)
            farthest = {std::max(farthest.x, std::abs(item.fX)), std::max(farthest.y, std::abs(item.fY))};
    m_preview = TablePreview(m_canvas.GetClientSize(),
                             {m_travelX.LengthToShow(farthest.x), Row(ALONG_X).EAX_BHREVROTATE != 0},
                             {m_travelY.LengthToShow(farthest.y), Row(ALONG_Y).EAX_BHREVROTATE != 0});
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
