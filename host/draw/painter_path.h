#pragma once

#include "host/draw/plotter.h"

#include <QPainterPath>

// The border of an area is closed even where the path leaves it open.
inline void Plot(const QPainterPath& path, Plotter& plotter, bool area)
{
    const auto at = [&](int i) { return Vec{path.elementAt(i).x, path.elementAt(i).y}; };
    for (int i = 0; i < path.elementCount(); ++i) {
        if (path.elementAt(i).isMoveTo())
            plotter.MoveTo(at(i));
        else if (path.elementAt(i).isLineTo())
            plotter.LineTo(at(i));
        else if (path.elementAt(i).isCurveTo())
            plotter.CurveTo(at(i), at(i + 1), at(i + 2));
        if (area && (i + 1 == path.elementCount() || path.elementAt(i + 1).isMoveTo()))
            plotter.Close();
    }
}
