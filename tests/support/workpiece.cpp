#include "tests/support/workpiece.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <utility>

namespace {

// In tolerances. Whatever one side has inside a narrow window along a line, the other side must have
// inside the same window grown by the tolerance.
constexpr double kWindowHalfLength = 8, kWindowHalfWidth = 0.5;
constexpr double kReach = kWindowHalfLength + kWindowHalfWidth + 2;

using Point = std::complex<double>;

struct Stroke {
    Point from, to;
    bool isDot = false;
};

std::vector<Stroke> StrokesOf(const PathSet& lines)
{
    std::vector<Stroke> strokes;
    for (const Polyline& line : lines) {
        const auto point = [&](size_t i) { return Point(line[i].x, line[i].y); };
        // A line that goes nowhere marks a dot.
        if (!line.empty() && std::ranges::all_of(line, [&](tagPOINTF p) { return p == line[0]; })) {
            strokes.push_back({point(0), point(0), true});
            continue;
        }
        for (size_t i = 1; i < line.size(); ++i)
            strokes.push_back({point(i - 1), point(i)});
    }
    return strokes;
}

// A spatial hash of strokes.
class StrokeGrid {
public:
    StrokeGrid(std::vector<Stroke> strokes, double cellSize)
        : m_strokes(std::move(strokes)), m_cellSize(cellSize), m_lastSearch(m_strokes.size())
    {
        for (size_t i = 0; i < m_strokes.size(); ++i)
            for (long long cell : CellsNear(m_strokes[i], 0))
                m_cells[cell].push_back(i);
    }

    const std::vector<Stroke>& Strokes() const { return m_strokes; }

    // All that come within `reach` of the stroke, and some more.
    std::vector<Stroke> Near(const Stroke& stroke, double reach)
    {
        ++m_searches;
        std::vector<Stroke> found;
        for (long long cell : CellsNear(stroke, reach))
            for (size_t i : m_cells[cell])
                if (std::exchange(m_lastSearch[i], m_searches) != m_searches)
                    found.push_back(m_strokes[i]);
        return found;
    }

private:
    std::vector<long long> CellsNear(const Stroke& stroke, double reach) const
    {
        const auto indices = [&](double a, double b) {
            return std::pair(std::llround((std::min(a, b) - reach) / m_cellSize),
                             std::llround((std::max(a, b) + reach) / m_cellSize));
        };
        const int pieces = 1 + static_cast<int>(std::abs(stroke.to - stroke.from) / m_cellSize);
        const Point step = (stroke.to - stroke.from) / double(pieces);
        std::vector<long long> cells;
        for (int i = 0; i < pieces; ++i) {
            const Point a = stroke.from + step * double(i), b = a + step;
            const auto [left, right] = indices(a.real(), b.real());
            const auto [bottom, top] = indices(a.imag(), b.imag());
            for (long long x = left; x <= right; ++x)
                for (long long y = bottom; y <= top; ++y)
                    cells.push_back(x * 65536 + y);
        }
        std::ranges::sort(cells);
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        return cells;
    }

    std::vector<Stroke> m_strokes;
    double m_cellSize;
    std::unordered_map<long long, std::vector<size_t>> m_cells;
    std::vector<size_t> m_lastSearch;
    size_t m_searches = 0;
};

using Span = std::pair<double, double>;

// One stroke as a measuring rod, with its zero at the stroke's start.
class Rod {
public:
    explicit Rod(const Stroke& stroke)
        : m_origin(stroke.from), m_length(std::abs(stroke.to - stroke.from)),
          m_direction(m_length > 0 ? (stroke.to - stroke.from) / m_length : 1)
    {
    }

    double Length() const { return m_length; }
    Point At(double x) const { return m_origin + m_direction * x; }

