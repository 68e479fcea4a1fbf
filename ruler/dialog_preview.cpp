/*
 * Shows the preview shapes on the canvas, lets the operator pan and zoom them, and copies them
 * into the active document. The view holds the scale and the pan in pixels; the scroll bars hold
 * positions of their own, with the middle, 500, standing for no pan after a reset. The handlers
 * here therefore have to set bar and pan separately and then call DrawRulerPic, which paints the
 * whole canvas again. Output to the workspace makes the shapes afresh and stores clones, so the
 * document and the preview share none.
 */
#include "frame/text_output_hold.h"
#include "ruler/dialog.h"

#include <algorithm>

namespace {

constexpr int kScrollEnd = 1000, kScrollMiddle = 500;  // a bar's unit is the pixel
constexpr int kLineStep = 20, kPageStep = 50;
constexpr double kSmallestZoom = 0.1;  // below this it goes no further

// Returns how far the bar has really moved.
int Slide(const CScrollBar& bar, int by)
{
    // From 990, a step of 50 ends at 1000 and returns 10. Paging adds this result to the pan, so
    // the view does not outrun the bar.
    const int from = bar.GetScrollPos();
    bar.SetScrollPos(std::clamp(from + by, 0, kScrollEnd));
    return bar.GetScrollPos() - from;
}

bool IsOutOfSight(const CBaseShape& shape, const CanvasView& view, CSize canvas)
{
    RectF rect;
    shape.GetRectangle(rect);
    const PointF topLeft = view.ToPixel({rect.X, rect.Y}),
                 bottomRight = view.ToPixel({Right(rect), Bottom(rect)});
    // A shape that only touches the edge still counts as visible, with a margin of one pixel at
    // the left and top.
    return bottomRight.X < -1 || bottomRight.Y < -1 || topLeft.X > static_cast<float>(canvas.cx) ||
           topLeft.Y > static_cast<float>(canvas.cy);
}

// Its fill then reaches beyond a tick's rectangle.
bool Overflows(const tagSupRulerTickCont& cond)
{
    return cond.ENABLEFILL && cond.FILLMARGIN < 0;
}

void ReplaceShapes(CBaseDoc& doc, const OwnedShapes& shapes)
{
    auto undo = std::make_unique<CUND_Delete>();
    // The undo step needs the list as it was, so this has to come before the shapes are cleared;
    // the second backup has to wait until all clones are in.
    doc.BackupShapeList(undo->before);
    doc.BeginShapeChange();
    doc.m_shapes.clear();
    doc.DeleteSelShapeAll();
    doc.GetDocView()->Invalidate();
    for (const auto& shape : shapes) {
        CBaseShape* clone = doc.m_shapes.emplace_back(shape->Clone()).get();
        // A text height can be negative here. The clone gets its magnitude in both fields, so -4
        // gives 4 and 4, before the document is told of the shape. The preview's own shape keeps
        // its sign.
        if (auto* text = dynamic_cast<CFonts*>(clone))
            text->m_fTextHeight = text->m_fCharHeight = std::abs(text->m_fTextHeight);
        doc.OnShapeAdded(clone);
    }
    doc.EndShapeChange();
    doc.BackupShapeList(undo->after);
    doc.AddUndo(std::move(undo));
}

}  // namespace

void CDlgSupRuler::InitPreview()
{
    for (int id : {kScrollX, kScrollY}) {
        const CScrollBar bar(*this, id);
        // The range comes first, as a position of 500 could be cut off by a smaller range.
        bar.SetScrollRange(0, kScrollEnd);
        bar.SetScrollPos(kScrollMiddle);
    }
}

void CDlgSupRuler::DrawRulerPic()
{
    const std::vector<tagPenPar>& pens = m_pMainFrame->m_pParaMgr->m_vecPens;
    const CSize size = m_view.Canvas().GetClientSize();
    // One condition with a fill and a negative margin is enough to have all shapes drawn, since a
    // shape's rectangle can then be off the canvas while part of its fill is on it.
    const bool maySkip = std::ranges::none_of(m_ruler.conditions, Overflows);
    Graphics graphics(m_view.Canvas());
    m_view.DrawBackground(graphics, DashStyle::Dash);
    for (const auto& shape : m_vecDrawShapes) {
        if (maySkip && IsOutOfSight(*shape, m_view, size))
            continue;
        const TextOutputHold hold(*shape, TextOutputHold::Drawing);
        tagMarkDataPar data;
        shape->GetMarkData(data, nullptr);
        m_view.DrawPaths(graphics, data.outlines, pens);
        // All fills of a shape take the pen colour of its first one. front() is valid here,
        // because the loop body runs only when there is a fill.
        for (const tagPathData& fill : data.fills)
            m_view.DrawLines(graphics, fill.lines, PenColor(pens, data.fills.front().nPen));
    }
}

