#pragma once

#include <cmath>
#include <numbers>

constexpr double kAngleEpsilon = 1e-6;

// The angle from 0 to 180 degrees that is as far from the top as `degrees`, which must not be negative.
inline float FoldToHalfTurn(float degrees)
{
    const float withinTurn = std::fmod(degrees, 360.0f);
    return withinTurn > 180 ? 360 - withinTurn : withinTurn;
}