    // From where to where each stroke runs within `halfWidth` of the rod's line, in order.
    std::vector<Span> SpansOf(const std::vector<Stroke>& strokes, double halfWidth) const
    {
        std::vector<Span> spans;
        for (const Stroke& stroke : strokes) {
            Point low = Local(stroke.from), high = Local(stroke.to);
            if (low.imag() > high.imag())
                std::swap(low, high);
            if (low.imag() > halfWidth || high.imag() < -halfWidth)
                continue;
            const auto crossing = [&](double y) {
                return std::lerp(low.real(), high.real(), (y - low.imag()) / (high.imag() - low.imag()));
            };
            const double a = low.imag() < -halfWidth ? crossing(-halfWidth) : low.real();
            const double b = high.imag() > halfWidth ? crossing(halfWidth) : high.real();
            spans.push_back(std::minmax(a, b));
        }
        std::ranges::sort(spans);
        return spans;
    }

private:
    Point Local(Point point) const { return (point - m_origin) * std::conj(m_direction); }

    Point m_origin;
    double m_length;
    Point m_direction;
};

// Tells how much of some spans, added up, lies inside a window.
class Coverage {
public:
    explicit Coverage(const std::vector<Span>& spans)
    {
        for (const auto& [from, to] : spans)
            m_steps.insert(m_steps.end(), {{from, 1}, {to, -1}});
        std::ranges::sort(m_steps, {}, &Step::x);
        for (size_t i = 1; i < m_steps.size(); ++i) {
            m_steps[i].depth += m_steps[i - 1].depth;
            m_steps[i].total = m_steps[i - 1].TotalAt(m_steps[i].x);
        }
    }

    double Around(double x, double halfLength) const { return UpTo(x + halfLength) - UpTo(x - halfLength); }

private:
    struct Step {
        double x;
        int depth;
        double total = 0;

        double TotalAt(double further) const { return total + depth * (further - x); }
    };

    double UpTo(double x) const
    {
        const auto next = std::ranges::upper_bound(m_steps, x, {}, &Step::x);
        return next == m_steps.begin() ? 0 : std::prev(next)->TotalAt(x);
    }

    std::vector<Step> m_steps;
};

// A place on the rod that none of the others comes near.
std::optional<double> FindGap(const Rod& rod, const std::vector<Stroke>& others, double tolerance)
{
    double covered = 0;
    for (const auto& [from, to] : rod.SpansOf(others, tolerance)) {
        if (from - tolerance > covered)
            break;
        if (to + tolerance >= rod.Length())
            return std::nullopt;
        covered = std::max(covered, to + tolerance);
    }
    return covered;
}

// A place on the rod that its own side runs over more often than the other side does.
std::optional<double> FindSurplus(const Rod& rod, const std::vector<Stroke>& own,
                                  const std::vector<Stroke>& others, double tolerance)
{
    const std::vector<Span> ownSpans = rod.SpansOf(own, kWindowHalfWidth * tolerance);
    const std::vector<Span> otherSpans = rod.SpansOf(others, (kWindowHalfWidth + 1) * tolerance);

    // The counts change only where a span begins or ends, so one sample between each two ends is enough.
    std::vector<double> ends;
    for (const auto* spans : {&ownSpans, &otherSpans})
        for (const auto& [from, to] : *spans)
            ends.insert(ends.end(), {std::clamp(from, 0.0, rod.Length()), std::clamp(to, 0.0, rod.Length())});
    std::ranges::sort(ends);

    const Coverage ownCover(ownSpans), otherCover(otherSpans);
    const double half = kWindowHalfLength * tolerance;
    for (size_t i = 1; i < ends.size(); ++i) {
        const double x = std::midpoint(ends[i - 1], ends[i]);
        const double allowed = otherCover.Around(x, half + tolerance) * 1.02 + tolerance;  // chords are short
        if (ownCover.Around(x, half) > allowed)
            return x;
    }
    return std::nullopt;
}

auto CountDots(const std::vector<Stroke>& strokes, Point at, double radius)
{
    return std::ranges::count_if(strokes,
                                 [&](const Stroke& s) { return s.isDot && std::abs(s.from - at) <= radius; });
}

// A place where `side` has something that `other` has less often, or not at all.
std::optional<Point> FindExcess(StrokeGrid& side, StrokeGrid& other, double tolerance)
{
    for (const Stroke& stroke : side.Strokes()) {
        const std::vector<Stroke> own = side.Near(stroke, kReach * tolerance);
        const std::vector<Stroke> others = other.Near(stroke, kReach * tolerance);
        if (stroke.isDot && CountDots(own, stroke.from, 0) > CountDots(others, stroke.from, tolerance))
            return stroke.from;

        const Rod rod(stroke);
        if (const auto x = FindGap(rod, others, tolerance))
            return rod.At(*x);
        if (const auto x = FindSurplus(rod, own, others, tolerance))
            return rod.At(*x);
    }
    return std::nullopt;
}

// A box round points.
struct Bounds {
    double left = HUGE_VAL, right = -HUGE_VAL, bottom = HUGE_VAL, top = -HUGE_VAL;

