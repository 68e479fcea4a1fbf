/*
 * Cuts and groups shapes the slow way, as the yardstick for the indexed code. Cut picks the shapes
 * near a block by their rectangles and hands outlines and fills to CutLayer one after the other;
 * that gathers paths and sends them through the straight or the wavy cut, depending on style and
 * joint. HasPathsIn takes the straight road for every shape, with no look at rectangles. Results
 * are compared bit for bit, so the order in which lines are snapped, cut and appended is part of
 * the contract.
 */
#include "plain_blocks.h"

#include "frame/edge_segments.h"
#include "host/draw/overlay.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The lines come in by value, so snapping leaves the caller's drawing as it was.
void Append(PathSet& to, PathSet lines, int times = 1)
{
    SnapPathsToGrid(lines, kGridStep);
    for (int i = 0; i < times; ++i)
        to.insert(to.end(), lines.begin(), lines.end());
}

// Lines first, without what lies on the right or bottom joint, and then the drawing's dots.
void CutStraight(const PathSet& lines, const BlockWindow& block, PathSet& result)
{
    PathSet strokes, dots, cut;
    for (const Polyline& line : lines)
        (line.size() == 1 ? dots : strokes).push_back(line);
    CollectBlockPaths(strokes, block.window, cut);
    // True when no point is more than 0.001 from the first on either axis, and for an empty line,
    // where the test of a point does not run.
    const auto isDot = [](const Polyline& line) {
        return std::ranges::all_of(line, [&](tagPOINTF p) {
            return std::abs(p.x - line[0].x) < 0.001 && std::abs(p.y - line[0].y) < 0.001;
        });
    };
    // Strokes that the clip has shrunk to a dot are taken out before the edge segments are removed
    // and put back afterwards. On a right or bottom joint they would otherwise count as lying
    // along it.
    PathSet cutDots;
    for (Polyline& line : cut)
        if (isDot(line))
            cutDots.push_back(line);
    std::erase_if(cut, isDot);
    // With the right side at 60, a point at 59.9995 counts as on the joint and one at 59.99 does
    // not.
    const float right = Snapped(Right(block.window)), bottom = Snapped(Bottom(block.window));
    RemoveEdgeSegments(
        cut, [&](tagPOINTF p) { return p.y - bottom <= 0.001; },
        [&](tagPOINTF p) { return right - p.x <= 0.001; });
    cut.insert(cut.end(), cutDots.begin(), cutDots.end());
    CollectBlockPaths(dots, block.window, cut);
    result.insert(result.end(), cut.begin(), cut.end());
}

// Lines to the wavy outline, and then each dot that this block has and no later neighbour has too.
void CutToJoint(const PathSet& lines, const BlockWindow& block, PathSet& result)
{
    PathSet strokes;
    for (const Polyline& line : lines)
        if (line.size() != 1)
            strokes.push_back(line);
    DoExecutePathsOverlay(strokes, block.joint, result);
    const auto has = [](const Polyline& outline, const Polyline& dot) {
        PathSet kept;
        DoExecutePathsOverlay({dot}, outline, kept);
        return !kept.empty();
    };
    // A dot on a shared outline goes to the last block that has it: if blocks 3 and 4 both do,
    // block 3 finds it in laterJoints and leaves it to block 4.
    for (const Polyline& dot : lines)
        if (dot.size() == 1 && has(block.joint, dot) &&
            std::ranges::none_of(block.laterJoints, [&](const Polyline& later) { return has(later, dot); }))
            result.push_back(dot);
}

PathSet CutLayer(const std::vector<tagPathData>& paths, bool isFill, const BlockWindow& block,
                 BlockCutter::Style style)
{
    if (style == BlockCutter::ForRedFrame)
        return {Outline(block.window)};
    const bool wavy = style == BlockCutter::ForMarking && !block.joint.empty();
    // Paths wait here to be cut together. Fills with repeats 1, 1, 3, 1 give one cut of the first
    // two, three cuts of the third and one of the last. Repeats of outlines are not looked at.
    PathSet result, waiting;
    const auto cutWaiting = [&](int times) {
        for (int i = 0; i < times; ++i)
            if (wavy)
                CutToJoint(waiting, block, result);
            else if (style == BlockCutter::ForMarking)
                CutStraight(waiting, block, result);
            else
                CollectBlockPaths(waiting, block.window, result);
        waiting.clear();
    };
    for (const tagPathData& path : paths) {
        const bool repeated = isFill && path.nRepeat > 1;
        if (repeated)
            cutWaiting(1);
        Append(waiting, path.lines);
        if (repeated)
            cutWaiting(path.nRepeat);
    }
    cutWaiting(1);
    // Runs once over the joined result, after the repeats, since it judges the layer as a whole.
    if (style == BlockCutter::ForMarking && !wavy)
        removRBPointsInPath(block.window, result);
    return result;
}

}  // namespace

