#pragma once

#include "common/geometry.h"

#include <random>
#include <string>

// Where a mode cuts a drawing: its joints or cuts across X and across Y, in drawing coordinates.
struct Cuts {
    std::vector<float> atX, atY;
};

// A drawing for a random workpiece, as the shapes of a .kvd file: a frame round `area`, so that the drawing's
// extent is known beforehand, and in it scribbles, circles, steep and nearly level lines, turned frames,
// fills and dots, many of them on the cuts or a hair beside them.
std::string RandomDrawing(std::mt19937& random, const RectF& area, const Cuts& cuts);

// The cuts between pieces of `step` from `start` along `length`, the last piece taking the rest; `heading` is
// -1 for pieces that follow each other downwards or to the left.
std::vector<float> EvenCuts(float start, float length, double step, int heading = 1);

// How to run a case of a seeded random test again: the seed that the test takes, and the case's place among
// those that it draws from that seed, `seed` × 1000 + `number` for the generator.
std::string RerunOf(int seed, int number);
// What a failing case prints: how to run it again, its settings and its whole drawing.
std::string FailingCase(int seed, int number, const std::string& settings, const std::string& shapes);

// The seed of a seeded random test: `fixed`, unless --gtest_random_seed=N chooses N instead.
int FirstSeed(int fixed);
