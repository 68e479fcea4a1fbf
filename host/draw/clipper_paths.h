#pragma once

#include "host/draw/affine.h"

#include <cmath>
#include <polyclipping/clipper.hpp>

// Clipper counts in whole units. Coordinates must pass IsWithinReach before they are handed to it.
constexpr double kClipperUnitsPerMm = 1e5;

inline bool IsWithinReach(tagPOINTF point)
{
    return std::abs(point.x) <= kFarthest && std::abs(point.y) <= kFarthest;
}

inline ClipperLib::IntPoint ToClipper(Vec point)
{
    return {std::llround(point.x * kClipperUnitsPerMm), std::llround(point.y * kClipperUnitsPerMm)};
}

// The area inside the contours, as outlines and holes that do not cross.
inline ClipperLib::Paths ToClipperArea(const PathSet& contours, ClipperLib::PolyFillType rule)
{
    ClipperLib::Clipper clipper;
    for (const Polyline& contour : contours) {
        ClipperLib::Path path;
        for (tagPOINTF point : contour)
            path.push_back(ToClipper(ToVec(point)));
        clipper.AddPath(path, ClipperLib::ptSubject, true);
    }
    ClipperLib::Paths area;
    clipper.Execute(ClipperLib::ctUnion, area, rule, rule);
    return area;
}

// Wider all round by `mm`, or narrower when that is negative.
inline ClipperLib::Paths Grown(const ClipperLib::Paths& area, double mm)
{
    ClipperLib::ClipperOffset offset;
    offset.AddPaths(area, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    ClipperLib::Paths grown;
    offset.Execute(grown, mm * kClipperUnitsPerMm);
    return grown;
}

// Closed polylines.
inline PathSet FromClipper(const ClipperLib::Paths& area)
{
    PathSet contours;
    for (const ClipperLib::Path& path : area) {
        if (path.empty())
            continue;
        Polyline& contour = contours.emplace_back();
        for (const ClipperLib::IntPoint& point : path)
            contour.push_back(Rounded({point.X / kClipperUnitsPerMm, point.Y / kClipperUnitsPerMm}));
        contour.push_back(contour.front());
    }
    return contours;
}
