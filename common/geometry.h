#pragma once

#include "platform/graphics.h"

#include <vector>

// Millimetres in single precision, Y up. Every tolerance here is part of the behaviour.

struct tagPOINTF {
    float x = 0, y = 0;
    bool operator==(const tagPOINTF&) const = default;
};

using Polyline = std::vector<tagPOINTF>;  // a single point is a dot to be marked
using PathSet = std::vector<Polyline>;

inline float Right(const RectF& rect)
{
    return rect.X + rect.Width;
}

inline float Bottom(const RectF& rect)
{
    return rect.Y - rect.Height;
}

inline tagPOINTF Center(const RectF& rect)
{
    return {rect.X + rect.Width * 0.5f, rect.Y - rect.Height * 0.5f};
}

// Closed, clockwise from the top left corner.
Polyline Outline(const RectF& rect);

// The side (1, -1, or 0 for on it) of p0 against the line through p1 and p2, on a grid of 0.001 mm.
int PointOrientation(const tagPOINTF& p0, const tagPOINTF& p1, const tagPOINTF& p2, double tolerance);

// A union in which a horizontal or vertical line still counts. Two empty rectangles leave `out` alone.
// True when `out` is not empty.
bool UnionRectFSafe(RectF& out, const RectF& a, const RectF& b);

// Where the segments 1-2 and 3-4 cross. With a vertical one the point is not checked to lie on them. On a
// level or upright segment the point lies on it to the bit.
bool SegmentIntersection(tagPOINTF& out, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                         float y4);

// How the segments 1-2 and 3-4 meet: 0 not at all, 1 in one point, 2 to 5 along a stretch, which begins
// at point 3, 4, 1 or 2 in that order.
int SegmentRelation(std::vector<tagPOINTF>& contacts, float x1, float y1, float x2, float y2, float x3,
                    float y3, float x4, float y4);
