/*
 * Holds what shapes share: fetching their outlines, filling marking data from plain lines, and
 * measuring the extent of a group.
 */
#include "host/draw/shape.h"

#include "host/draw/bounds.h"

void CBaseShape::GetOutLinePath(std::vector<tagPathData>& paths) const
{
    tagMarkDataPar data;
    // The result is not looked at, so `paths` is replaced even when the shape marks nothing.
    GetMarkData(data, nullptr);
    paths = std::move(data.outlines);
}

bool CAffineShape::SetOutlineData(tagMarkDataPar& data, PathSet lines) const
{
    GetRectangle(data.rect);
    data.bOutlineFirst = 1;
    data.outlines.clear();
    data.fills.clear();
    // One entry in the shape's pen, marked once; without lines both lists stay empty.
    if (!lines.empty())
        data.outlines.push_back({GetPenIndex(), 1, std::move(lines)});
    return data.HasPaths();
}

RectF ShapesExtent(const Shapes& shapes)
{
    Bounds bounds;
    for (const CBaseShape* shape : shapes) {
        RectF rect;
        shape->GetRectangle(rect);
        // A rectangle without a size is a dot's, or that of a shape that marks nothing.
        if (tagMarkDataPar data; rect.Width > 0 || rect.Height > 0 || shape->GetMarkData(data, nullptr))
            bounds.Add(rect);
    }
    return bounds.Rect();
}
