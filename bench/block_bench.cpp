/*
 * Checks that block cutting stays cheap as the blocks get finer and the shapes more numerous.
 * BlockCutting works the dialog through an Operator while a Stopwatch witnesses the machine's
 * events; BlockGrouping calls GroupShapes directly. Both report ratios of times taken in the same
 * process, so the goals depend little on the speed of the computer.
 */
#include "bench/ratios.h"
#include "host/draw/filled_shape.h"
#include "host/draw/polyline.h"
#include "tests/support/operator.h"
#include "xytable/block/dialog.h"
#include "xytable/block/grouping.h"

#include <chrono>
#include <numbers>
#include <random>

namespace {

constexpr int kOutlines = 10000, kPointsEach = 100;

// Forgets the paths, and times the run from its first move to its end.
class Stopwatch : public Witness {
public:
    void OnBox(const Box&) override {}
    // The first event after an end starts the clock. The end event empties m_start as it takes the
    // time, so the next run is timed on its own.
    void OnMachineEvent(const CString&, const MachineEvent& event) override
    {
        const auto now = std::chrono::steady_clock::now();
        if (!m_start)
            m_start = now;
        if (std::holds_alternative<EndEvent>(event))
            m_best =
                std::min(m_best, std::chrono::duration<double>(now - *std::exchange(m_start, {})).count());
    }

    // Gives infinity if no run has ended since the last call, which leaves a caller's minimum
    // unchanged.
    double TakeBest() { return std::exchange(m_best, INFINITY); }

private:
    std::optional<std::chrono::steady_clock::time_point> m_start;
    double m_best = INFINITY;
};

// Circles of 1 mm, strewn over a square of 190 mm.
void DrawCircles(CBaseDoc& doc, bool asOneShape)
{
    // The fixed seed strews the circles alike for both variants and in each run.
    std::mt19937 random(1);
    std::uniform_real_distribution<float> place(-195, -5);
    const auto whole = std::make_shared<CFilledShape>();
    for (int i = 0; i < kOutlines; ++i) {
        auto circle = std::make_unique<CPolyLine>();
        const float x = place(random), y = place(random);
        for (int k = 0; k < kPointsEach; ++k) {
            // Dividing by one less than the count puts the last point at a full turn, on top of
            // the first, and so closes the circle.
            const float angle = 2 * std::numbers::pi_v<float> * k / (kPointsEach - 1);
            circle->m_vecPoints.push_back({x + 0.5f * std::cos(angle), y + 0.5f * std::sin(angle)});
        }
        if (asOneShape)
            whole->m_shapes.push_back(std::move(circle));
        else
            doc.m_shapes.push_back(std::move(circle));
    }
    if (asOneShape)
        doc.m_shapes.push_back(whole);
}

void BlockCutting(benchmark::State& state, bool asOneShape)
{
    Stopwatch stopwatch;
    Operator op;
    op.ReportTo(stopwatch);
    op.SetSettings("BLOCKMARK", "DivType=0 EnableBLKPar=0 SPLITTYPE=1 CUTX=2 CUTY=2");
    op.Draw("");
    StandInHost& host = op.Host();
    Ui::Call([&] { DrawCircles(*host.Frame().GetActiveDoc(), asOneShape); });
    op.OpenMode("block");

    const auto mark = [&] {
        op.Click(CDlgBlockMark::kMark);
        op.Wait();
    };
    // The same count goes into both fields, so 20 asks for 400 blocks and 2 for 4. Taking the best
    // also clears it, which keeps a coarse time out of the fine result.
    const auto markWith = [&](const CString& parts, double& best) {
        op.Type(CDlgBlockMark::kPartsX, parts);
        op.Type(CDlgBlockMark::kPartsY, parts);
        mark();
        best = std::min(best, stopwatch.TakeBest());
    };
    for (auto _ : state) {
        // Taken in turns, so that a spell of load on the machine falls on both.
        double coarse = INFINITY, fine = INFINITY;
        for (int i = 0; i < 7; ++i) {
            markWith(L"2", coarse);
            markWith(L"20", fine);
        }
        ReportAtMost(state, "20x20 / 2x2", fine / coarse, 2);
        // The fields still hold 20 here, so this is the peak of the fine run. Over a million
        // points, the goal allows 100 MB.
        ReportAtMost(state, "bytes a point", PeakBytesOf(mark) / (kOutlines * kPointsEach), 100);
    }
}
RATIO(BlockCutting, shapes, false);
RATIO(BlockCutting, one_shape, true);

void BlockGrouping(benchmark::State& state, double blockSize)
{
    tagBlockMarkCtlData ctl;
    ctl.BlkSizeX = ctl.BlkSizeY = blockSize;
    const RectF limit{0, 0, static_cast<float>(blockSize), static_cast<float>(blockSize)};
    const std::atomic<bool> stop = false;
    const auto secondsFor = [&](int count) {
        // Seeded anew for each count, so the 5000 rectangles are also the first 5000 of the 20000.
        // They are made before the timing starts.
        std::mt19937 random(1);
        std::uniform_real_distribution<float> place(0, 400), size(0.5, 3);
        std::vector<RectF> bounds(count);
        for (RectF& rect : bounds)
            rect = {place(random), place(random), size(random), size(random)};
        return SecondsFor([&] { benchmark::DoNotOptimize(GroupShapes(bounds, limit, ctl, stop)); });
    };
    // Linear growth would give a ratio of 4 and quadratic growth 16; the goal of 6 tells them
    // apart.
    for (auto _ : state)
        ReportAtMost(state, "4x input", secondsFor(20000) / secondsFor(5000), 6);
}
RATIO(BlockGrouping, large_blocks, 50);
RATIO(BlockGrouping, small_blocks, 5);

}  // namespace
