#pragma once

#include "common/mark_records.h"

// The direction flag of a move on a rotary or extended axis.
enum TurnFlag { FORWARD = 0, BACKWARD = 1 };

// The direction flag of a move on an XY table: the positive direction is 1 along X, but 0 along Y.
constexpr int TableFlag(AxisDirection axis, bool positive)
{
    return (axis == ALONG_X) == positive;
}
