/*
 * Draws a plan of the table's work area, the drawing and its blocks into a frame of pixels. The
 * constructor fixes one scale and one origin from the frame and the two axes, and ToPixels applies
 * them for the other parts, so that outlines, extent and blocks lie over one another. Only
 * DrawSegment has a mapping of its own. The methods draw over what is there, so the order of calls
 * decides what stays visible.
 */
#include "xytable/block/preview.h"

#include "common/numbers.h"

namespace {

constexpr float kMargin = 14;
constexpr float kLeastFontPoints = 1;
constexpr double kLeastLabelledX = 0.01;  // mm
constexpr Color kDeepSkyBlue{0, 191, 255}, kYellowGreen{154, 205, 50}, kLightGray{211, 211, 211};
constexpr Color kLightGreen{144, 238, 144};

void DrawDot(Graphics& graphics, Color color, PointF center, int size = 7)
{
    // Seven pixels leave three on either side of the centre.
    const auto before = static_cast<float>(size / 2), across = static_cast<float>(size);
    graphics.FillEllipse(color, {center.X - before, center.Y - before, across, across});
}

}  // namespace

PlanPreview::PlanPreview(CSize frame, Axis x, Axis y)
    : m_x(x),
      m_y(y), m_origin{x.positive ? kMargin : frame.cx - kMargin, y.positive ? frame.cy - kMargin : kMargin}
{
    // The tighter side sets the scale for both, so nothing is distorted: a frame of 428 by 328 and
    // axes of 400 and 200 allow 1 and 1.5 pixels per mm, and 1 is taken. A length that is not
    // positive and finite leaves m_scale at its default.
    if (IsPositiveFinite(x.length) && IsPositiveFinite(y.length))
        m_scale = std::min((frame.cx - 2.0 * kMargin) / x.length, (frame.cy - 2.0 * kMargin) / y.length);
}

PointF PlanPreview::ToPixels(tagPOINTF point) const
{
    // Pixels count downwards and the table's Y upwards, hence the minus. With the origin at (14,
    // 314) and a scale of 1, (100, 50) lands on (114, 264).
    return {static_cast<float>(m_origin.X + point.x * m_scale),
            static_cast<float>(m_origin.Y - point.y * m_scale)};
}

RectF PlanPreview::BlockRect(const RectF& extent, const Division& division, BlockGrid grid,
                             BlockPos block) const
{
    if (block.column < 0 || block.row < 0) {
        block = {};
        grid = {};
    }
    const auto span = [&](AxisDirection direction, double length) {
        const int index = block.Along(direction), count = grid.Along(direction);
        const double pitch = division.IsBySize() ? division.Pitch(extent, direction) : length / count;
        // The last block takes what is left: 250 in blocks of 100 gives 100, 100 and 50.
        return std::pair{static_cast<float>(index * pitch * m_scale),
                         static_cast<float>((index < count - 1 ? pitch : length - index * pitch) * m_scale)};
    };
    const auto [left, width] = span(ALONG_X, extent.Width);
    const auto [top, height] = span(ALONG_Y, extent.Height);
    // The extent's corner is its upper left one, so the offsets run right and down from it.
    const PointF corner = ToPixels({extent.X, extent.Y});
    return {corner.X + left, corner.Y + top, width, height};
}

void PlanPreview::DrawWorkArea(Graphics& graphics) const
{
    const PointF near = m_origin, far = ToPixels({m_x.FarEnd(), m_y.FarEnd()});
    // The fifth point repeats the first and closes the frame.
    graphics.DrawLines({Colors::Black},
                       std::array{near, PointF{far.X, near.Y}, far, PointF{near.X, far.Y}, near});
    DrawDot(graphics, Colors::Black, near);

    const auto label = [&](float x, float y, PointF topLeft) {
        graphics.DrawString(Format(L"(%d,%d)", TruncateToInt(x), TruncateToInt(y)), {}, Colors::Black,
                            topLeft);
    };
    // Labels hang from their top left corner, so the row below the frame starts at its edge and
    // the row above it one margin higher. Which of them is the near one depends on the side of Y's
    // origin.
    const float nearRow = m_y.positive ? near.Y : 0, farRow = m_y.positive ? far.Y - kMargin : far.Y;
    const float originShift = m_x.positive ? kMargin / 2 : m_y.positive ? -2 * kMargin : -kMargin;
    label(0, 0, {near.X + originShift, nearRow});
    label(m_x.FarEnd(), 0, {m_x.positive ? far.X - 2 * kMargin : far.X, nearRow});
    label(0, m_y.FarEnd(), {m_x.positive ? near.X : near.X - 3 * kMargin, farRow});
}