void CDlgSupRuler::OnBnClickedBtnZoomIn()
{
    m_view.ZoomIn();
    Enable({kZoomOut}, true);
    DrawRulerPic();
}

void CDlgSupRuler::OnBnClickedBtnZoomOut()
{
    // The button is disabled by the click that finds the limit reached, not by the step that
    // reaches it. A scale just above 0.1 still gets one more step; zooming in or resetting enables
    // the button again.
    if (m_view.m_fScale <= kSmallestZoom)
        return Enable({kZoomOut}, false);
    m_view.ZoomOut();
    DrawRulerPic();
}

// Back to the first view, whatever the size of the ruler.
void CDlgSupRuler::OnBnClickedBtnZoomAdapt()
{
    InitPreview();
    // InitPreview resets only the bars, so the pan has to be cleared here.
    m_view.m_nPanX = m_view.m_nPanY = 0;
    m_view.m_fScale = 1;
    Enable({kZoomOut}, true);
    DrawRulerPic();
}

void CDlgSupRuler::OnScroll(int id, ScrollCode code, int trackPosition)
{
    if (id == kScrollX)
        OnHScroll(code, trackPosition);
    else
        OnVScroll(code, trackPosition);
}

// The arrows go on panning when the bar has reached its end.
void CDlgSupRuler::Scroll(int id, int& pan, ScrollCode code, int trackPosition)
{
    const CScrollBar bar(*this, id);
    switch (code) {
    case SB_LINEUP:
    case SB_LINEDOWN: {
        const int step = code == SB_LINEUP ? -kLineStep : kLineStep;
        Slide(bar, step);
        // The whole step is added, whatever Slide returns, so pan and bar can drift apart.
        pan += step;
        break;
    }
    case SB_PAGEUP: pan += Slide(bar, -kPageStep); break;
    case SB_PAGEDOWN: pan += Slide(bar, kPageStep); break;
    case SB_THUMBTRACK:
        bar.SetScrollPos(trackPosition);
        // A thumb at 620 gives a pan of 120. As the pan is set and not added to, dragging brings
        // it back in step with the bar.
        pan = trackPosition - kScrollMiddle;
        break;
    case SB_TOP:
    case SB_BOTTOM:
        pan = code == SB_TOP ? 0 : kScrollEnd;
        bar.SetScrollPos(pan);
        break;
    }
    DrawRulerPic();
}

void CDlgSupRuler::OnMouseWheel(UINT keys, int delta, CPoint)
{
    const int step = delta > 0 ? kLineStep : -kLineStep;
    // The keys are compared as a whole, so Ctrl and Shift together, or either with a mouse button
    // held, zoom instead of panning.
    if (keys == MK_CONTROL) {
        Slide({*this, kScrollY}, step);
        m_view.m_nPanY -= step;
    } else if (keys == MK_SHIFT) {
        Slide({*this, kScrollX}, step);
        m_view.m_nPanX += step;
    } else {
        return delta < 0 ? OnBnClickedBtnZoomOut() : OnBnClickedBtnZoomIn();
    }
    DrawRulerPic();
}

void CDlgSupRuler::OnMouseMove(CPoint point)
{
    if (m_view.ContinuePan(point))
        DrawRulerPic();
}

void CDlgSupRuler::OnBnClickedBtnOutputWorkspace()
{
    CBaseDoc* doc = m_pMainFrame->GetActiveDoc();
    if (!doc) {
        Refuse(L"IDC_OPEN_ONE_DOC");
        return;
    }
    // An empty document is not asked about.
    const bool mayClear = doc->m_shapes.empty() ||
                          MessageBoxW(Tr(L"IDC_WHETHER_TO_CLEAR_CURRENT_DATA"), Tr(L"DLG_SUPRULER_TITLE"),
                                      MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
    // The shapes are made again only after the operator has agreed, and a ruler that cannot be
    // made leaves the document untouched. This is the drawing layout, so ticks whose vector file
    // does not load are left out without stopping the output.
    if (!mayClear || !GenDrawShapes())
        return;
    m_pMainFrame->m_bWorkAreaChanged = true;
    ReplaceShapes(*doc, m_vecDrawShapes);
}
