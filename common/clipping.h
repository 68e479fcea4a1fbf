#pragma once

#include "common/geometry.h"

constexpr float kGridStep = 0.0001f;  // mm; block cutting compares on this grid

// The part of a segment inside the rectangle, in the segment's direction; returns the number of points.
int ClipSegmentToRect(const tagPOINTF& p1, const tagPOINTF& p2, const RectF& rect, Polyline& out);

// Clips segment by segment and joins the pieces end to end, in near-linear time. A piece that another
// polyline has already drawn is dropped, so repeated lines come out once; a polyline that runs back over
// itself comes out so.
bool ClipPathsToRect(const PathSet& paths, const RectF& rect, PathSet& out);
// The same for one of the rectangles that a drawing is cut into: what only touches it, or ends on its edge,
// is left to the neighbour that it reaches into, and a segment shorter than the tolerance counts as a dot.
bool ClipPathsToStrip(const PathSet& paths, const RectF& rect, PathSet& out);
// The same for polylines cut into runs, each run beginning where the one before it of its polyline ends;
// `lines[i]` numbers the polyline of `runs[i]`. They come out as the whole polylines would.
bool ClipPathsToStrip(std::span<const Polyline* const> runs, std::span<const int> lines, const RectF& rect,
                      PathSet& out);

// False when nothing between the corners `low` and `high` can add to what is clipped to `rect`: an index
// may leave such polylines out. This is wider than an overlap test, because the tolerances let a segment
// that lies close to an edge's line touch that edge from afar.
bool MayReachRect(tagPOINTF low, tagPOINTF high, const RectF& rect);

float RoundToMultiple(float value, float step);
int SnapPathsToGrid(PathSet& paths, float step);

// Appends the polylines that lie inside the block, whole, and then the clipped pieces of those that cross, as
// ClipPathsToStrip gives them.
bool CollectBlockPaths(const PathSet& paths, const RectF& block, PathSet& out);
bool CollectBlockPaths(std::span<const Polyline* const> paths, const RectF& block, PathSet& out);
