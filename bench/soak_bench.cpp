// A run that goes on until it is stopped, and a red light left on, must not take more memory as they go.

#include "bench/ratios.h"
#include "common/text.h"
#include "rotary/angle/dialog.h"
#include "tests/support/operator.h"
#include "xytable/block/dialog.h"

#include <array>
#include <atomic>
#include <cmath>

namespace {

// Takes the size of the heap after the first hundred passes, half way and at the end. Each is the least of a
// few passes in a row, so that what another thread holds for a moment does not count. It notes nothing else,
// so that it adds nothing to the heap itself.
class HeapWatch : public Witness {
public:
    enum Sample { AfterWarmUp, HalfWay, AtTheEnd };
    static constexpr int kWarmUp = 100, kSpread = 20;

    HeapWatch(int passes, bool red) : m_passes(passes), m_red(red) {}

    void OnBox(const Box&) override {}
    void OnMachineEvent(const CString&, const MachineEvent& event) override
    {
        const auto* path = std::get_if<PathEvent>(&event);
        if (m_red ? !(path && path->red) : !std::holds_alternative<CountEvent>(event))
            return;
        const int done = m_done + 1;
        const int starts[] = {kWarmUp, m_passes / 2, m_passes - kSpread};
        for (int sample = 0; sample < std::ssize(starts); ++sample)
            if (done > starts[sample] && done <= starts[sample] + kSpread)
                m_bytes[sample] = std::min(m_bytes[sample].load(), HeapBytes());
        m_done = done;
    }

    bool Done() const { return m_done >= m_passes; }
    double Bytes(Sample sample) const { return m_bytes[sample]; }

private:
    const int m_passes;
    const bool m_red;
    std::atomic<int> m_done = 0;
    std::array<std::atomic<double>, 3> m_bytes = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
};

struct Mode {
    const char* name;
    const char* section;
    int mark, redLight, stop;
};

const Mode kBlock = {"block", "BLOCKMARK", CDlgBlockMark::kMark, CDlgBlockMark::kRedLight,
                     CDlgBlockMark::kStop};
const Mode kAngle = {"angle", "ROTANGLEMARK", CDlgRotAngleMark::kMark, CDlgRotAngleMark::kRedLight,
                     CDlgRotAngleMark::kStop};

// A pass is a counted part when marking. A red light counts none, so there it is one outline shown, of which
// a pass shows several: the bound is tighter. The first half may still fill caches that stay, so the growth
// a pass is taken over the second half.
void Soak(benchmark::State& state, const Mode& mode, bool red, int passes)
{
    HeapWatch watch(passes, red);
    Operator op;
    op.ReportTo(watch);
    op.UseDemo();
    op.SetSettings(mode.section, "ContinuousMark=1");
    op.Open(Utf8ToWString(mode.name) + L".kvd");
    op.OpenMode(mode.name);
    op.Machine().SetPace(Pace::Unpaced);
    for (auto _ : state) {
        op.Click(red ? mode.redLight : mode.mark);
        op.WaitUntil([&] { return watch.Done(); });
        op.Click(mode.stop);
        op.Wait();
        const double warm = watch.Bytes(HeapWatch::AfterWarmUp), end = watch.Bytes(HeapWatch::AtTheEnd);
        ReportAtMost(state, "heap growth after 100 passes, %", 100 * (end / warm - 1), 10);
        ReportAtMost(state, red ? "bytes an outline, second half" : "bytes a pass, second half",
                     (end - watch.Bytes(HeapWatch::HalfWay)) / (passes / 2 - HeapWatch::kSpread),
                     red ? 0.5 : 4);
    }
}
RATIO(Soak, block_marking, kBlock, false, 10000);
RATIO(Soak, angle_marking, kAngle, false, 10000);
RATIO(Soak, block_red_light, kBlock, true, 100000);
RATIO(Soak, angle_red_light, kAngle, true, 100000);

}  // namespace
