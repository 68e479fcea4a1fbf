/*
 * Makes the lines that fill closed contours, one path for each enabled layer that yields lines.
 * Fill hands each layer's contours to FillArea, which checks the figures, applies the margin
 * through Clipper and passes the area on to AddRings or AddHatch. A hatch is worked out in turned
 * coordinates, where its lines run along X: the edges are cut by rows, the cuts paired into
 * stretches, and the stretches joined along the border if the pattern wants it. All calls on one
 * Filler draw on the same budget of points, kept by Afford.
 */
#include "host/draw/fill.h"

#include "common/numbers.h"
#include "host/draw/clipper_paths.h"

#include <functional>
#include <map>
#include <optional>

namespace {

constexpr double kMostPoints = 2'000'000;
constexpr double kRingCost = 5;        // a point of a ring takes so much longer to make than one of a hatch
constexpr double kClosingGap = 0.001;  // mm
constexpr double kClosestRings = 0.0001;  // mm

// In coordinates in which the hatch lines run along X.
struct Edge {
    Vec from, to;
    size_t previous = 0, next = 0;  // round its contour

    bool Rises() const { return from.y < to.y; }
};

struct Crossing {
    double x = 0;
    int winding = 0;
    size_t edge = 0;
};

// A stretch of one hatch line that lies inside.
struct Stretch {
    Crossing from, to;
};

// The hatch lines across an area, centred on it.
struct Rows {
    double first = 0, spacing = 0, count = 0;

