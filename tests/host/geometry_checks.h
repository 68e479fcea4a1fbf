/*
 * Boils marking data and rectangles down to plain lines, lengths and edges that tests can compare.
 */
#pragma once

#include "host/draw/bounds.h"
#include "host/draw/shape.h"

#include <gmock/gmock.h>

inline PathSet AllLines(const std::vector<tagPathData>& paths)
{
    PathSet lines;
    for (const tagPathData& path : paths)
        lines.insert(lines.end(), path.lines.begin(), path.lines.end());
    return lines;
}

inline tagMarkDataPar MarkData(const CBaseShape& shape)
{
    tagMarkDataPar data;
    shape.GetMarkData(data, nullptr);
    return data;
}

// Adds up the distances between neighbouring points; a line of one point or none adds nothing, and
// the gap between two lines is not counted.
inline double TotalLength(const PathSet& lines)
{
    double length = 0;
    for (const Polyline& line : lines)
        for (size_t i = 1; i < line.size(); ++i)
            length += (ToVec(line[i]) - ToVec(line[i - 1])).Length();
    return length;
}

// Left, bottom, right, top.
using Edges = std::array<double, 4>;

// Y is the top edge here, so the order differs from the fields of RectF.
inline Edges EdgesOf(const RectF& rect)
{
    return {rect.X, Bottom(rect), Right(rect), rect.Y};
}

// Each edge may be off by the tolerance on its own.
inline auto AreAbout(const Edges& edges, double tolerance = 0.01)
{
    return testing::Pointwise(testing::DoubleNear(tolerance), edges);
}
