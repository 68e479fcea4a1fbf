/*
 * Times ClipPathsToRect against the plain reference clipper on the same paths, and against itself
 * on four times as many segments. Each input comes from a maker function, so straight hatch lines
 * and long waves go through one benchmark.
 */
#include "bench/ratios.h"
#include "common/clipping.h"
#include "tests/common/plain_clipping.h"

#include <cmath>

namespace {

constexpr int kSegments = 40000;
constexpr RectF kBlock{0, 400, 100, 400};

PathSet HatchLines(int segments)
{
    PathSet lines;
    for (int i = 0; i < segments; ++i) {
        // The half step puts each line in the middle of its share of the height, off the borders:
        // the first of 40000 lies at 0.005.
        const float y = kBlock.Height * (i + 0.5f) / segments;
        lines.push_back({{-10, y}, {110, y}});
    }
    return lines;
}

// Waves of 1,000 segments each, reaching past both sides.
PathSet Curves(int segments)
{
    PathSet curves(segments / 1000);
    for (size_t k = 0; k < curves.size(); ++k)
        for (int i = 0; i <= 1000; ++i)
            curves[k].push_back({-5 + 0.11f * i, 2 + 2.4f * k + std::sin(0.1f * i)});
    // x runs from -5 to 105. At 160 curves the highest crest is about 2 + 2.4 * 159 + 1 = 384.6,
    // still below the block's height of 400.
    return curves;
}

void Clipping(benchmark::State& state, PathSet (*make)(int), double goal)
{
    const PathSet paths = make(kSegments), fourTimes = make(4 * kSegments);
    PathSet out;
    for (auto _ : state) {
        // Taken in turns, so that a spell of load on the machine falls on both.
        double fast = HUGE_VAL, slower = HUGE_VAL;
        for (int turn = 0; turn < 3; ++turn) {
            fast = std::min(fast, SecondsFor([&] { ClipPathsToRect(paths, kBlock, out); }));
            slower = std::min(slower, SecondsFor([&] { ClipPathsToRect(fourTimes, kBlock, out); }));
        }
        ReportAtLeast(state, "plain/fast",
                      SecondsFor([&] { out = Plain::ClipPaths(paths, kBlock, false); }) / fast, goal);
        ReportAtMost(state, "4x input", slower / fast, 6);
    }
}
RATIO(Clipping, hatch, HatchLines, 200);
RATIO(Clipping, curves, Curves, 100);

}  // namespace
