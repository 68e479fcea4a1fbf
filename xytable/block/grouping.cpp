/*
 * Sorts shapes into groups small enough to be marked without moving the table. Seeds are taken by
 * size, an index of the shapes' centres yields the candidates round each seed, and TakeIn lets the
 * group's rectangle grow only as far as the limit allows. One flag per shape, shared by the
 * rounds, keeps a shape out of a second group.
 */
#include "xytable/block/grouping.h"

#include "xytable/block/rect_index.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The largest first, and of equals the last.
std::vector<int> SeedOrder(const std::vector<RectF>& bounds)
{
    std::vector<int> seeds(bounds.size());
    // Filled from the back, the indices run downwards (2, 1, 0 for three shapes), and the stable
    // sort keeps that order among equal areas.
    std::iota(seeds.rbegin(), seeds.rend(), 0);
    std::ranges::stable_sort(seeds, std::greater(), [&](int shape) { return AreaOf(bounds[shape]); });
    return seeds;
}

RectF SquareAround(tagPOINTF center, float reach)
{
    return {center.x - reach, center.y + reach, 2 * reach, 2 * reach};
}

RectIndex IndexOfCenters(const std::vector<RectF>& bounds)
{
    // One entry per shape, in the same order, so that an index found here is also an index into
    // the bounds.
    std::vector<RectF> centers;
    for (const RectF& rect : bounds)
        centers.push_back(SquareAround(Center(rect), 0));
    return RectIndex(centers);
}

float Distance(tagPOINTF a, tagPOINTF b)
{
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Grows the group's rectangle round the shape, unless that makes it too large.
bool TakeIn(RectF& group, const RectF& shape, const RectF& limit)
{
    if (shape.X >= group.X && shape.Y <= group.Y && Right(shape) <= Right(group) &&
        Bottom(shape) >= Bottom(group))
        return true;
    // Joined apart from the group, which must stay as it was when the shape is refused.
    RectF joined;
    if (!UnionRectFSafe(joined, group, shape) || !FitsInto(joined, limit))
        return false;
    group = joined;
    return true;
}

double DistanceFromOrigin(const ShapeGroup& group)
{
    const double x = group.rect.X, y = group.rect.Y;
    return std::sqrt(x * x + y * y);
}

}  // namespace

std::vector<ShapeGroup> GroupShapes(const std::vector<RectF>& bounds, const RectF& limit,
                                    const tagBlockMarkCtlData& ctl, const std::atomic<bool>& stop)
{
    // Blocks of 30 by 40 give a reach of 25.
    const double reach = std::sqrt(ctl.BlkSizeX * ctl.BlkSizeX + ctl.BlkSizeY * ctl.BlkSizeY) * 0.5;
    const RectIndex neighbours = ctl.bSplitSingleGroup ? RectIndex() : IndexOfCenters(bounds);
    std::vector<bool> taken(bounds.size());
    std::vector<ShapeGroup> groups;
    for (int seed : SeedOrder(bounds)) {
        if (taken[seed] || stop)
            continue;
        ShapeGroup& group = groups.emplace_back(ShapeGroup{bounds[seed], {}});
        const tagPOINTF center = Center(bounds[seed]);
        // Set before the search, which finds the seed's own centre too.
        taken[seed] = true;
        for (int shape : neighbours.Near(SquareAround(center, static_cast<float>(reach)))) {
            // The search covers a square; the distance cuts off its corners.
            if (!taken[shape] && Distance(Center(bounds[shape]), center) <= reach &&
                TakeIn(group.rect, bounds[shape], limit)) {
                taken[shape] = true;
                group.members.push_back(shape);
            }
        }
        // The binary search holds only while the neighbours come in ascending order of index.
        group.members.insert(std::ranges::lower_bound(group.members, seed), seed);
    }
    std::ranges::stable_sort(groups, {}, DistanceFromOrigin);
    return groups;
}
