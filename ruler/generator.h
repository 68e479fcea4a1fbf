#pragma once

#include "ruler/tick_builder.h"

#include <optional>
#include <set>

constexpr int kMostTicks = 200'000;    // of a ruler, with all its copies
constexpr double kFarthestTick = 1e7;  // mm or degrees

struct RulerShapes {
    OwnedShapes shapes;              // in marking order
    std::set<float> linePositions;   // of the line ticks
    std::vector<float> angles;       // of each shape of a disk, which its centre need not tell
    std::optional<size_t> unloaded;  // the first condition whose vector file did not load, and has no ticks
};

Shapes PointersTo(const OwnedShapes& shapes);

// Nothing for a ruler that is absurdly large, or would take an absurd amount of time and memory.
std::optional<RulerShapes> GenerateShapes(const Ruler& ruler, Layout layout);
