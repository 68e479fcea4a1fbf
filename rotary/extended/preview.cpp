/*
 * Draws the shapes of a document with the cut lines over them, and turns mouse events into changes
 * of those lines. Take fetches what is needed from the document; Draw repaints the shapes only
 * when the viewpoint differs from that of the kept snapshot, and lays the current lines on top. A
 * drag runs from PickLine through MoveMouse to DropLine, with the line's index in m_nSelLine
 * between them.
 */
#include "rotary/extended/preview.h"

#include "common/numbers.h"
#include "host/draw/picture.h"
#include "rotary/extended/lock_guard.h"

#include <utility>

namespace {

constexpr float kFitShare = 0.9f;
constexpr float kPickPixels = 2;

}  // namespace

CutLinePreview::CutLinePreview(CCanvas canvas, CutLines& lines, const int& axisDir)
    : m_view(canvas), m_lines(lines), m_axisDir(axisDir)
{
}

void CutLinePreview::Show(const CBaseDoc* doc, const std::vector<tagPenPar>& pens)
{
    Take(doc, pens);
    Fit();
}

void CutLinePreview::Renew(const CBaseDoc* doc, const std::vector<tagPenPar>& pens)
{
    Take(doc, pens);
    Draw();
}

void CutLinePreview::Take(const CBaseDoc* doc, const std::vector<tagPenPar>& pens)
{
    m_pens = pens;
    m_extent.reset();
    m_figures.clear();
    // Renew keeps the view, so without this Draw would find the same viewpoint and show the old
    // shapes.
    m_backdropViewpoint.reset();
    if (doc) {
        doc->GetShapesExtent(m_extent.emplace(), false);
        for (CBaseShape* shape : doc->GetShapes()) {
            shape->ClearMarkBuff();
            // Keeps the address of a picture, not a copy, so the document's shapes must live until
            // the next Take.
            Figure& figure = m_figures.emplace_back(Figure{dynamic_cast<const CPicture*>(shape), {}});
            if (!figure.picture)
                shape->GetOutLinePath(figure.outlines);
        }
    }
}

void CutLinePreview::Draw()
{
    const Lock_GUARD lock(&m_mtxDraw);
    const CSize size = m_view.Canvas().GetClientSize();
    const Viewpoint viewpoint{m_view.m_fScale, m_view.m_nPanX, m_view.m_nPanY, size.cx, size.cy};
    Graphics graphics(m_view.Canvas());
    // The new viewpoint is stored and the old one compared. An empty one equals none, so the first
    // Draw after Take paints the shapes.
    if (std::exchange(m_backdropViewpoint, viewpoint) == viewpoint) {
        graphics.DrawImage(m_backdrop, {0, 0, float(m_backdrop.width), float(m_backdrop.height)});
    } else {
        DrawShapes(graphics);
        // Taken before the cut lines are drawn, or a moved line would stay visible in its old
        // place.
        m_backdrop = graphics.Snapshot();
    }
    DrawCutLines(graphics, size);
}

void CutLinePreview::DrawShapes(Graphics& graphics) const
{
    m_view.DrawBackground(graphics, DashStyle::Dot);
    for (const Figure& figure : m_figures) {
        if (figure.picture)
            DrawPicture(graphics, *figure.picture);
        m_view.DrawPaths(graphics, figure.outlines, m_pens);
    }
}

void CutLinePreview::DrawPicture(Graphics& graphics, const CPicture& picture) const
{
    RectF rect;
    picture.GetRectangle(rect);
    const PointF a = m_view.ToPixel({rect.X, rect.Y}), b = m_view.ToPixel({Right(rect), Bottom(rect)});
    const PointF origin = m_view.Origin();
    picture.Draw(graphics, {a.X, b.Y, b.X - a.X, a.Y - b.Y}, origin.X, origin.Y);
}

// Thousands of lines may fall on the few hundred columns or rows of the canvas; each is drawn once.
void CutLinePreview::DrawCutLines(Graphics& graphics, CSize size) const
{
    const Pen pen{Colors::Blue, DashStyle::Dot};
    const bool upright = m_axisDir == ALONG_X;
    std::vector<bool> drawn(std::max(upright ? size.cx : size.cy, 0));
    for (tagPOINTF line : Lines()) {
        const PointF pixel = m_view.ToPixel(line);
        const float at = upright ? pixel.X : pixel.Y;
        // Written as a negation so that NaN is skipped too. Places 120.2 and 120.9 share column
        // 120, and the second is not drawn.
        if (!(at >= 0 && at < float(drawn.size())) || drawn[size_t(at)])
            continue;
        drawn[size_t(at)] = true;
        if (upright)
            graphics.DrawLine(pen, {at, 0}, {at, float(size.cy)});
        else
            graphics.DrawLine(pen, {0, at}, {float(size.cx), at});
    }
}

