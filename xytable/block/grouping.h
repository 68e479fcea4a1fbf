#pragma once

#include "xytable/block/settings.h"

#include <atomic>

// Shapes that are marked, uncut, at one position of the table.
struct ShapeGroup {
    RectF rect;
    std::vector<int> members;  // in ascending order

    bool operator==(const ShapeGroup&) const = default;
};

// Gathers the shapes of these bounds into groups that fit into `limit`. The largest shape that is left takes
// in its neighbours within half a block's diagonal. The groups come in order of their distance from the
// origin; after a stop, only those made so far.
std::vector<ShapeGroup> GroupShapes(const std::vector<RectF>& bounds, const RectF& limit,
                                    const tagBlockMarkCtlData& ctl, const std::atomic<bool>& stop);

inline double AreaOf(const RectF& rect)
{
    return double(rect.Height) * rect.Width;
}

inline bool FitsInto(const RectF& rect, const RectF& limit)
{
    return rect.Width <= limit.Width && rect.Height <= limit.Height;
}
