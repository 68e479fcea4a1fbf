/*
 * Converts between millimetres with Y up and canvas pixels with Y down, and draws polylines under
 * the current zoom and pan. Drawing and mouse lookup both start from Origin, so a point picked
 * with the mouse matches what is drawn there. ToPixel and the line drawing round to whole pixels,
 * while the member LP2DP goes through a device mapping, keeps fractions and leaves the pan out.
 */
#include "frame/canvas_view.h"

#include "common/numbers.h"

#include <utility>

namespace {

PointF WholePixel(tagPOINTF point, float scale, PointF origin)
{
    // LP2DP leaves Y as it is, so it is negated here: at scale 2 with the origin at (100, 100),
    // the point (3, 4) lands on (106, 92).
    const PointF exact = LP2DP({point.x, -point.y}, scale, origin.X, origin.Y);
    return {static_cast<float>(RoundHalfAway(exact.X)), static_cast<float>(RoundHalfAway(exact.Y))};
}

}  // namespace

PointF LP2DP(tagPOINTF point, float scale, float ox, float oy)
{
    return {point.x * scale + ox, point.y * scale + oy};
}

tagPOINTF DP2LP(CPoint pixel, float scale, float ox, float oy)
{
    // Turns Y over again: at scale 2 with the origin at (100, 100), pixel (106, 92) gives (3, 4).
    return {(static_cast<float>(pixel.x) - ox) / scale, (oy - static_cast<float>(pixel.y)) / scale};
}

RectF PathBounds(std::span<const Polyline> lines)
{
    constexpr float kFar = 99999;
    tagPOINTF low{kFar, kFar}, high{-kFar, -kFar};
    for (const Polyline& line : lines) {
        for (tagPOINTF point : line) {
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        }
    }
    // The Y given is the top edge, and the height reaches down from it.
    return {low.x, high.y, high.x - low.x, high.y - low.y};
}

Color PenColor(const std::vector<tagPenPar>& pens, int index)
{
    if (index < 0 || index >= std::ssize(pens))
        return Colors::Black;
    const Color color = pens[index].color;
    return {color.r, color.g, color.b};  // always opaque
}

PointF CanvasView::Origin() const
{
    const CSize size = m_canvas.GetClientSize();
    // Halving in whole numbers keeps the origin on a whole pixel: a width of 801 and a pan of 30
    // give 370. In double, a pan at the end of the int range cannot overflow the difference.
    return {static_cast<float>(size.cx / 2 - double(m_nPanX)),
            static_cast<float>(size.cy / 2 - double(m_nPanY))};
}

PointF CanvasView::ToPixel(tagPOINTF point) const
{
    return WholePixel(point, m_fScale, Origin());
}

tagPOINTF CanvasView::PointAt(CPoint dialogPoint) const
{
    const PointF origin = Origin();
    return DP2LP(m_canvas.FromDialog(dialogPoint), m_fScale, origin.X, origin.Y);
}

void CanvasView::BeginPan(CPoint dialogPoint)
{
    if (m_canvas.Contains(dialogPoint))
        m_lastPanPoint = dialogPoint;
}

bool CanvasView::ContinuePan(CPoint dialogPoint)
{
    if (!m_lastPanPoint)
        return false;
    // Zoomed far in, the pan may already stand at the end of its range.
    m_nPanX = TruncateToInt(double(m_nPanX) + m_lastPanPoint->x - dialogPoint.x);
    // Dragging down by 10 pixels takes 10 off the pan, which moves the origin down by 10.
    m_nPanY = TruncateToInt(double(m_nPanY) + m_lastPanPoint->y - dialogPoint.y);
    m_lastPanPoint = dialogPoint;
    return true;
}

void CanvasView::DrawBackground(Graphics& graphics, DashStyle axes) const
{
    const CSize size = m_canvas.GetClientSize();
    const PointF origin = Origin();
    const Pen pen{Colors::Red, axes};
    // Wipes the canvas, so the background must be drawn before any lines.
    graphics.Clear(Colors::White);
    graphics.DrawLine(pen, {0, origin.Y}, {static_cast<float>(size.cx), origin.Y});
    graphics.DrawLine(pen, {origin.X, 0}, {origin.X, static_cast<float>(size.cy)});
}

void CanvasView::DrawLines(Graphics& graphics, const PathSet& lines, Color color) const
{
    const PointF origin = Origin();
    std::vector<PointF> pixels;
    for (const Polyline& line : lines) {
        pixels.clear();
        for (tagPOINTF point : line) {
            // Most points of a fine curve share a pixel with the one before; two always stay, to leave a dot.
            const PointF pixel = WholePixel(point, m_fScale, origin);
            if (pixels.size() < 2 || pixel.X != pixels.back().X || pixel.Y != pixels.back().Y)
                pixels.push_back(pixel);
        }
        graphics.DrawLines({color}, pixels);
    }
}

void CanvasView::DrawPaths(Graphics& graphics, const std::vector<tagPathData>& paths,
                           const std::vector<tagPenPar>& pens) const
{
    for (const tagPathData& path : paths)
        DrawLines(graphics, path.lines, PenColor(pens, path.nPen));
}

DeviceMapping::Mode CanvasView::SetMapMode(DeviceMapping& dc, float ox, float oy) const
{
    const CSize size = m_canvas.GetClientSize();
    dc.origin = {TruncateToInt(size.cx / 2 + double(ox)), TruncateToInt(size.cy / 2 - double(oy))};
    return std::exchange(dc.mode, DeviceMapping::YUp);
}

PointF CanvasView::LP2DP(const DeviceMapping* dc, tagPOINTF point, float scale, float ox, float oy) const
{
    DeviceMapping mapping;
    if (dc)
        mapping = *dc;
    else
        SetMapMode(mapping, 0, 0);

    tagPOINTF whole;
    const tagPOINTF fraction{std::modf(point.x * scale, &whole.x), std::modf(point.y * scale, &whole.y)};
    // Only the whole part turns over; the fraction is added as it stands in either mode. With the
    // centre at (100, 50), scale 1 and no context, (2.5, 3.25) gives 102.5 and 50 - 3 + 0.25 =
    // 47.25.
    if (mapping.mode == DeviceMapping::YUp)
        whole.y = -whole.y;
    return {static_cast<float>(mapping.origin.x) + whole.x + fraction.x + ox,
            static_cast<float>(mapping.origin.y) + whole.y + fraction.y + oy};
}
