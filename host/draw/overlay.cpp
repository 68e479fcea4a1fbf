#include "host/draw/overlay.h"

#include "host/draw/bounds.h"
#include "host/draw/clipper_paths.h"

#include <optional>

// Clipper's own cutting of open paths drops level lines and those on the border, and turns others round. So
// the segments are cut here, and Clipper says which of the pieces lie inside.

namespace {

constexpr double kBorder = 0.0002;  // mm; what lies this close to the border lies on it

// A disc that the border does not enter. It spares the short segments of a curve a test against every edge.
struct Clearing {
    Vec center;
    double radius = 0;
    bool inside = false;

    bool Holds(Vec point) const { return (point - center).Dot(point - center) < radius * radius; }
};

class Region {
public:
    explicit Region(const Polyline& polygon)
        : m_polygon(polygon), m_box(Bounds(polygon).Rect()),
          m_area(Grown(AreaInside({ToClipper(polygon)}, ClipperLib::pftNonZero), kBorder))
    {
    }

    bool IsEmpty() const { return m_area.empty(); }

    bool MayReach(tagPOINTF a, tagPOINTF b) const
    {
        return std::max(a.x, b.x) >= m_box.X - kBorder && std::min(a.x, b.x) <= Right(m_box) + kBorder &&
               std::max(a.y, b.y) >= Bottom(m_box) - kBorder && std::min(a.y, b.y) <= m_box.Y + kBorder &&
               IsWithinReach(a) && IsWithinReach(b);
    }

    bool Contains(Vec point) const
    {
        bool inside = false;
        for (const ClipperLib::Path& contour : m_area)
            inside ^= ClipperLib::PointInPolygon(ToClipper(point), contour) != 0;
        return inside;
    }

    Clearing ClearingAt(Vec point) const
    {
        double nearest = INFINITY;  // squared
        Vec from = ToVec(m_polygon.back());
        for (tagPOINTF corner : m_polygon) {
            const Vec edge = ToVec(corner) - from, way = point - from;
            const double share = edge == Vec() ? 0 : std::clamp(way.Dot(edge) / edge.Dot(edge), 0.0, 1.0);
            const Vec gap = way - edge * share;
            nearest = std::min(nearest, gap.Dot(gap));
            from = ToVec(corner);
        }
        return {point, std::max(std::sqrt(nearest) - 3 * kBorder, 0.0), Contains(point)};
    }

    // Sorts in the shares of the way from a to b at which the side may change.
    void AddCuts(Vec a, Vec b, std::vector<double>& cuts) const
    {
        const Vec way = b - a;
        const double slack = kBorder * way.Length();
        Vec from = ToVec(m_polygon.back());
        double fromSide = way.Cross(from - a);
        for (tagPOINTF corner : m_polygon) {
            const Vec to = ToVec(corner);
            const double toSide = way.Cross(to - a);
            std::optional<Vec> meeting;
            if (std::abs(toSide) <= slack)
                meeting = to;
            else if (fromSide * toSide < 0 && std::abs(fromSide) > slack)
                meeting = from + (to - from) * (fromSide / (fromSide - toSide));
            if (meeting)
                if (const double share = (*meeting - a).Dot(way) / way.Dot(way); share > 0 && share < 1)
                    cuts.push_back(share);
            from = to;
            fromSide = toSide;
        }
        std::ranges::sort(cuts);
    }

private:
    const Polyline& m_polygon;
    const RectF m_box;
    const ClipperLib::Paths m_area;
};

// A dot, or what is left of a line that only touches the border from outside.
bool IsSliver(const Polyline& piece)
{
    const RectF box = Bounds(piece).Rect();
    return std::max(box.Width, box.Height) <= 2 * kBorder && std::ranges::all_of(piece, IsWithinReach);
}

void AppendPieces(const Polyline& line, const Region& region, Clearing& clearing, PathSet& result)
{
    Polyline piece;
    const auto endPiece = [&] {
        if (!piece.empty() && !IsSliver(piece))
            result.push_back(piece);
        piece.clear();
    };

    std::vector<double> cuts;
    for (size_t i = 1; i < line.size(); ++i) {
        if (!region.MayReach(line[i - 1], line[i])) {
            endPiece();
            continue;
        }
        const Vec a = ToVec(line[i - 1]), b = ToVec(line[i]);
        const auto at = [&](double share) { return share == 1 ? b : a + (b - a) * share; };
        if (!clearing.Holds(a) || !clearing.Holds(b))
            clearing = region.ClearingAt(a);
        const bool clear = clearing.Holds(b);
        cuts.assign(1, 1);
        if (!clear)
            region.AddCuts(a, b, cuts);
        double from = 0;
        for (double to : cuts) {
            if (!(clear ? clearing.inside : region.Contains(at((from + to) / 2)))) {
                endPiece();
            } else if (from > 0 && !piece.empty()) {
                piece.back() = Rounded(at(to));  // the same straight line goes on
            } else {
                if (piece.empty())
                    piece.push_back(Rounded(at(from)));
                piece.push_back(Rounded(at(to)));
            }
            from = to;
        }
    }
    endPiece();
}

}  // namespace

bool DoExecutePathsOverlay(const PathSet& paths, const Polyline& polygon, PathSet& result)
{
    if (!std::ranges::all_of(polygon, IsWithinReach))
        return false;
    const Region region(polygon);
    if (region.IsEmpty())
        return false;

    Clearing clearing;
    for (const Polyline& line : paths) {
        if (line.empty())
            continue;
        if (!IsSliver(line))
            AppendPieces(line, region, clearing, result);
        else if (region.MayReach(line[0], line[0]) && region.Contains(ToVec(line[0])))
            result.push_back(line);
    }
    return true;
}
