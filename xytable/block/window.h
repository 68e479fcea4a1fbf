#pragma once

#include "common/clipping.h"
#include "xytable/block/settings.h"

#include <cmath>

// Cutting compares on a grid, so that neighbouring blocks agree on where their joint is.
inline float Snapped(float value)
{
    return RoundToMultiple(value, kGridStep);
}

inline RectF Snapped(const RectF& rect)
{
    return {Snapped(rect.X), Snapped(rect.Y), Snapped(rect.Width), Snapped(rect.Height)};
}

// The share of the drawing that belongs to one block.
struct BlockWindow {
    RectF cell;                         // its place in the grid
    RectF window;                       // with the overlap, and with room for the waves
    Polyline joint;                     // its outline, closed; only where the joints are wavy
    std::vector<Polyline> laterJoints;  // of its wavy neighbours that come after it in reading order
};

BlockWindow WindowOf(const tagBlockMarkCtlData& ctl, const RectF& area, const BlockGrid& grid,
                     BlockPos block);

// What the blocks of a grid come to along one direction, so that a division that cannot be marked is told
// before a run.
struct BlockSpans {
    bool hasJoints = false;          // more than one block
    double narrowestCut = INFINITY;  // mm; the least that a block marks, with its overlap
    double widestReach = 0;          // mm; from a cell's centre to the farther side of its window
};
BlockSpans SpansOf(const tagBlockMarkCtlData& ctl, const RectF& area, const BlockGrid& grid,
                   AxisDirection direction);

// 1 for a point to the left of the line from a to b, -1 to its right, 0 on it.
int PointSideOfLine(tagPOINTF p, tagPOINTF a, tagPOINTF b);
// Takes out what lies on the window's right or bottom edge: the neighbour there marks it.
void removRBPointsInPath(const RectF& window, PathSet& paths);
// Takes out of clipped lines the segments that lie within the clip's tolerance of the right or bottom edge:
// the clip of the neighbour beyond takes them in as lying on its own edge, and marks them.
void RemoveNearJointSegments(const RectF& window, PathSet& cut);

tagPOINTF RotatePointDeg(float x, float y, float cx, float cy, double degrees);  // counter-clockwise
// Brings the cell's centre to the origin, with the block's correction.
void PlaceCalibrated(PathSet& paths, const BlockWindow& block, const tagBlockParamItem& correction);