    double Diagonal() const { return left > right ? 0 : std::hypot(right - left, top - bottom); }
    double Farthest() const { return left > right ? 0 : std::max({-left, right, -bottom, top}); }
};

// The box round both; none if any point is not finite.
std::optional<Bounds> BoundsOf(const PathSet& a, const PathSet& b)
{
    Bounds box;
    for (const PathSet* lines : {&a, &b})
        for (const Polyline& line : *lines)
            for (const auto [x, y] : line) {
                if (!std::isfinite(x) || !std::isfinite(y))
                    return std::nullopt;
                box.left = std::min<double>(box.left, x), box.right = std::max<double>(box.right, x);
                box.bottom = std::min<double>(box.bottom, y), box.top = std::max<double>(box.top, y);
            }
    return box;
}

void AppendRepeated(PathSet& lines, const tagPathData& path)
{
    for (int i = 0; i < path.nRepeat; ++i)
        lines.insert(lines.end(), path.lines.begin(), path.lines.end());
}

}  // namespace

PathSet Replay(const std::vector<PathEvent>& paths, const Carriage& carriage)
{
    PathSet marks;
    for (PathEvent event : paths) {
        if (event.red)
            continue;
        const tagPOINTF center = carriage(event.axes);
        for (Polyline& line : event.path.lines)
            for (tagPOINTF& point : line)
                point = {point.x + event.fieldOffset.x + center.x, point.y + event.fieldOffset.y + center.y};
        AppendRepeated(marks, event.path);
    }
    return marks;
}

testing::AssertionResult ShowsDrawing(const PathSet& marks, const PathSet& drawing, double tolerance)
{
    constexpr double kCellsAcross = 200, kFinestTolerance = 1e-6;
    // Points are single precision: a mark that lies just at the tolerance from its line, as one a whole pulse
    // of an axis away may, can lie beyond it by a few units in the last place of a coordinate.
    constexpr double kLastPlaces = 4;
    const std::optional<Bounds> bounds = BoundsOf(marks, drawing);
    if (!bounds)
        return testing::AssertionFailure() << "a point is not finite";

    tolerance = std::max(tolerance, kFinestTolerance) + kLastPlaces * FLT_EPSILON * bounds->Farthest();
    const double cellSize = std::max(bounds->Diagonal() / kCellsAcross, kReach * tolerance);
    StrokeGrid marked(StrokesOf(marks), cellSize), drawn(StrokesOf(drawing), cellSize);
    if (drawn.Strokes().empty())
        return testing::AssertionFailure() << "the drawing is empty";
    if (const auto at = FindExcess(drawn, marked, tolerance))
        return testing::AssertionFailure() << "a mark is missing at " << *at;
    if (const auto at = FindExcess(marked, drawn, tolerance))
        return testing::AssertionFailure() << "a mark too many at " << *at;
    return testing::AssertionSuccess();
}

PathSet LinesOf(const Shapes& shapes)
{
    const tagMarkCtlData control;
    PathSet lines;
    for (const CBaseShape* shape : shapes) {
        tagMarkDataPar data;
        if (!shape->GetMarkData(data, &control))
            continue;
        for (const auto* paths : {&data.outlines, &data.fills})
            for (const tagPathData& path : *paths)
                AppendRepeated(lines, path);
    }
    return lines;
}
