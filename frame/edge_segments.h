#pragma once

#include "common/geometry.h"

#include <functional>

// Takes out of clipped polylines what lies on either of two cut edges, because the neighbour marks it.
// Each test says whether a point is on its edge. A polyline that loses a middle segment is split, and its
// tail goes to the end of the list.
using EdgeTest = std::function<bool(tagPOINTF)>;
void RemoveEdgeSegments(PathSet& paths, const EdgeTest& onFirstEdge, const EdgeTest& onSecondEdge);
