#pragma once

#include "common/geometry.h"

// Clipping step by step, each piece held against all that came before. The fast form must give the same bits.
namespace Plain {

PathSet ClipPaths(const PathSet& paths, const RectF& rect, bool asStrip);  // or as a rectangle alone

}