void CutLinePreview::Fit()
{
    if (m_extent) {
        // A side without length sets no limit, and a mere dot leaves the scale as it is.
        const CSize size = m_view.Canvas().GetClientSize();
        // A canvas of 400 by 300 and an extent of 100 by 50 give min(4, 6) * 0.9 = 3.6.
        const float scale =
            kFitShare * std::min(float(size.cx) / m_extent->Width, float(size.cy) / m_extent->Height);
        if (IsPositiveFinite(scale))
            m_view.m_fScale = scale;

        // Truncates the canvas pixel, not the pan: with half = 200, a scaled place of -36.4 gives
        // 163 - 200 = -37, where truncating it directly would give -36.
        const auto panTo = [this](float place, int canvasSize) {
            const float half = static_cast<float>(canvasSize / 2);
            return TruncateToInt(std::trunc(place * m_view.m_fScale + half) - half);
        };
        m_view.m_nPanX = panTo(Center(*m_extent).x, size.cx);
        m_view.m_nPanY = panTo(-Center(*m_extent).y, size.cy);
    }
    Draw();
}

void CutLinePreview::ZoomAt(CPoint point, bool in)
{
    // The point under the pointer must be read before the scale changes. Afterwards the pan makes
    // up for how far it has slid: landing at 180.6 with the pointer at 150 adds 30.
    const tagPOINTF held = m_view.PointAt(point);
    in ? m_view.ZoomIn() : m_view.ZoomOut();

    const PointF origin = m_view.Origin();
    const PointF landed = LP2DP({held.x, -held.y}, m_view.m_fScale, origin.X, origin.Y);
    const CPoint pointer = m_view.Canvas().FromDialog(point);
    m_view.m_nPanX = TruncateToInt(m_view.m_nPanX + std::trunc(double(landed.X) - pointer.x));
    m_view.m_nPanY = TruncateToInt(m_view.m_nPanY + std::trunc(double(landed.Y) - pointer.y));
    Draw();
}

int CutLinePreview::LineAt(CPoint point) const
{
    const float place = PlaceAlong(m_view.PointAt(point), m_axisDir);
    // Finds the first line in list order within reach, not the nearest. At a scale of 4 the two
    // pixels are 0.5 in the drawing.
    const auto found = std::ranges::find_if(Lines(), [&](tagPOINTF line) {
        return std::abs(PlaceAlong(line, m_axisDir) - place) < kPickPixels / m_view.m_fScale;
    });
    return found == Lines().end() ? -1 : static_cast<int>(found - Lines().begin());
}

void CutLinePreview::AddLine(CPoint point)
{
    Lines().push_back(m_view.PointAt(point));
    Draw();
}

void CutLinePreview::PickLine(CPoint point)
{
    if (const int line = LineAt(point); line >= 0 && m_view.Canvas().Contains(point))
        m_nSelLine = line;
}

void CutLinePreview::DropLine(CPoint point)
{
    if (m_view.Canvas().Contains(point))
        m_nSelLine = -1;
}

void CutLinePreview::DeleteLine(CPoint point)
{
    if (!m_view.Canvas().Contains(point))
        return;
    if (const int line = LineAt(point); line >= 0)
        Lines().erase(Lines().begin() + line);
    // Erasing shifts the later indices, so a kept one could drag another line.
    m_nSelLine = -1;
    m_view.Canvas().SetCursor(Cursor::Arrow);
    Draw();
}

void CutLinePreview::MoveMouse(CPoint point)
{
    // Panning comes first, so that PointAt below places a dragged line by the new view.
    const bool panned = m_view.ContinuePan(point);
    // The upper bound matters because the direction, and with it the list, can change outside this
    // class while an index is held.
    const bool dragged = m_nSelLine >= 0 && m_nSelLine < std::ssize(Lines());
    if (dragged)
        Lines()[m_nSelLine] = m_view.PointAt(point);
    if (panned || dragged)
        Draw();

    if (m_view.Canvas().Contains(point)) {
        const Cursor sizing = m_axisDir == ALONG_X ? Cursor::SizeWE : Cursor::SizeNS;
        m_view.Canvas().SetCursor(LineAt(point) >= 0 ? sizing : Cursor::Arrow);
    }
}
