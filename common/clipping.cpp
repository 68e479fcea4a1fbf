#include "common/clipping.h"

#include "common/numbers.h"
#include "common/path_joiner.h"

#include <array>

namespace {

// What a piece of one point stands for. Where the drawing is cut among neighbours, a segment that meets the
// rectangle only at its edge reaches on into a neighbour, which marks it there; a segment shorter than the
// tolerance is a dot, and is held to a dot's rule.
enum class Touches { Keep, LeaveToNeighbours };

class SegmentClipper {
public:
    explicit SegmentClipper(const RectF& rect)
        : m_left(rect.X), m_top(rect.Y), m_right(Right(rect)), m_bottom(Bottom(rect)),
          m_minX(std::min(m_left, m_right) - kCoincidence), m_maxX(std::max(m_left, m_right) + kCoincidence),
          m_minY(std::min(m_top, m_bottom) - kCoincidence), m_maxY(std::max(m_top, m_bottom) + kCoincidence)
    {
    }

    bool IsInside(tagPOINTF p) const
    {
        return p.x >= m_minX && p.x <= m_maxX && p.y >= m_minY && p.y <= m_maxY;
    }

    // True when the box with these two corners lies beside the rectangle, and clearly on one side of each
    // edge's line: SegmentRelation then finds no contact for any segment in it.
    bool IsClear(tagPOINTF p, tagPOINTF q) const
    {
        const bool beside = (p.x < m_minX && q.x < m_minX) || (p.x > m_maxX && q.x > m_maxX) ||
                            (p.y < m_minY && q.y < m_minY) || (p.y > m_maxY && q.y > m_maxY);
        const auto edges = Edges();  // SegmentRelation weighs a side by the edge's length
        const float width = edges[1][1].x - edges[1][0].x, height = edges[0][1].y - edges[0][0].y;
        return beside && OnOneSide(p.x, q.x, m_left, height) && OnOneSide(p.x, q.x, m_right, height) &&
               OnOneSide(p.y, q.y, m_top, width) && OnOneSide(p.y, q.y, m_bottom, width);
    }

    // True when the segment lies inside.
    bool Clip(tagPOINTF p1, tagPOINTF p2, Polyline& out)
    {
        out.clear();
        const bool startsInside = IsInside(p1), endsInside = IsInside(p2);
        if (startsInside)
            out.push_back(p1);
        if (!startsInside || !endsInside)
            AddEdgeContacts(p1, p2, endsInside, out);
        if (endsInside)
            AddUnlessThere(p2, out);

        if (out.size() == 2 &&
            ((out[1].x - out[0].x) * (p2.x - p1.x) < 0 || (out[1].y - out[0].y) * (p2.y - p1.y) < 0))
            std::swap(out[0], out[1]);
        return startsInside && endsInside;
    }

private:
    static bool OnOneSide(float a, float b, float line, float edgeLength)
    {
        const auto side = [&](float value) {
            const float cross = (value - line) * edgeLength;
            return (cross >= kCoincidence) - (cross <= -kCoincidence);
        };
        return side(a) == side(b);
    }

    static void AddUnlessThere(tagPOINTF point, Polyline& out)
    {
        if (std::ranges::none_of(out, [&](tagPOINTF there) { return Coincide(there, point); }))
            out.push_back(point);
    }

    // Left, top, right and bottom, each reaching on by the tolerance at both ends, so that a segment that
    // lies within the tolerance beyond an edge meets the edges across it. A hair less, so that they stay
    // inside.
    std::array<std::array<tagPOINTF, 2>, 4> Edges() const
    {
        constexpr auto kOn = static_cast<float>(0.999 * kCoincidence);
        const float down = m_top > m_bottom ? -kOn : kOn, across = m_right > m_left ? kOn : -kOn;
        return {{{{{m_left, m_bottom + down}, {m_left, m_top - down}}},
                 {{{m_left - across, m_top}, {m_right + across, m_top}}},
                 {{{m_right, m_top - down}, {m_right, m_bottom + down}}},
                 {{{m_right + across, m_bottom}, {m_left - across, m_bottom}}}}};
    }

