#pragma once

#include "host/draw/affine.h"

#include <polyclipping/clipper.hpp>

// Clipper counts in whole units. Coordinates must pass IsWithinReach before they are handed to it.
constexpr double kClipperUnitsPerMm = 1e5;

bool IsWithinReach(tagPOINTF point);

ClipperLib::IntPoint ToClipper(Vec point);
ClipperLib::Path ToClipper(const Polyline& line);
ClipperLib::Paths ToClipper(const PathSet& lines);
PathSet FromClipper(const ClipperLib::Paths& area);  // closed polylines

// True when so many edges cross, or lie side by side, that Clipper would not come back in good time.
bool IsTooTangled(const ClipperLib::Paths& contours);

// The area inside the contours, as outlines and holes that do not cross.
ClipperLib::Paths AreaInside(const ClipperLib::Paths& contours, ClipperLib::PolyFillType rule);
// Wider all round by `mm`, or narrower when that is negative.
ClipperLib::Paths Grown(const ClipperLib::Paths& area, double mm);
