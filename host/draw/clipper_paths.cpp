/*
 * Turns millimetre polylines into Clipper's whole-number paths and back, and wraps the Clipper
 * calls that unite contours and widen or narrow an area. Points are checked with IsWithinReach
 * before they are converted, and IsTooTangled then weeds out input that would take too long in
 * AreaInside. FromClipper brings the result back to millimetres. The functions share no state.
 */
#include "host/draw/clipper_paths.h"

#include <algorithm>
#include <cmath>

using namespace ClipperLib;

namespace {

constexpr size_t kMostCrossings = 200'000;
constexpr size_t kMostNeighbours = 200'000'000;  // pairs of edges at one height

struct Edge {
    Vec low, high;

    // The products differ in sign when the other edge's ends lie on opposite sides of this edge's
    // line. An end on the line gives zero, so neighbours in a contour, which share a corner, do
    // not count as crossing.
    bool Separates(const Edge& other) const
    {
        return (high - low).Cross(other.low - low) * (high - low).Cross(other.high - low) < 0;
    }
};

std::vector<Edge> EdgesFromTheBottom(const Paths& contours)
{
    std::vector<Edge> edges;
    for (const Path& contour : contours) {
        for (size_t i = 0; i < contour.size(); ++i) {
            const IntPoint &a = contour[i], &b = contour[(i + 1) % contour.size()];
            const Vec from{double(a.X), double(a.Y)}, to{double(b.X), double(b.Y)};
            edges.push_back(a.Y < b.Y ? Edge{from, to} : Edge{to, from});
        }
    }
    std::ranges::sort(edges, {}, [](const Edge& edge) { return edge.low.y; });
    return edges;
}

}  // namespace

bool IsWithinReach(tagPOINTF point)
{
    // A NaN fails its comparison and so counts as out of reach.
    return std::abs(point.x) <= kFarthest && std::abs(point.y) <= kFarthest;
}

IntPoint ToClipper(Vec point)
{
    return {std::llround(point.x * kClipperUnitsPerMm), std::llround(point.y * kClipperUnitsPerMm)};
}

Path ToClipper(const Polyline& line)
{
    Path path;
    for (tagPOINTF point : line)
        path.push_back(ToClipper(ToVec(point)));
    return path;
}

Paths ToClipper(const PathSet& lines)
{
    Paths paths;
    for (const Polyline& line : lines)
        paths.push_back(ToClipper(line));
    return paths;
}

PathSet FromClipper(const Paths& area)
{
    PathSet contours;
    for (const Path& path : area) {
        if (path.empty())
            continue;
        Polyline& contour = contours.emplace_back();
        for (const IntPoint& point : path)
            contour.push_back(Rounded({point.X / kClipperUnitsPerMm, point.Y / kClipperUnitsPerMm}));
        // Clipper leaves the closing point out of its paths; here the first point is repeated to
        // close the polyline.
        contour.push_back(contour.front());
    }
    return contours;
}

bool IsTooTangled(const Paths& contours)
{
    const std::vector<Edge> edges = EdgesFromTheBottom(contours);
    size_t neighbours = 0, crossings = 0;
    for (auto edge = edges.begin(); edge != edges.end(); ++edge) {
        // The edges are sorted by their lower ends, so the first one that starts above this edge's
        // top ends the search.
        for (auto other = edge + 1; other != edges.end() && other->low.y <= edge->high.y; ++other) {
            crossings += edge->Separates(*other) && other->Separates(*edge);
            if (++neighbours > kMostNeighbours || crossings > kMostCrossings)
                return true;
        }
    }
    return false;
}

Paths AreaInside(const Paths& contours, PolyFillType rule)
{
    Clipper clipper;
    clipper.AddPaths(contours, ptSubject, true);
    Paths area;
    clipper.Execute(ctUnion, area, rule, rule);
    return area;
}

Paths Grown(const Paths& area, double mm)
{
    ClipperOffset offset;
    offset.AddPaths(area, jtMiter, etClosedPolygon);
    Paths grown;
    offset.Execute(grown, mm * kClipperUnitsPerMm);
    return grown;
}