    // SegmentRelation weighs a point's side by the other segment's length, so that a short edge takes a
    // segment that ends well beside its line for touching it, and gives a contact beyond the segment's end:
    // on a block a few hundredths wide, one that runs along the far edge would be marked on past its end.
    void AddEdgeContacts(tagPOINTF p1, tagPOINTF p2, bool endsInside, Polyline& out)
    {
        const auto onSegment = [&](tagPOINTF p) {
            return p.x >= std::min(p1.x, p2.x) - kCoincidence && p.x <= std::max(p1.x, p2.x) + kCoincidence &&
                   p.y >= std::min(p1.y, p2.y) - kCoincidence && p.y <= std::max(p1.y, p2.y) + kCoincidence;
        };
        for (const auto& [from, to] : Edges()) {
            SegmentRelation(m_contacts, p1.x, p1.y, p2.x, p2.y, from.x, from.y, to.x, to.y);
            for (tagPOINTF contact : m_contacts)
                if (IsInside(contact) && onSegment(contact) && !(endsInside && Coincide(contact, p2)))
                    AddUnlessThere(contact, out);
        }
    }

    float m_left, m_top, m_right, m_bottom;
    double m_minX, m_maxX, m_minY, m_maxY;
    std::vector<tagPOINTF> m_contacts;
};

// A dot is held to a finer tolerance than the ends of a segment.
bool HoldsDot(const RectF& rect, tagPOINTF p)
{
    constexpr double kOnEdge = 1e-6;
    const auto within = [](double value, double low, double high, double slack) {
        return value >= low - slack && value <= high + slack;
    };
    const auto isZero = [](float distance) { return std::abs(distance) < kOnEdge; };
    const float dx = p.x - rect.X, dy = p.y - rect.Y;
    return (within(p.x, rect.X, Right(rect), 0) && within(p.y, Bottom(rect), rect.Y, 0)) ||
           ((isZero(dx) || isZero(dx - rect.Width)) && within(p.y, Bottom(rect), rect.Y, kOnEdge)) ||
           ((isZero(dy) || isZero(dy + rect.Height)) && within(p.x, rect.X, Right(rect), kOnEdge));
}

Polyline FarthestPair(const Polyline& points)
{
    Polyline pair = {points[0], points[1]};
    float best = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        for (size_t j = i + 1; j < points.size(); ++j) {
            const float dx = points[i].x - points[j].x, dy = points[i].y - points[j].y;
            if (const float distance = std::sqrt(dx * dx + dy * dy); distance > best) {
                best = distance;
                pair = {points[i], points[j]};
            }
        }
    }
    return pair;
}

// `lines` numbers the polyline each path was cut from, when it was; a piece is held only by a piece of
// another polyline, so the runs of one come out as the whole polyline would.
void AppendClipped(std::span<const Polyline* const> paths, std::span<const int> lines, const RectF& rect,
                   Touches touches, PathSet& out)
{
    SegmentClipper clipper(rect);
    PathJoiner joiner(paths.size());
    Polyline piece;
    for (int path = 0; path < std::ssize(paths); ++path) {
        const Polyline& points = *paths[path];
        const int line = lines.empty() ? path : lines[path];
        if (points.size() == 1 && HoldsDot(rect, points[0]))
            joiner.AddDot(points[0]);
        for (size_t i = 1; i < points.size(); ++i) {
            if (clipper.IsClear(points[i - 1], points[i]))
                continue;
            const bool inside = clipper.Clip(points[i - 1], points[i], piece);
            if (piece.size() > 2)
                piece = FarthestPair(piece);
            if (piece.size() == 1 && (touches == Touches::Keep || (inside && HoldsDot(rect, piece[0]))))
                joiner.AddDotUnlessCovered(piece[0]);
            else if (piece.size() == 2)
                joiner.AddPiece(piece[0], piece[1], line);
        }
    }
    joiner.AppendTo(out);
}

std::vector<const Polyline*> PointersTo(const PathSet& paths)
{
    std::vector<const Polyline*> pointers;
    pointers.reserve(paths.size());
    for (const Polyline& path : paths)
        pointers.push_back(&path);
    return pointers;
}

