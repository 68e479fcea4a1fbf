#pragma once

#include "xytable/block/cutter.h"
#include "xytable/block/grouping.h"

// Cutting and grouping step by step, with a look at every shape each time. The fast forms must give the same
// bits.
namespace Plain {

std::vector<tagPathData> Cut(const std::vector<tagMarkDataPar>& data, const BlockWindow& block,
                             BlockCutter::Style style);
bool HasPathsIn(const std::vector<tagMarkDataPar>& data, const BlockWindow& block);

std::vector<ShapeGroup> GroupShapes(const std::vector<RectF>& bounds, const RectF& limit, bool single);

}  // namespace Plain
