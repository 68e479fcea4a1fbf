#pragma once

#include "common/geometry.h"

// Appends the parts of the polylines that lie inside the polygon or on its border, dots included, in their
// own order and direction. False for a polygon without an area.
bool DoExecutePathsOverlay(const PathSet& paths, const Polyline& polygon, PathSet& result);