void PlanPreview::DrawShapes(Graphics& graphics, const Shapes& shapes) const
{
    std::vector<PointF> pixels;
    for (CBaseShape* shape : shapes) {
        std::vector<tagPathData> paths;
        shape->ClearMarkBuff();
        shape->GetOutLinePath(paths);
        for (const tagPathData& path : paths) {
            for (const Polyline& line : path.lines) {
                pixels.resize(line.size());
                std::ranges::transform(line, pixels.begin(), [this](tagPOINTF p) { return ToPixels(p); });
                // A single point makes no line.
                if (pixels.size() > 1)
                    graphics.DrawLines({Colors::Blue}, pixels);
            }
        }
    }
}

void PlanPreview::DrawExtent(Graphics& graphics, const RectF& extent) const
{
    const PointF corner = ToPixels({extent.X, extent.Y});
    DrawDot(graphics, kDeepSkyBlue, ToPixels({Right(extent), Bottom(extent)}));
    // Drawn after the other dot, so that red stays on top when the extent is tiny.
    DrawDot(graphics, Colors::Red, corner);
    if (extent.X > kLeastLabelledX)
        graphics.DrawString(Format(L"(%.3f,%.3f)", extent.X, extent.Y), {}, Colors::Red,
                            {corner.X, corner.Y - kMargin});
}

void PlanPreview::DrawBlocks(Graphics& graphics, const RectF& extent, const Division& division,
                             const BlockGrid& grid, BlockPos current, int selectedPlace) const
{
    // An extent of 300.7 by 200.4 at a scale of 1 with 5 by 4 blocks gives 200 / 15, about 13.3
    // points. A side under 1 mm is cut to 0, and then no numbers are drawn.
    const double shorterSide = std::trunc(std::min(extent.Width, extent.Height)) * m_scale;
    const Font font{.points = static_cast<float>(shorterSide / (3 * std::max(grid.columns, grid.rows)))};

    // The fills first, so that none covers a neighbour's outline.
    if (selectedPlace >= 0 && selectedPlace < grid.Count())
        graphics.FillRectangle(kLightGray, BlockRect(extent, division, grid, grid.At(selectedPlace)));
    // Filled after the selection, so a block that is both shows as the current one.
    if (grid.Holds(current))
        graphics.FillRectangle(kYellowGreen, BlockRect(extent, division, grid, current));
    for (int place = 0; place < grid.Count(); ++place) {
        const RectF rect = BlockRect(extent, division, grid, grid.At(place));
        // Four blocks of 100 over a length of 250 would leave -50 for the last, which cannot be
        // drawn.
        if (rect.Width <= 0 || rect.Height <= 0)
            continue;
        graphics.DrawRectangle({kDeepSkyBlue}, rect);
        if (font.points >= kLeastFontPoints)
            graphics.DrawCenteredString(Format(L"%d", place + 1), font, kDeepSkyBlue, rect);
    }
}

// From the frame's top left corner and with Y down, whatever the orientation.
void PlanPreview::DrawSegment(Graphics& graphics, const Pen& pen, tagPOINTF from, tagPOINTF to) const
{
    constexpr int kInset = 25, kEndSize = 10;
    const auto toPixels = [this](tagPOINTF p) {
        // At a scale of 1, (100, 50) goes to (125, 75).
        return PointF{static_cast<float>(p.x * m_scale + kInset), static_cast<float>(p.y * m_scale + kInset)};
    };
    graphics.DrawLine(pen, toPixels(from), toPixels(to));
    DrawDot(graphics, kLightGreen, toPixels(from), kEndSize);
    // The end is drawn last and covers the start when the two coincide.
    DrawDot(graphics, Colors::Blue, toPixels(to), kEndSize);
}
