#pragma once

#include "ruler/ruler.h"

constexpr int kMostCopies = 10'000;  // of an array

// Whether figures, typed or from a file, can make a ruler. Each says what is wrong in a box and returns
// false.
bool RequireConditionCount(long long count);
bool RequireCondition(const tagSupRulerTickCont& cond);
bool RequireRuler(const Ruler& ruler);
bool RequireRingDiameter(const Ruler& ruler);

// For the condition at `index`, whose vector file has not loaded: says which file, and why. Always false.
bool RefuseUnloadedFile(const tagSupRulerTickCont& cond, size_t index);
