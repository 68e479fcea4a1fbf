/*
 * Collects the paths of every shape, then cuts the whole set once per strip and returns what is
 * left in field coordinates, strip after strip.
 */
#include "tests/rotary/extended/plain_strips.h"

#include "common/clipping.h"

std::vector<tagPathData> Plain::MarkStrips(const Shapes& shapes, const RotMarkCtlData& ctl,
                                           const tagAxisRow& axis)
{
    std::vector<tagPathData> sets, marked;
    for (const CBaseShape* shape : shapes) {
        tagMarkDataPar data;
        shape->GetMarkData(data, nullptr);
        sets.insert(sets.end(), data.outlines.begin(), data.outlines.end());
        sets.insert(sets.end(), data.fills.begin(), data.fills.end());
    }

    RectF drawing;
    GetShapesRect(shapes, drawing, false);
    const StripPlan plan(drawing, ctl, {}, axis);
    for (int strip = 0; strip < plan.Count(); ++strip) {
        const RectF rect = plan.CutRect(strip);
        const auto [lowerLeft, lowerRight, upperRight] = plan.CutCorners(strip);
        for (const tagPathData& set : sets) {
            PathSet lines;
            ClipPathsToStrip(set.lines, rect, lines);
            // Has to come before the move, since the cut corners are in drawing coordinates, as
            // the clipped lines still are.
            RemoveCutEdgeSegments(lowerLeft, lowerRight, upperRight, lines);
            plan.MoveToField(strip, lines);
            // A set that misses the strip adds no entry.
            if (!lines.empty())
                marked.push_back({set.nPen, set.nRepeat, std::move(lines)});
        }
    }
    return marked;
}
