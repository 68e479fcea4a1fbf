#include "bench/ratios.h"
#include "ruler/dialog.h"
#include "ruler/ruler_file.h"
#include "tests/support/operator.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// The dialog sees the end of a run only at its next poll, which would hide the time that the run takes.
struct EndWatch : Witness {
    void OnMachineEvent(const CString&, const MachineEvent& event) override
    {
        if (std::holds_alternative<EndEvent>(event))
            endedAt = Clock::now();
    }
    void OnBox(const Box&) override { refused = true; }

    std::atomic<Clock::time_point> endedAt;
    std::atomic<bool> refused = false;
};

double SecondsToMark(Operator& op, const EndWatch& watch)
{
    std::chrono::duration<double> best{HUGE_VAL};
    for (int tries = 0; tries < 7; ++tries) {
        const auto start = Clock::now();
        op.Click(CDlgSupRuler::kMark);
        op.Wait();
        best = std::min<decltype(best)>(best, watch.endedAt.load() - start);
    }
    return best.count();
}

// A press on Mark makes the ticks and marks them. Comparing each with every other would cost sixteen times
// as much for four times the ticks.
void RulerMarking(benchmark::State& state, RulerType type)
{
    EndWatch witness;
    Operator op;
    op.ReportTo(witness);
    op.Draw("");
    op.OpenMode("ruler");
    op.Machine().SetPace(Pace::Unpaced);

    const auto secondsFor = [&](int ticks) {
        Ruler ruler;
        ruler.RULERTYPE = type;
        tagSupRulerTickCont& cond = ruler.conditions.emplace_back();
        cond.TICKACCOUNT = ticks;
        cond.TICKPOSINC = 360.0f / static_cast<float>(ticks);
        const CString path = op.Home().Path("ticks.zrl");
        if (CIniFile file(path, true); !WriteRuler(file, ruler))
            state.SkipWithError("the ruler was not written");
        op.ChooseFile(path);
        op.Click(CDlgSupRuler::kOpen);
        return SecondsToMark(op, witness);
    };
    for (auto _ : state)
        ReportAtMost(state, "4x ticks", secondsFor(20'000) / secondsFor(5'000), 6);
    if (witness.refused)
        state.SkipWithError("the ruler was refused");
}
RATIO(RulerMarking, straight, RULER_STRAIGHT);
RATIO(RulerMarking, disk, RULER_DISK);
RATIO(RulerMarking, ring, RULER_RING);

// A file that takes long to read but holds little: read once, a hundred ticks cost hardly more than one.
void RulerVectorFile(benchmark::State& state, int ticks)
{
    const TempFolder folder;
    std::string plot;
    for (int i = 0; i < 100'000; ++i)
        plot += "PU0,0;";
    Ruler ruler;
    tagSupRulerTickCont& cond = ruler.conditions.emplace_back();
    cond.TYPE = TICK_VECTOR_FILE;
    cond.TICKVFILENAME = folder.Write("tick.plt", plot + "PD80,0,0,160,0,0;");

    const auto secondsFor = [&](int count) {
        cond.TICKACCOUNT = count;
        return SecondsFor([&] {
            if (std::ssize(GenerateShapes(ruler, Layout::Mark).value().shapes) != count)
                state.SkipWithError("the file did not load");
        });
    };
    for (auto _ : state)
        ReportAtMost(state, "100x ticks", secondsFor(ticks) / secondsFor(1), 2);
}
RATIO(RulerVectorFile, ticks100, 100);

// Filled values are the dearest ordinary ticks. A long row of them is made, an absurd one refused at once.
void RulerRefusal(benchmark::State& state, int ticks)
{
    Ruler ruler;
    tagSupRulerTickCont& cond = ruler.conditions.emplace_back();
    cond.TYPE = TICK_VALUE;
    cond.ENABLEFILL = 1;

    const auto secondsFor = [&](int count, bool affordable) {
        cond.TICKACCOUNT = count;
        return SecondsFor([&] {
            if (GenerateShapes(ruler, Layout::Draw).has_value() != affordable)
                state.SkipWithError("the ruler was misjudged");
        });
    };
    for (auto _ : state)
        ReportAtLeast(state, "made/refused", secondsFor(20'000, true) / secondsFor(ticks, false), 100);
}
RATIO(RulerRefusal, values100000, 100'000);

}  // namespace
