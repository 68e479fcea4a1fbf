#include "xytable/block/window.h"

#include "common/numbers.h"
#include "common/path_joiner.h"
#include "frame/edge_segments.h"
#include "xytable/block/wave_path.h"

#include <numbers>

namespace {

constexpr double kFarMargin = 0.01;  // mm; the far edges have no neighbour to mark what lies on them
constexpr double kSamePoint = 1e-6;

struct Stretch {
    float start = 0, length = 0;
};

// A block along one direction.
struct Side {
    Stretch cell, cut, window;
    bool jointBefore = false, jointAfter = false;
};

Side SideOf(const BlockLine& line, int index, double overlap, double waveDepth)
{
    const bool before = index > 0, after = index < line.count - 1;
    const auto grown = [&](Stretch stretch, double eachJoint, bool farMargin) {
        const double length = stretch.length + (farMargin ? kFarMargin : 0) + (before + after) * eachJoint;
        return Stretch{static_cast<float>(stretch.start - line.heading * before * eachJoint),
                       static_cast<float>(length)};
    };
    const Stretch cell{static_cast<float>(line.start + line.heading * index * line.pitch),
                       static_cast<float>(after ? line.pitch : line.length - index * line.pitch)};
    const Stretch cut = grown(cell, overlap / 2, before && !after);
    return {cell, cut, grown(cut, waveDepth / 2, line.count == 1), before, after};
}

RectF RectOf(Stretch x, Stretch y)
{
    return {x.start, y.start, x.length, y.length};
}

// Clockwise from the bottom left.
std::array<tagPOINTF, 4> SnappedCorners(const RectF& rect)
{
    const float left = Snapped(rect.X), top = Snapped(rect.Y);
    const float right = Snapped(Right(rect)), bottom = Snapped(Bottom(rect));
    return {{{left, bottom}, {left, top}, {right, top}, {right, bottom}}};
}

void AppendUnlessThere(Polyline& line, tagPOINTF point)
{
    if (line.empty() || std::abs(line.back().x - point.x) >= kSamePoint ||
        std::abs(line.back().y - point.y) >= kSamePoint)
        line.push_back(point);
}

// Neighbours run along their joint in opposite directions; with whole periods that gives the same wave. Its
// samples are taken from the lower or the left end of the joint on both sides, so that both outlines have the
// same points: chords from opposite ends would part, and lose or double a sliver between them.
Polyline JointPolygon(const Side& x, const Side& y, const CWavePath& wave)
{
    const auto corners = SnappedCorners(RectOf(x.cut, y.cut));
    const bool wavy[] = {x.jointBefore, y.jointBefore, x.jointAfter, y.jointAfter};
    Polyline polygon = {corners[0]};
    for (size_t edge = 0; edge < corners.size(); ++edge) {
        const tagPOINTF end = corners[(edge + 1) % corners.size()];
        const bool backwards = edge >= 2;  // the right edge runs down, the bottom one to the left
        Polyline samples;
        if (wavy[edge])
            wave.Build(backwards ? Polyline{end, corners[edge]} : Polyline{corners[edge], end}, samples);
        if (backwards)
            std::ranges::reverse(samples);
        for (tagPOINTF sample : samples)
            AppendUnlessThere(polygon, sample);
        AppendUnlessThere(polygon, end);
    }
    return polygon;
}

BlockWindow WindowAlone(const tagBlockMarkCtlData& ctl, const RectF& area, const BlockGrid& grid,
                        BlockPos block)
{
    const bool wavy = ctl.IsGrid() && ctl.DEALGAP;
    const auto side = [&](AxisDirection direction, double overlap) {
        return SideOf({area, direction, ctl.BlockSize(direction), grid.Along(direction)},
                      block.Along(direction), ctl.IsGrid() ? overlap : 0, wavy ? ctl.GAPWIDTH : 0);
    };
    const Side x = side(ALONG_X, ctl.BLKGAPX), y = side(ALONG_Y, ctl.BLKGAPY);
    const CWavePath wave{.fAmplitude = static_cast<float>(ctl.GAPWIDTH) * 0.5f,
                         .nCount = static_cast<std::int16_t>(ctl.CYCLE + 1)};
    return {RectOf(x.cell, y.cell),
            Snapped(RectOf(x.window, y.window)),
            wavy ? JointPolygon(x, y, wave) : Polyline(),
            {}};
}

}  // namespace

