#pragma once

#include <optional>
#include <set>
#include <span>

// A disk is marked in equal steps. Each has a window, one step wide, and marks the shapes whose centres lie
// in it. Degrees.
struct DiskSteps {
    float start = 0;  // where the first step stands
    float step = 1;
    int count = 10;

    // On the border between two windows, the earlier.
    int StepOf(float center) const;
};

// Between line positions, those closer than a thousandth of a degree counting as one: the shortest distance
// (1 for fewer than two positions), and the longest.
float ShortestDistance(const std::set<float>& linePositions);
float LongestDistance(const std::set<float>& linePositions);

// The widest steps that stop at every line, as many as it takes to reach every centre. Nothing when that
// is an absurd number.
std::optional<DiskSteps> PlanDiskSteps(const std::set<float>& linePositions, std::span<const float> centers,
                                       bool downwards);