    double Y(size_t row) const { return first + row * spacing; }
    // With first 0.5, spacing 1 and count 3, a height of 1 gives row 1 and a height of 9 gives 3,
    // one past the last row. The clamp comes before the cast, since a negative double has no valid
    // size_t.
    size_t FirstAtOrAbove(double y) const
    {
        return static_cast<size_t>(std::clamp(std::ceil((y - first) / spacing), 0.0, count));
    }
};

ClipperLib::PolyFillType ForClipper(FillRule rule)
{
    return rule == FillRule::EvenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero;
}

bool IsClosed(const Polyline& line)
{
    // Even a triangle needs four points here, because the first is repeated at the end.
    return line.size() > 3 && (ToVec(line.front()) - ToVec(line.back())).Length() < kClosingGap;
}

// The links wrap round within each contour: if it starts at edge 4 and has four points, edge 4 has
// 7 before it and 5 after it. The edge from the last point back to the first closes any small gap
// that IsClosed lets through.
std::vector<Edge> EdgesOf(const PathSet& contours, const Affine& map)
{
    std::vector<Edge> edges;
    for (const Polyline& contour : contours) {
        const size_t first = edges.size(), count = contour.size();
        for (size_t i = 0; i < count; ++i) {
            const size_t next = (i + 1) % count;
            edges.push_back({map(ToVec(contour[i])), map(ToVec(contour[next])),
                             first + (i + count - 1) % count, first + next});
        }
    }
    return edges;
}

// An edge owns the rows from its lower end up to, but not including, its upper end. A row through
// a corner between two rising edges is thus cut once, not twice, and a level edge is never cut,
// which also keeps the division below from meeting zero. Each row gets as many rising as falling
// cuts from a closed contour, so the depth in StretchesInside comes back to zero.
std::vector<std::vector<Crossing>> FindCrossings(const std::vector<Edge>& edges, const Rows& rows)
{
    std::vector<std::vector<Crossing>> crossings(static_cast<size_t>(rows.count));
    for (size_t i = 0; i < edges.size(); ++i) {
        const Vec a = edges[i].from, b = edges[i].to;
        const size_t end = rows.FirstAtOrAbove(std::max(a.y, b.y));
        for (size_t row = rows.FirstAtOrAbove(std::min(a.y, b.y)); row < end; ++row) {
            // Rounding can put the row a hair beyond the edge's ends; the clamp keeps the cut on
            // the edge.
            const double share = std::clamp((rows.Y(row) - a.y) / (b.y - a.y), 0.0, 1.0);
            crossings[row].push_back({a.x + (b.x - a.x) * share, edges[i].Rises() ? 1 : -1, i});
        }
    }
    return crossings;
}

// Walks along the row and gives a stretch each time the depth returns to zero. Windings of 1, 1,
// -1, -1 make one stretch under NonZero, from the first cut to the last, but two under EvenOdd.
// Stretches without length are dropped.
std::vector<Stretch> StretchesInside(std::vector<Crossing>& crossings, FillRule rule, bool backwards)
{
    std::ranges::sort(
        crossings, [&](const Crossing& a, const Crossing& b) { return backwards ? a.x > b.x : a.x < b.x; });
    std::vector<Stretch> stretches;
    Crossing entry;
    int depth = 0;
    for (const Crossing& crossing : crossings) {
        if (depth == 0)
            entry = crossing;
        depth = rule == FillRule::EvenOdd ? !depth : depth + crossing.winding;
        if (depth == 0 && crossing.x != entry.x)
            stretches.push_back({entry, crossing});
    }
    return stretches;
}

// The lines of the row before, by the edge on which they have ended.
using LooseEnds = std::map<size_t, size_t>;

// The beam stays on from one row to the next only along the border. Follows it down from `edge` at `row` to a
// loose end, and gives that line with the corners on the way up from it.
std::optional<size_t> FindLineToJoin(const std::vector<Edge>& edges, size_t edge, const Rows& rows,
                                     size_t row, const LooseEnds& ends, std::vector<Vec>& corners)
{
    // A rising edge has its lower end at `from`, so the way down leads to the previous edges;
    // otherwise it leads to the next ones.
    const bool backwards = edges[edge].Rises();
    while (!ends.contains(edge)) {
        const Vec corner = backwards ? edges[edge].from : edges[edge].to;
        // A corner may be passed only if it lies above the row before and not above this one. The
        // walk cannot go round for ever, as the upper end of the edge it started on lies above
        // this row and would stop it.
        if (ends.empty() || rows.FirstAtOrAbove(corner.y) != row) {
            // The caller starts its new line with this same vector, so corners from a failed walk
            // must not stay in it.
            corners.clear();
            return std::nullopt;
        }
        corners.push_back(corner);
        edge = backwards ? edges[edge].previous : edges[edge].next;
    }
    std::ranges::reverse(corners);
    return ends.at(edge);
}

void Hatch(const std::vector<Edge>& edges, const Rows& rows, int pattern, FillRule rule, const Affine& map,
           PathSet& lines)
{
    auto crossings = FindCrossings(edges, rows);
    LooseEnds ends;
    for (size_t row = 0; row < crossings.size(); ++row) {
        LooseEnds newEnds;
        // Odd rows run backwards in every pattern but FILL_ONE_WAY, so a stretch tends to start
        // near where the last row ended.
        for (const Stretch& stretch :
             StretchesInside(crossings[row], rule, pattern != FILL_ONE_WAY && row % 2)) {
            std::vector<Vec> points;
            // An index equal to lines.size() stands for a new line. The one-way and two-way
            // patterns never record loose ends, so each of their stretches gets a line of its own.
            const size_t line =
                FindLineToJoin(edges, stretch.from.edge, rows, row, ends, points).value_or(lines.size());
            if (line == lines.size())
                lines.emplace_back();
            points.insert(points.end(), {{stretch.from.x, rows.Y(row)}, {stretch.to.x, rows.Y(row)}});
            for (Vec point : points)
                lines[line].push_back(Rounded(map(point)));

            if (pattern == FILL_BOW)
                newEnds.clear();  // it goes on only from the line that it has just drawn
            if (pattern == FILL_BOW || pattern == FILL_BOW_BY_AREA)
                newEnds[stretch.to.edge] = line;
        }
        ends = std::move(newEnds);
    }
}

}  // namespace

// On failure, paths of layers finished earlier stay in `paths`; callers have to clear them.
bool Filler::Fill(const std::vector<PathSet>& parts, std::vector<tagPathData>& paths)
{
    PathSet whole;
    for (const PathSet& part : parts)
        whole.insert(whole.end(), part.begin(), part.end());

    for (const SHAPE_FILLER_PARAM& layer : m_fill.layers) {
        if (!layer.bEnable)
            continue;
        tagPathData path{layer.nPenNum, TruncateToInt(layer.nFillMarkCount), {}};
        const auto fillArea = [&](const PathSet& area) { return FillArea(area, layer, path.lines); };
        if (!(layer.bWholeConsider ? fillArea(whole) : std::ranges::all_of(parts, fillArea)))
            return false;
        if (!path.lines.empty())
            paths.push_back(std::move(path));
    }
    return true;
}

