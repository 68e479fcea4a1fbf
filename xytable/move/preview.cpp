/*
 * Draws the table's travel area and a plan's path into a pixel frame. The constructor fixes one
 * scale for both axes, and positions reach the screen through ToPixels, which turns them into
 * offsets from the area's top left corner for FromCorner to scale. A scale of zero or less means
 * there is nothing to show, so the drawing methods test it first or stop at the background.
 */
#include "xytable/move/preview.h"

#include "common/numbers.h"

namespace {

constexpr float kMargin = 30;
constexpr float kPointSize = 10, kCornerSize = 4, kArrowSize = 16, kArrowSpread = 60;
constexpr float kLabelAbove = -15, kLabelBelow = 5, kLabelBeside = 6;
constexpr int kNarrowChar = 6, kWideChar = 7;  // rough widths of a character, for centring a label
constexpr Color kOutside{255, 0, 0, 80}, kInside{0, 255, 0, 80};

// An arrowhead is a slice of pie that opens backwards from its tip; these are the angles where it begins.
constexpr float kArrowLeft = 330, kArrowRight = 150, kArrowUp = 60, kArrowDown = 240;

RectF BoxAround(PointF center, float size)
{
    return {center.X - size / 2, center.Y - size / 2, size, size};
}

// The pie's centre is the tip. Angles run clockwise from the right, so a slice from 150 to 210
// degrees opens to the left and the arrow points right.
void DrawArrow(Graphics& graphics, PointF from, PointF tip, float startAngle)
{
    graphics.DrawLine({Colors::Black}, from, tip);
    graphics.FillPie(Colors::Black, BoxAround(tip, kArrowSize), startAngle, kArrowSpread);
}

}  // namespace

TablePreview::TablePreview(CSize frame, Axis x, Axis y) : m_frame(frame), m_x(x), m_y(y)
{
    // The tighter axis sets the scale: a 360 x 260 frame leaves 300 x 200 pixels, so a travel of
    // 200 x 100 mm gets min(1.5, 2) = 1.5. A frame narrower than both margins makes it negative.
    if (IsPositiveFinite(x.length) && IsPositiveFinite(y.length))
        m_scale = std::min((frame.cx - 2.0 * kMargin) / x.length, (frame.cy - 2.0 * kMargin) / y.length);
}

PointF TablePreview::ToPixels(tagPOINTF position) const
{
    // Pixel rows grow downwards, so it is the Y axis that is not reversed that gets flipped. With
    // 200 x 100 mm at scale 1.5, (50, 20) lands on (105, 150), or on (255, 60) if both axes are
    // reversed.
    const float x = std::abs(position.x), y = std::abs(position.y);
    return FromCorner({m_x.reversed ? m_x.length - x : x, m_y.reversed ? y : m_y.length - y});
}

PointF TablePreview::FromCorner(tagPOINTF offset) const
{
    return {static_cast<float>(offset.x * m_scale + kMargin),
            static_cast<float>(offset.y * m_scale + kMargin)};
}

void TablePreview::DrawTable(Graphics& graphics) const
{
    graphics.Clear(Colors::White);
    graphics.FillRectangle(kOutside, {0, 0, static_cast<float>(m_frame.cx), static_cast<float>(m_frame.cy)});
    if (m_scale <= 0)
        return;

    const PointF origin = ToPixels({}), far = ToPixels({m_x.length, m_y.length});
    DrawAxes(graphics, origin);
    const Pen dotted{Colors::Blue, DashStyle::Dot};
    graphics.DrawLine(dotted, {origin.X, far.Y}, far);
    graphics.DrawLine(dotted, {far.X, origin.Y}, far);
    // Starts at the margins and not at the origin, because a reversed X puts the origin on the
    // right and a Y that is not reversed puts it at the bottom.
    graphics.FillRectangle(kInside,
                           {kMargin, kMargin, std::abs(far.X - origin.X), std::abs(far.Y - origin.Y)});
    if (!m_x.reversed && m_y.reversed)
        for (PointF corner : {origin, far})
            graphics.FillEllipse(Colors::Black, BoxAround(corner, kCornerSize));
    DrawLabels(graphics, origin, far);
}

void TablePreview::DrawAxes(Graphics& graphics, PointF origin) const
{
    // The axes run past the travel area, to half a margin from the frame's edges, which leaves
    // room for the arrowheads.
    constexpr float kInset = kMargin / 2;
    const PointF left{kInset, origin.Y}, right{m_frame.cx - kInset, origin.Y};
    const PointF top{origin.X, kInset}, bottom{origin.X, m_frame.cy - kInset};
    if (m_x.reversed)
        DrawArrow(graphics, right, left, kArrowLeft);
    else
        DrawArrow(graphics, left, right, kArrowRight);
    if (m_y.reversed)
        DrawArrow(graphics, top, bottom, kArrowDown);
    else
        DrawArrow(graphics, bottom, top, kArrowUp);
}

void TablePreview::DrawLabels(Graphics& graphics, PointF origin, PointF far) const
{
    const auto draw = [&](const CString& text, float x, float y) {
        graphics.DrawString(text, {L"Arial", 10}, Colors::Black, {x, y});
    };
    // Both rows lie outside the travel area: a reversed Y has its origin at the top, so the
    // origin's labels go above it and the far ones below.
    const float originRow = origin.Y + (m_y.reversed ? kLabelAbove : kLabelBelow);
    const float farRow = far.Y + (m_y.reversed ? kLabelBelow : kLabelAbove);

    draw(L"(0,0)", origin.X - kMargin, originRow);
    const CString corner = Format(L"(%.0f,%.0f)", m_x.length, m_y.length);
    const int charWidth = m_x.reversed ? kNarrowChar : kWideChar;
    // Moves the text left by about half its width: "(200,100)" has 9 characters, so 9 / 2 * 7 = 28
    // pixels.
    draw(corner, far.X - static_cast<float>(corner.size() / 2 * charWidth), farRow);
    draw(L"X", far.X, originRow);
    draw(L"Y", origin.X + kLabelBeside, farRow);
}

void TablePreview::DrawPoint(Graphics& graphics, tagPOINTF position, Color color) const
{
    const PointF center = ToPixels(position);
    if (m_scale > 0)
        graphics.FillEllipse(color, BoxAround({std::trunc(center.X), std::trunc(center.Y)}, kPointSize));
}

void TablePreview::DrawPlan(Graphics& graphics, tagPOINTF start, const tagMovePlan& plan) const
{
    if (m_scale <= 0)
        return;
    // The first line comes from the start, which gets no dot here; an empty plan draws nothing.
    tagPOINTF previous = start;
    for (const tagMovePlanItem& item : plan.vecItems) {
        const tagPOINTF position{item.fX, item.fY};
        DrawPoint(graphics, position, Colors::Blue);
        graphics.DrawLine({Colors::Green}, ToPixels(previous), ToPixels(position));
        previous = position;
    }
}