RectF SnappedBounds(const Polyline& path)
{
    constexpr float kFar = 99999;
    tagPOINTF low{kFar, kFar}, high{-kFar, -kFar};
    for (tagPOINTF p : path) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {RoundToMultiple(low.x, kGridStep), RoundToMultiple(high.y, kGridStep),
            RoundToMultiple(std::abs(high.x - low.x), kGridStep),
            RoundToMultiple(std::abs(high.y - low.y), kGridStep)};
}

// Rounded, not truncated, as the removal of the right and bottom edges rounds: a polyline up to a grid step
// beyond the block's left edge would otherwise be taken whole, and marked by the neighbour as well.
bool LiesInside(const RectF& box, const RectF& block)
{
    const auto gridSteps = [](float distance) { return TruncateToInt(RoundHalfAway(distance * 10000.0f)); };
    return gridSteps(box.X - block.X) >= 0 && gridSteps(box.Y - block.Y) <= 0 &&
           gridSteps(Right(box) - Right(block)) <= 0 && gridSteps(Bottom(box) - Bottom(block)) >= 0;
}

// The sums are snapped again: one that fell a hair short would lose a line that lies on the block's edge.
// What lies within the clip's tolerance of the block is clipped too, as the clip takes it in.
bool Misses(const RectF& box, const RectF& block)
{
    const auto snapped = [](float sum) { return RoundToMultiple(sum, kGridStep); };
    return box.X > Right(block) + kCoincidence || Bottom(block) - kCoincidence > box.Y ||
           block.X - kCoincidence > std::max(Right(box), snapped(Right(box))) ||
           std::min(Bottom(box), snapped(Bottom(box))) > block.Y + kCoincidence;
}

}  // namespace

int ClipSegmentToRect(const tagPOINTF& p1, const tagPOINTF& p2, const RectF& rect, Polyline& out)
{
    SegmentClipper(rect).Clip(p1, p2, out);
    return static_cast<int>(out.size());
}

bool ClipPathsToRect(const PathSet& paths, const RectF& rect, PathSet& out)
{
    out.clear();
    AppendClipped(PointersTo(paths), {}, rect, Touches::Keep, out);
    return true;
}

bool ClipPathsToStrip(const PathSet& paths, const RectF& rect, PathSet& out)
{
    return ClipPathsToStrip(PointersTo(paths), {}, rect, out);
}

bool ClipPathsToStrip(std::span<const Polyline* const> runs, std::span<const int> lines, const RectF& rect,
                      PathSet& out)
{
    out.clear();
    AppendClipped(runs, lines, rect, Touches::LeaveToNeighbours, out);
    return true;
}

bool MayReachRect(tagPOINTF low, tagPOINTF high, const RectF& rect)
{
    return !SegmentClipper(rect).IsClear(low, high);
}

float RoundToMultiple(float value, float step)
{
    // Too many steps for an integer: the value is coarser than the step already, or it is no number.
    const double steps = RoundHalfAway(value / step);
    return std::abs(steps) <= INT_MAX ? static_cast<float>(static_cast<int>(steps)) * step : value;
}

int SnapPathsToGrid(PathSet& paths, float step)
{
    for (Polyline& path : paths)
        for (tagPOINTF& p : path)
            p = {RoundToMultiple(p.x, step), RoundToMultiple(p.y, step)};
    return static_cast<int>(paths.size());
}

bool CollectBlockPaths(const PathSet& paths, const RectF& block, PathSet& out)
{
    return CollectBlockPaths(PointersTo(paths), block, out);
}

bool CollectBlockPaths(std::span<const Polyline* const> paths, const RectF& block, PathSet& out)
{
    std::vector<const Polyline*> crossing;
    for (const Polyline* path : paths) {
        const RectF box = SnappedBounds(*path);
        if (LiesInside(box, block))
            out.push_back(*path);
        else if (!Misses(box, block))
            crossing.push_back(path);
    }
    AppendClipped(crossing, {}, block, Touches::LeaveToNeighbours, out);
    return true;
}