BlockWindow WindowOf(const tagBlockMarkCtlData& ctl, const RectF& area, const BlockGrid& grid, BlockPos block)
{
    BlockWindow window = WindowAlone(ctl, area, grid, block);
    if (window.joint.empty())
        return window;
    for (const BlockPos later :
         {BlockPos{block.column + 1, block.row}, BlockPos{block.column - 1, block.row + 1},
          BlockPos{block.column, block.row + 1}, BlockPos{block.column + 1, block.row + 1}})
        if (grid.Holds(later))
            window.laterJoints.push_back(WindowAlone(ctl, area, grid, later).joint);
    return window;
}

BlockSpans SpansOf(const tagBlockMarkCtlData& ctl, const RectF& area, const BlockGrid& grid,
                   AxisDirection direction)
{
    const bool wavy = ctl.IsGrid() && ctl.DEALGAP;
    const double overlap = ctl.IsGrid() ? (direction == ALONG_X ? ctl.BLKGAPX : ctl.BLKGAPY) : 0;
    const double margin = overlap / 2 + (wavy ? ctl.GAPWIDTH / 2 : 0);  // at each joint
    const BlockLine line{area, direction, ctl.BlockSize(direction), grid.Along(direction)};
    BlockSpans spans{line.count > 1};
    for (int index = 0; index < line.count; ++index) {
        const Side side = SideOf(line, index, overlap, 0);
        // The far margin is no more than slack for rounding.
        const double beyond = std::max(side.jointBefore ? margin : 0, side.jointAfter ? margin : 0);
        spans.narrowestCut = std::min<double>(spans.narrowestCut, side.cut.length);
        spans.widestReach = std::max(spans.widestReach, side.cell.length / 2.0 + beyond);
    }
    return spans;
}

int PointSideOfLine(tagPOINTF p, tagPOINTF a, tagPOINTF b)
{
    const auto snap = [](float distance) { return static_cast<float>(RoundHalfAway(distance * 1e4) / 1e4); };
    const float cross = snap(p.x - b.x) * snap(a.y - b.y) - snap(a.x - b.x) * snap(p.y - b.y);
    return (cross > 0) - (cross < 0);
}

void removRBPointsInPath(const RectF& window, PathSet& paths)
{
    const auto corners = SnappedCorners(window);
    const tagPOINTF a = corners[0], b = corners[3], c = corners[2];

    // Nearly all points are so far from the edge that the rounded test need not be made.
    RemoveEdgeSegments(
        paths, [=](tagPOINTF p) { return !(p.y - b.y > kFarMargin) && PointSideOfLine(p, a, b) <= 0; },
        [=](tagPOINTF p) { return !(b.x - p.x > kFarMargin) && PointSideOfLine(p, b, c) <= 0; });
}

// Such a dot stands for a piece shorter than the clipper's tolerance, so it is held to that tolerance too.
void RemoveNearJointSegments(const RectF& window, PathSet& cut)
{
    const tagPOINTF corner = SnappedCorners(window)[3];
    // Dots, and lines too short for the neighbour's clip to take in as more than a dot, are held to the rule
    // for dots, as the drawing's own are.
    const auto isDot = [](const Polyline& line) {
        return std::ranges::all_of(line, [&](tagPOINTF p) { return Coincide(p, line.front()); });
    };
    const auto dots = std::ranges::stable_partition(cut, std::not_fn(isDot));
    PathSet held(std::make_move_iterator(dots.begin()), std::make_move_iterator(dots.end()));
    cut.erase(dots.begin(), dots.end());
    RemoveEdgeSegments(
        cut, [=](tagPOINTF p) { return p.y - corner.y <= kCoincidence; },
        [=](tagPOINTF p) { return corner.x - p.x <= kCoincidence; });
    std::ranges::move(held, std::back_inserter(cut));
}

tagPOINTF RotatePointDeg(float x, float y, float cx, float cy, double degrees)
{
    const auto angle = static_cast<float>(degrees * std::numbers::pi / 180);
    const float cosine = std::cos(angle), sine = std::sin(angle);
    return {cosine * (x - cx) - sine * (y - cy) + cx, cosine * (y - cy) + sine * (x - cx) + cy};
}

void PlaceCalibrated(PathSet& paths, const BlockWindow& block, const tagBlockParamItem& correction)
{
    const tagPOINTF pivot = Center(block.window), center = Center(block.cell);
    for (Polyline& line : paths) {
        for (tagPOINTF& point : line) {
            const tagPOINTF turned = RotatePointDeg(point.x, point.y, pivot.x, pivot.y, correction.dAngle);
            point = {static_cast<float>(turned.x - center.x + correction.dOffsetX),
                     static_cast<float>(turned.y - center.y + correction.dOffsetY)};
        }
    }
}
