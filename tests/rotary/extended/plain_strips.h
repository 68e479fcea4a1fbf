#pragma once

#include "rotary/extended/strips.h"

// Strip marking step by step: every strip clips the whole drawing. The marker must send the same bits.
namespace Plain {

std::vector<tagPathData> MarkStrips(const Shapes& shapes, const RotMarkCtlData& ctl, const tagAxisRow& axis);

}
