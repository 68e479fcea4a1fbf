#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

inline double RoundHalfAway(double x)
{
    return x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
}

// Towards zero, like a cast, but defined for every value: it saturates, and NaN gives 0.
inline int TruncateToInt(double x)
{
    return std::isnan(x) ? 0 : static_cast<int>(std::clamp<double>(x, INT_MIN, INT_MAX));
}

inline bool IsPositiveFinite(double x)
{
    return x > 0 && std::isfinite(x);
}
