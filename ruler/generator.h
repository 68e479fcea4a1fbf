#pragma once

#include "ruler/tick_builder.h"

#include <optional>
#include <set>

constexpr int kMostTicks = 200'000;    // of a ruler, with all its copies
constexpr double kFarthestTick = 1e7;  // mm or degrees

struct RulerShapes {
    OwnedShapes shapes;             // in marking order
    std::set<float> linePositions;  // of the line ticks
    // Degrees, for each shape of a disk or ring, which its centre in the mark layout does not tell: its
    // offset from its tick is in millimetres there. A disk's is its tick's angle; a ring's, where the ring
    // stands while the shape's centre is marked.
    std::vector<float> angles;
    std::optional<size_t> unloaded;  // the first condition whose vector file did not load, and has no ticks
};

Shapes PointersTo(const OwnedShapes& shapes);

// Nothing for a ruler that is absurdly large, or would take an absurd amount of time and memory.
std::optional<RulerShapes> GenerateShapes(const Ruler& ruler, Layout layout);
