#include "rotary/extended/strips.h"

#include "common/numbers.h"
#include "common/path_joiner.h"
#include "frame/edge_segments.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr float kMargin = 0.01f;  // mm; keeps the drawing's own right and lower edges clear of any cut
// The clipper takes a point for one on an edge's line when its cross product with the edge is below 0.001,
// so within 0.001 mm² / (edge length) of the line. Across the strips, a thin strip's edges are short, and
// the drawing's points must keep this far from them.
constexpr float kAcross = 1;  // mm

// Every point counts, a dot's as well, but a shape that marks nothing does not.
template <class Test>
bool UniteRectangles(const Shapes& shapes, RectF& rect, Test counts)
{
    Shapes counted;
    std::ranges::copy_if(shapes, std::back_inserter(counted),
                         [&](const CBaseShape* shape) { return counts(*shape); });
    rect = ShapesExtent(counted);
    constexpr float kEpsilon = std::numeric_limits<float>::epsilon();
    return rect.Width > kEpsilon && rect.Height > kEpsilon;
}

}  // namespace

bool GetShapesRect(const Shapes& shapes, RectF& rect, bool selectedOnly)
{
    return selectedOnly ? GetSelectedShapesRect(shapes, rect)
                        : UniteRectangles(shapes, rect, [](const CBaseShape&) { return true; });
}

bool GetSelectedShapesRect(const Shapes& shapes, RectF& rect)
{
    return UniteRectangles(shapes, rect,
                           [](const CBaseShape& shape) { return shape.IsSelected() && !shape.IsLocked(); });
}

int UniformStripCount(float size, float stepLen)
{
    constexpr float kShortestStep = 0.0001f, kShortestRest = 0.001f, kFallbackStep = 2;
    const float step = stepLen < kShortestStep ? kFallbackStep : std::min(stepLen, size);
    if (!(step > 0))
        return 1;
    const float whole = std::trunc(size / step);
    return std::max(TruncateToInt(double(whole) + (size - whole * step >= kShortestRest)), 1);
}

// The clip takes in what lies up to kCoincidence outside a strip, so the strip beyond a cut takes in all that
// comes this near to its edge. What lies no deeper than that inside the cut is therefore left to that strip.
// A dot alone it takes in only up to kDotReach outside, and so only that near is a dot left to it.
void RemoveCutEdgeSegments(tagPOINTF lowerLeft, tagPOINTF lowerRight, tagPOINTF upperRight, PathSet& lines)
{
    constexpr double kDotReach = 1e-6;  // mm
    const auto nearCut = [](tagPOINTF from, tagPOINTF to, tagPOINTF inside, double reach) {
        const double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
        const auto cross = [=](tagPOINTF p) {
            return dx * (double(p.y) - from.y) - dy * (double(p.x) - from.x);
        };
        const double side = cross(inside) < 0 ? -1 : 1, most = reach * std::hypot(dx, dy);
        return [=](tagPOINTF point) { return side * cross(point) <= most; };
    };
    const auto nearBottom = [&](double reach) { return nearCut(lowerLeft, lowerRight, upperRight, reach); };
    const auto nearRight = [&](double reach) { return nearCut(lowerRight, upperRight, lowerLeft, reach); };

    // The dots that stay here are hidden from the test of segment ends behind a point that is near no line.
    const auto dotNearBottom = nearBottom(kDotReach), dotNearRight = nearRight(kDotReach);
    constexpr tagPOINTF kHidden{NAN, NAN};
    std::vector<tagPOINTF> stays;
    for (Polyline& line : lines)
        if (line.size() == 1 && !dotNearBottom(line[0]) && !dotNearRight(line[0]))
            stays.push_back(std::exchange(line[0], kHidden));

    RemoveEdgeSegments(lines, nearBottom(kCoincidence), nearRight(kCoincidence));
    auto dot = stays.begin();
    for (Polyline& line : lines)
        if (line.size() == 1 && std::isnan(line[0].x) && dot != stays.end())
            line[0] = *dot++;
}

StripPlan::StripPlan(const RectF& drawing, const RotMarkCtlData& ctl, const DocDivInfo& division,
                     const tagAxisRow& axis)
    : m_drawing(drawing), m_alongX(ctl.AxisDir == ALONG_X), m_reversed(axis.EAX_ENABLE == 1),
      m_size(SizeAlong(drawing, ctl.AxisDir)), m_stepLen(ctl.StepLen), m_diameter(ctl.DIAMETER), m_axis(axis)
{
    if (division.bDivMark)
        TakeWidths(division.vecDivWidth);
    else
        m_count = UniformStripCount(m_size, m_stepLen);
}

