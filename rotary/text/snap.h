#pragma once

#include "rotary/characters/characters.h"

#include <cmath>

// Gives centres that are nearly level with an earlier one the very same coordinate, so that a column of
// characters is marked without a turn in between. The first character of a line stays as it is.
inline void SnapCenters(std::vector<CharCenterRec>& records)
{
    constexpr double kNearlyLevel = 0.1;  // mm
    for (auto record = records.begin(); record != records.end(); ++record) {
        for (auto earlier = records.begin(); earlier != record && record->nChar > 0; ++earlier) {
            if (std::abs(earlier->x - record->x) < kNearlyLevel)
                record->x = earlier->x;
            else if (std::abs(earlier->y - record->y) < kNearlyLevel)
                record->y = earlier->y;
        }
    }
}
