/*
 * Clips polylines to a rectangle one segment at a time and joins the pieces again into lines.
 * ClipPaths sends each link through ClipSegment, cuts a result of more than two points down with
 * Shortened, and offers it to the lines collected so far, where Takes joins it to the first that
 * fits. Points less than 0.001 apart on both axes count as one. The result therefore depends on
 * the order of the edges, the comparisons and the lines, and a change of any order can change the
 * output.
 */
#include "tests/common/plain_clipping.h"

#include <algorithm>
#include <cmath>

namespace {

// Being the same does not carry over: x values of 0, 0.0006 and 0.0012 are each the same as their
// neighbour, but the first and last are not. Which point was kept first therefore matters.
bool Same(tagPOINTF a, tagPOINTF b)
{
    return std::abs(a.x - b.x) < 0.001 && std::abs(a.y - b.y) < 0.001;
}

bool Has(const Polyline& points, tagPOINTF p)
{
    return std::ranges::any_of(points, [&](tagPOINTF q) { return Same(p, q); });
}

// Accepts a rectangle with its sides in either order and widens it by 0.001 all round.
bool Inside(tagPOINTF p, const RectF& rect)
{
    const float l = rect.X, t = rect.Y, r = Right(rect), b = Bottom(rect);
    return p.x >= std::min(l, r) - 0.001 && p.x <= std::max(l, r) + 0.001 && p.y >= std::min(t, b) - 0.001 &&
           p.y <= std::max(t, b) + 0.001;
}

// Collects the start if it is inside, the contacts with the four edges, then the end if it is
// inside. A miss gives no points, a touch gives one, and near a corner there may be more than two.
Polyline ClipSegment(tagPOINTF p1, tagPOINTF p2, const RectF& rect)
{
    const float l = rect.X, t = rect.Y, r = Right(rect), b = Bottom(rect);
    const auto inside = [&](tagPOINTF p) { return Inside(p, rect); };

    // Tests only the box around the segment, with the tolerance, to drop contacts that lie beyond
    // its ends.
    const auto onSegment = [&](tagPOINTF c) {
        return std::min(p1.x, p2.x) - 0.001 <= c.x && c.x <= std::max(p1.x, p2.x) + 0.001 &&
               std::min(p1.y, p2.y) - 0.001 <= c.y && c.y <= std::max(p1.y, p2.y) + 0.001;
    };

    Polyline candidates, contacts, out;
    if (inside(p1))
        candidates.push_back(p1);
    // Each reaches on by (a hair less than) the tolerance at both ends.
    const float down = t > b ? -0.000999f : 0.000999f, across = r > l ? 0.000999f : -0.000999f;
    // With left 0, top 10, right 20 and bottom 0, the left edge runs from y = -0.000999 to
    // 10.000999 and the top edge from x = -0.000999 to 20.000999.
    const float edges[4][4] = {{l, b + down, l, t - down},
                               {l - across, t, r + across, t},
                               {r, t - down, r, b + down},
                               {r + across, b, l - across, b}};
    for (const auto& e : edges) {
        // A rectangle is convex, so a segment with both ends inside meets no edge that matters,
        // and its own ends are the answer.
        if (inside(p1) && inside(p2))
            break;
        SegmentRelation(contacts, p1.x, p1.y, p2.x, p2.y, e[0], e[1], e[2], e[3]);
        // A contact at an end that is inside is left out, so the exact input point stays rather
        // than a computed one.
        for (tagPOINTF c : contacts)
            if (inside(c) && onSegment(c) && !(inside(p1) && Same(c, p1)) && !(inside(p2) && Same(c, p2)))
                candidates.push_back(c);
    }
    if (inside(p2))
        candidates.push_back(p2);

    // A crossing at a corner is found by two edges. The first of them is kept.
    for (tagPOINTF c : candidates)
        if (!Has(out, c))
            out.push_back(c);
    // Contacts come in the order of the edges, not of the segment. From (30, 5) to (-10, 5) across
    // x from 0 to 20, the left edge gives (0, 5) before the right gives (20, 5), so the two are
    // exchanged.
    if (out.size() == 2 &&
        ((out[1].x - out[0].x) * (p2.x - p1.x) < 0 || (out[1].y - out[0].y) * (p2.y - p1.y) < 0))
        std::swap(out[0], out[1]);
    return out;
}

// Stricter than Inside: the margin is 1e-6, not 0.001, so a point 0.0005 outside is inside there
// but no dot here. It also takes the sides in one order only, with Bottom(r) not above Y and X not
// beyond Right(r).
bool KeepsDot(tagPOINTF p, const RectF& r)
{
    const bool besideY = Bottom(r) - 1e-6 <= p.y && p.y <= r.Y + 1e-6;
    const bool besideX = r.X - 1e-6 <= p.x && p.x <= Right(r) + 1e-6;
    return (r.X <= p.x && p.x <= Right(r) && Bottom(r) <= p.y && p.y <= r.Y) ||
           ((std::abs(p.x - r.X) < 1e-6 || std::abs(p.x - r.X - r.Width) < 1e-6) && besideY) ||
           ((std::abs(p.y - r.Y) < 1e-6 || std::abs(p.y - r.Y + r.Height) < 1e-6) && besideX);
}

// Keeps the two points that lie farthest apart, in their given order. On a tie the earlier pair
// stays. The piece must have at least two points.
Polyline Shortened(const Polyline& piece)
{
    size_t first = 0, second = 1;
    float best = 0;
    for (size_t i = 0; i + 1 < piece.size(); ++i)
        for (size_t j = i + 1; j < piece.size(); ++j) {
            const tagPOINTF d{piece[i].x - piece[j].x, piece[i].y - piece[j].y};
            if (std::sqrt(d.x * d.x + d.y * d.y) > best)
                best = std::sqrt(d.x * d.x + d.y * d.y), first = i, second = j;
        }
    return {piece[first], piece[second]};
}

// A polyline with the input polyline that made each of its links.
struct Joined {
    Polyline points;
    // Always one entry fewer than points, so a dot has none. Entry i belongs to the link from
    // point i to point i + 1.
    std::vector<int> sources;
};

// Only a link of another input polyline holds the piece already.
bool Takes(Joined& q, tagPOINTF a, tagPOINTF b, int source)
{
    Polyline& p = q.points;
    // The link is compared in both directions. A path that runs from A to B and back keeps its
    // second link, because that has the same source.
    for (size_t i = 0; i + 1 < p.size(); ++i)
        if (q.sources[i] != source &&
            ((Same(p[i], a) && Same(p[i + 1], b)) || (Same(p[i], b) && Same(p[i + 1], a))))
            return true;
    // Point and source go in at the same end, which keeps the two lists in step.
    const auto add = [&](bool inFront, tagPOINTF point) {
        p.insert(inFront ? p.begin() : p.end(), point);
        q.sources.insert(inFront ? q.sources.begin() : q.sources.end(), source);
    };
    // The order of these tests decides the shape. If A, B, A is to take A to C, the front matches
    // first and gives C, A, B, A. A lone dot has front and back in one, so there the new point
    // goes behind it.
    if (Same(p.front(), a))
        add(p.size() > 1, b);
    else if (Same(p.front(), b))
        add(true, a);
    else if (Same(p.back(), a))
        add(false, b);
    else if (Same(p.back(), b))
        add(false, a);
    else
        return false;
    return true;
}

}  // namespace

