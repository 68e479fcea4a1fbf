#include "bench/ratios.h"
#include "tests/support/temp_folder.h"
#include "xytable/move/plan.h"

#include <climits>

namespace {

// A damaged count must cost about as much as the positions that are really there.
void ReadingAPlan(benchmark::State& state, int positions)
{
    const TempFolder folder;
    CIniFile file(folder.Write("plans.cfg", "[FileBegin]\n[FileEnd]\n"), true);
    file.Load();
    WritePlans(file, {{L"plan", std::vector<tagMovePlanItem>(positions)}});
    const auto secondsWithCount = [&](int count) {
        file.WriteInt(kMoveSection, L"ITEMNUM0", count);
        return SecondsFor([&] { benchmark::DoNotOptimize(ReadPlans(file)); });
    };
    for (auto _ : state)
        ReportAtMost(state, "absurd count", secondsWithCount(INT_MAX) / secondsWithCount(positions), 2);
}
RATIO(ReadingAPlan, positions2000, 2000);

}  // namespace
