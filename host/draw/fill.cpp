#include "host/draw/fill.h"

#include "common/numbers.h"
#include "host/draw/clipper_paths.h"

#include <functional>
#include <optional>

namespace {

constexpr double kMostPoints = 2'000'000;
constexpr double kRingCost = 5;        // a point of a ring takes so much longer to make than one of a hatch
constexpr double kClosingGap = 0.001;  // mm
constexpr double kClosestRings = 0.0001;  // mm

struct Crossing {
    double x = 0;
    int winding = 0;
    size_t edge = 0;
};

// A stretch of one hatch line that lies inside, in coordinates in which the lines run along X.
struct Stretch {
    Crossing from, to;
};

// The hatch lines across an area, centred on it.
struct Rows {
    double first = 0, spacing = 0, count = 0;

    double Y(size_t row) const { return first + row * spacing; }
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
    return line.size() > 3 && (ToVec(line.front()) - ToVec(line.back())).Length() < kClosingGap;
}

template <class Visit>
void ForEachEdge(const PathSet& contours, const Affine& map, Visit visit)
{
    for (const Polyline& contour : contours) {
        Vec from = map(ToVec(contour.back()));
        for (tagPOINTF point : contour) {
            const Vec to = map(ToVec(point));
            visit(from, to);
            from = to;
        }
    }
}

std::vector<std::vector<Crossing>> FindCrossings(const PathSet& contours, const Affine& map, const Rows& rows)
{
    std::vector<std::vector<Crossing>> crossings(static_cast<size_t>(rows.count));
    size_t edge = 0;
    ForEachEdge(contours, map, [&](Vec a, Vec b) {
        const size_t end = rows.FirstAtOrAbove(std::max(a.y, b.y));
        for (size_t row = rows.FirstAtOrAbove(std::min(a.y, b.y)); row < end; ++row) {
            const double share = std::clamp((rows.Y(row) - a.y) / (b.y - a.y), 0.0, 1.0);
            crossings[row].push_back({a.x + (b.x - a.x) * share, a.y < b.y ? 1 : -1, edge});
        }
        ++edge;
    });
    return crossings;
}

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

// Where a line of the row before has ended.
struct LooseEnd {
    Crossing at;
    size_t line = 0;
};

// The beam stays on from one row to the next only along the border, never across a hole.
std::optional<size_t> TakeLineToJoin(std::vector<LooseEnd>& ends, const Stretch& next, double spacing)
{
    const auto found = std::ranges::find_if(ends, [&](const LooseEnd& end) {
        return end.at.edge == next.from.edge ||
               (end.at.winding == next.from.winding && std::abs(end.at.x - next.from.x) <= 2 * spacing);
    });
    if (found == ends.end())
        return std::nullopt;
    const size_t line = found->line;
    ends.erase(found);
    return line;
}

}  // namespace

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
    if (!IsPositiveFinite(layer.fLineSpacing) || !(std::abs(layer.fMargin) <= kFarthest) ||
        !std::isfinite(layer.fAngle) || !std::ranges::all_of(contours, withinReach))
        return false;

    if (layer.fMargin != 0 || layer.nFillType == FILL_RINGS) {
        const ClipperLib::Paths paths = ToClipper(contours);
        if (IsTooTangled(paths))
            return false;
        contours = FromClipper(Grown(AreaInside(paths, ForClipper(m_rule)), -layer.fMargin));
    }
    if (contours.empty())
        return true;
    return layer.nFillType == FILL_RINGS ? AddRings(contours, layer.fLineSpacing, lines)
                                         : AddHatch(contours, layer, lines);
}

bool Filler::AddRings(const PathSet& contours, double spacing, PathSet& lines)
{
    if (spacing < kClosestRings)
        return false;
    const double step = std::min(spacing, kFarthest);
    for (auto area = Grown(ToClipper(contours), -step / 2); !area.empty(); area = Grown(area, -step)) {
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
    const Affine toRows = Affine::Turn(-layer.fAngle), back = Affine::Turn(layer.fAngle);
    const double spacing = layer.fLineSpacing;
    double low = INFINITY, high = -INFINITY, climb = 0;
    ForEachEdge(contours, toRows, [&](Vec a, Vec b) {
        low = std::min(low, a.y);
        high = std::max(high, a.y);
        climb += std::abs(b.y - a.y);
    });
    const double count = std::max(std::round((high - low) / spacing), 1.0);
    if (!Afford(std::max(climb / spacing, count)))
        return false;

    const Rows rows{(low + high - (count - 1) * spacing) / 2, spacing, count};
    const bool alternate = layer.nFillType != FILL_ONE_WAY;
    const bool join = layer.nFillType == FILL_BOW || layer.nFillType == FILL_BOW_BY_AREA;
    auto crossings = FindCrossings(contours, toRows, rows);
    std::vector<LooseEnd> ends;
    for (size_t row = 0; row < crossings.size(); ++row) {
        // A plain bow goes on only from the line that it has just drawn.
        if (layer.nFillType == FILL_BOW && ends.size() > 1)
            ends.erase(ends.begin(), ends.end() - 1);
        std::vector<LooseEnd> newEnds;
        for (const Stretch& stretch : StretchesInside(crossings[row], m_rule, alternate && row % 2)) {
            const size_t line = TakeLineToJoin(ends, stretch, spacing).value_or(lines.size());
            if (line == lines.size())
                lines.emplace_back();
            for (double x : {stretch.from.x, stretch.to.x})
                lines[line].push_back(Rounded(back(Vec{x, rows.Y(row)})));
            if (join)
                newEnds.push_back({stretch.to, line});
        }
        ends = std::move(newEnds);
    }
    return true;
}

bool Filler::Afford(double points)
{
    m_points += points;
    return m_points <= kMostPoints;
}