std::vector<tagPathData> Plain::Cut(const std::vector<tagMarkDataPar>& data, const BlockWindow& block,
                                    BlockCutter::Style style)
{
    std::vector<tagPathData> cuts;
    for (const tagMarkDataPar& shape : data) {
        const RectF box = Snapped(shape.rect), window = block.window;
        // Y grows upwards, so Y is the top of a rectangle and Bottom the smaller value. A shape is
        // skipped when it lies more than 0.001 outside: with the window's right side at 60, a box
        // from 60.0005 is still cut and one from 60.002 is not.
        if (box.X > Snapped(Right(window)) + 0.001 || window.X > Snapped(Right(box)) + 0.001 ||
            Snapped(Bottom(box)) > window.Y + 0.001 || Snapped(Bottom(window)) > box.Y + 0.001)
            continue;
        // Each layer that has paths gives one cut under the pen of its first path, even if no line
        // is left in it. The repeat is 1 because CutLayer has already written the repeats out.
        for (const auto* paths : {&shape.outlines, &shape.fills})
            if (!paths->empty())
                cuts.push_back(
                    {paths->front().nPen, 1, CutLayer(*paths, paths == &shape.fills, block, style)});
    }
    return cuts;
}

bool Plain::HasPathsIn(const std::vector<tagMarkDataPar>& data, const BlockWindow& block)
{
    for (const tagMarkDataPar& shape : data) {
        PathSet lines;
        for (const auto* paths : {&shape.outlines, &shape.fills}) {
            // The lines are kept between the two rounds: the first tests the outlines, the second
            // outlines and fills together.
            for (const tagPathData& path : *paths)
                Append(lines, path.lines, paths == &shape.fills ? path.nRepeat : 1);
            PathSet cut;
            CutStraight(lines, block, cut);
            removRBPointsInPath(block.window, cut);
            if (!cut.empty())
                return true;
        }
    }
    return false;
}

std::vector<ShapeGroup> Plain::GroupShapes(const std::vector<RectF>& bounds, const RectF& limit, bool single)
{
    // Half the diagonal of the limit: 30 x 40 mm gives 25 mm.
    const double reach =
        std::sqrt(double(limit.Width) * limit.Width + double(limit.Height) * limit.Height) / 2;
    std::vector<int> left(bounds.size());
    std::iota(left.begin(), left.end(), 0);
    std::vector<ShapeGroup> groups;
    while (!left.empty()) {
        int seed = left.front();
        // The largest shape starts the group; among equal areas the last one wins, because of >=.
        for (int shape : left)
            if (AreaOf(bounds[shape]) >= AreaOf(bounds[seed]))
                seed = shape;

        ShapeGroup group{bounds[seed], {}};
        const auto joins = [&](const RectF& rect) {
            // Measured from the seed's centre, not from that of the growing group, so the reach
            // does not wander as shapes join.
            const float dx = Center(rect).x - Center(bounds[seed]).x,
                        dy = Center(rect).y - Center(bounds[seed]).y;
            if (single || std::sqrt(dx * dx + dy * dy) > reach)
                return false;
            // A shape inside the group joins without a look at the limit. A seed larger than the
            // limit therefore still takes in what lies within it.
            if (rect.X >= group.rect.X && rect.Y <= group.rect.Y && Right(rect) <= Right(group.rect) &&
                Bottom(rect) >= Bottom(group.rect))
                return true;
            RectF both;
            const bool fits = UnionRectFSafe(both, group.rect, rect) && FitsInto(both, limit);
            group.rect = fits ? both : group.rect;
            return fits;
        };
        // The shapes are visited in rising order, which keeps the members sorted for the binary
        // search below. The seed joins without a test, so each round shortens the list and the
        // loop ends.
        for (int shape : left)
            if (shape == seed || joins(bounds[shape]))
                group.members.push_back(shape);
        std::erase_if(left, [&](int shape) { return std::ranges::binary_search(group.members, shape); });
        groups.push_back(group);
    }
    // Nearest top left corner to the origin first; groups at equal distance stay in the order they
    // were formed.
    std::ranges::stable_sort(groups, {}, [](const ShapeGroup& group) {
        return std::sqrt(double(group.rect.X) * group.rect.X + double(group.rect.Y) * group.rect.Y);
    });
    return groups;
}