void StripPlan::TakeWidths(const std::vector<float>& widths)
{
    m_widths = widths.empty() ? std::vector{m_size} : widths;
    m_count = static_cast<int>(m_widths.size());
    double sum = 0;
    for (float width : m_widths) {
        m_offsets.push_back(sum);
        sum += width;
    }
    // A variable text may have grown since the widths were measured, and must not lose its end.
    if (m_size - sum > kMargin / 2)
        m_widths.back() = static_cast<float>(m_size - m_offsets.back());
}

float StripPlan::Width(int strip) const
{
    if (!IsUniform())
        return m_widths[Place(strip)];
    return IsLast(strip) ? m_size - static_cast<float>(strip) * m_stepLen : m_stepLen;
}

float StripPlan::Edge(int strip) const
{
    if (Place(strip) == 0)
        return m_alongX ? m_drawing.X : m_drawing.Y;
    if (!IsUniform()) {
        const double offset = m_offsets[Place(strip)];
        return static_cast<float>(m_alongX ? m_drawing.X + offset : m_drawing.Y - offset);
    }
    if (m_reversed) {
        const float done = static_cast<float>(strip + 1) * m_stepLen;
        return m_alongX ? Right(m_drawing) - done : Bottom(m_drawing) + done;
    }
    const float done = static_cast<float>(strip) * m_stepLen;
    return m_alongX ? m_drawing.X + done : m_drawing.Y - done;
}

// The margin goes to the strip at the right or lower end, whether that is marked last or first.
RectF StripPlan::ClipRect(int strip) const
{
    const float width = IsLast(Place(strip)) ? Width(strip) + kMargin : Width(strip);
    return m_alongX ? RectF{Edge(strip), m_drawing.Y, width, m_drawing.Height + kMargin}
                    : RectF{m_drawing.X, Edge(strip), m_drawing.Width + kMargin, width};
}

RectF StripPlan::CutRect(int strip) const
{
    const RectF rect = ClipRect(strip);
    return m_alongX ? RectF{rect.X, rect.Y + kAcross, rect.Width, rect.Height + 2 * kAcross}
                    : RectF{rect.X - kAcross, rect.Y, rect.Width + 2 * kAcross, rect.Height};
}

// The cut edge lies where the strip beyond it begins, to the last bit: that strip's clip decides what it
// takes in.
std::array<tagPOINTF, 3> StripPlan::CutCorners(int strip) const
{
    const RectF rect = CutRect(strip);
    float right = Right(rect), bottom = Bottom(rect);
    if (!IsLast(Place(strip))) {
        const float next = Edge(m_reversed ? strip - 1 : strip + 1);
        (m_alongX ? right : bottom) = next;
    }
    return {tagPOINTF{rect.X, bottom}, tagPOINTF{right, bottom}, tagPOINTF{right, rect.Y}};
}

// A drawing narrower than one strip lies where a whole strip would, at the end where the strips begin, since
// the first turn aims at the middle of one: so it keeps its place on the part like any other.
double StripPlan::Middle(int strip) const
{
    double half = Width(strip) / 2.0;  // from the left or the upper edge
    if (IsUniform() && m_count == 1)
        half = m_reversed ? Width(strip) - m_stepLen / 2.0 : m_stepLen / 2.0;
    return m_alongX ? Edge(strip) + half : Edge(strip) - half;
}

void StripPlan::MoveToField(int strip, PathSet& lines) const
{
    const double skew = double(strip) * m_axis.EAX_DISLOCCOMPENSATE;
    const double dx = m_alongX ? -Middle(strip) : skew;
    const double dy = m_alongX ? skew : -Middle(strip);
    for (Polyline& line : lines)
        for (tagPOINTF& point : line)
            point = {static_cast<float>(point.x + dx), static_cast<float>(point.y + dy)};
}

// Every turn between strips is forward, and carries the lens on to the next strip: rightwards or upwards when
// the strips are taken from the left or the bottom, leftwards or downwards when from the right or the top.
// Turned that way from where the first strip lies, the drawing lands on the part as it is drawn.
float StripPlan::FirstTurn() const
{
    const auto middle = static_cast<float>(Middle(0));
    return Pulses(m_alongX != m_reversed ? middle : -middle);
}

float StripPlan::TurnAfter(int strip) const
{
    const float between = (Width(strip) + Width(strip + 1)) / 2, gap = m_axis.EAX_GAPCOMPENSATE;
    return IsUniform() || IsLast(strip + 1) ? Pulses(between + gap) : Pulses(between) + Pulses(gap);
}

bool StripPlan::TurnsWithin(double most) const
{
    const auto fits = [most](float turn) { return std::abs(turn) <= most; };
    if (!fits(FirstTurn()))
        return false;
    for (int strip = 0; strip + 1 < m_count; ++strip)
        if (!fits(TurnAfter(strip)))
            return false;
    return true;
}

float StripPlan::Pulses(float length) const
{
    return static_cast<float>(length * m_axis.EAX_PPR / (std::numbers::pi * m_diameter));
}