bool Filler::FillArea(PathSet contours, const SHAPE_FILLER_PARAM& layer, PathSet& lines)
{
    std::erase_if(contours, std::not_fn(IsClosed));
    const auto withinReach = [](const Polyline& line) { return std::ranges::all_of(line, IsWithinReach); };
    // The margin test is written as a negation so that NaN is refused too.
    if (!IsPositiveFinite(layer.fLineSpacing) || !(std::abs(layer.fMargin) <= kFarthest) ||
        !std::isfinite(layer.fAngle) || !std::ranges::all_of(contours, withinReach))
        return false;

    // A plain hatch without a margin skips Clipper, because StretchesInside applies the fill rule
    // itself. A positive margin narrows the area, a negative one widens it.
    if (layer.fMargin != 0 || layer.nFillType == FILL_RINGS) {
        const ClipperLib::Paths paths = ToClipper(contours);
        if (IsTooTangled(paths))
            return false;
        contours = FromClipper(Grown(AreaInside(paths, ForClipper(m_rule)), -layer.fMargin));
    }
    // A margin that swallows the whole area is no failure; it just gives no lines.
    if (contours.empty())
        return true;
    return layer.nFillType == FILL_RINGS ? AddRings(contours, layer.fLineSpacing, lines)
                                         : AddHatch(contours, layer, lines);
}

bool Filler::AddRings(const PathSet& contours, double spacing, PathSet& lines)
{
    // Clipper works in whole units, 10 of them to this limit; a much smaller step could round to
    // nothing and the loop would not end.
    if (spacing < kClosestRings)
        return false;
    const double step = std::min(spacing, kFarthest);
    // The first ring lies half a spacing inside the border, the others a full spacing apart. A 9
    // mm square with a spacing of 2 gets rings 7 and 3 mm wide, and then nothing is left.
    for (auto area = Grown(ToClipper(contours), -step / 2); !area.empty(); area = Grown(area, -step)) {
        // Drops needless points before the next ring is made from this one, so that they do not
        // pile up.
        ClipperLib::CleanPolygons(area);
        for (Polyline& ring : FromClipper(area)) {
            if (!Afford(ring.size() * kRingCost))
                return false;
            lines.push_back(std::move(ring));
        }
    }
    return true;
}

bool Filler::AddHatch(const PathSet& contours, const SHAPE_FILLER_PARAM& layer, PathSet& lines)
{
    const std::vector<Edge> edges = EdgesOf(contours, Affine::Turn(-layer.fAngle));
    const double spacing = layer.fLineSpacing;
    double low = INFINITY, high = -INFINITY, climb = 0;
    for (const Edge& edge : edges) {
        // Looking at `from` alone is enough, since each corner is the `from` of one edge.
        low = std::min(low, edge.from.y);
        high = std::max(high, edge.from.y);
        climb += std::abs(edge.to.y - edge.from.y);
    }
    const double count = std::max(std::round((high - low) / spacing), 1.0);
    // The climb divided by the spacing estimates the cuts, and so the end points, of all rows. The
    // row count is tested as well, because FindCrossings sets aside a list for each row. This has
    // to come before Hatch, which has no limit of its own.
    if (!Afford(std::max(climb / spacing, count)))
        return false;

    // Shares the leftover height between both ends: from 0 to 10 with a spacing of 3 there are
    // three rows, at 2, 5 and 8.
    const Rows rows{(low + high - (count - 1) * spacing) / 2, spacing, count};
    Hatch(edges, rows, layer.nFillType, m_rule, Affine::Turn(layer.fAngle), lines);
    return true;
}

// The sum is never reset, so once it is over the limit, every later request on this Filler fails
// too.
bool Filler::Afford(double points)
{
    m_points += points;
    return m_points <= kMostPoints;
}