PathSet Plain::ClipPaths(const PathSet& paths, const RectF& rect, bool asStrip)
{
    std::vector<Joined> out;
    for (int line = 0; line < std::ssize(paths); ++line) {
        const Polyline& path = paths[line];
        // A dot goes in without a look at the earlier lines, so equal dots stay separate. An empty
        // path adds nothing.
        if (path.size() == 1 && KeepsDot(path[0], rect))
            out.push_back({path, {}});
        for (size_t i = 1; i < path.size(); ++i) {
            Polyline piece = ClipSegment(path[i - 1], path[i], rect);
            if (piece.size() > 2)
                piece = Shortened(piece);
            // A touch is the neighbour's, and a segment shorter than the tolerance is a dot.
            if (piece.size() == 1 && asStrip &&
                !(Inside(path[i - 1], rect) && Inside(path[i], rect) && KeepsDot(piece[0], rect)))
                continue;
            // Takes changes the line when it accepts, and none_of stops at the first line that
            // does. So a piece joins at most one line, and two lines that it would connect stay
            // two.
            const auto absorbs = [&](Joined& q) {
                return piece.size() == 1 ? Has(q.points, piece[0]) : Takes(q, piece[0], piece[1], line);
            };
            // In a rectangle from (0, 0) to (20, 10), the path (-10, 5), (10, 5), (10, -5) first
            // gives (0, 5) to (10, 5) as a new line. The second piece begins at its back and makes
            // it (0, 5), (10, 5), (10, 0).
            if ((piece.size() == 1 || piece.size() == 2) && std::ranges::none_of(out, absorbs))
                out.push_back({piece, std::vector<int>(piece.size() - 1, line)});
        }
    }
    PathSet lines;
    for (Joined& q : out)
        lines.push_back(std::move(q.points));
    return lines;
}
