#include "bench/ratios.h"
#include "rotary/ring/marker.h"
#include "rotary/text/marker.h"
#include "tests/support/operator.h"

namespace {

constexpr int kCharacters = 500;

// Noting every path would cost more than marking it.
struct NoNotes : Witness {
    void OnMachineEvent(const CString&, const MachineEvent&) override {}
    void OnBox(const Box&) override {}
};

// The marker alone: a dialog would notice the end only with its next poll.
template <class Marker, class Record>
double SecondsToMark(int characters)
{
    NoNotes witness;
    Operator op;
    op.ReportTo(witness);
    op.Draw(R"({"kind": "text", "text": ")" + std::string(characters, 'S') + R"("})");
    op.Machine().SetPace(Pace::Unpaced);
    CBaseFrame& frame = op.Host().Frame();
    std::vector<tagDevDocs> docs;
    Ui::Call([&] { frame.CollectDevDocs(CBaseFrame::kAllDocuments, docs, false, true); });

    Record record;
    return SecondsFor([&] {
        frame.m_pMarkMgr->DoMark(docs, &record, std::make_unique<Marker>(frame.m_pParaMgr, 0, &record), true);
        while (frame.m_pMarkMgr->IsMarking(L""))
            std::this_thread::sleep_for(std::chrono::microseconds(50));
    });
}

void LongText(benchmark::State& state, double (*secondsToMark)(int), double goal)
{
    for (auto _ : state)
        ReportAtMost(state, "4x input", secondsToMark(4 * kCharacters) / secondsToMark(kCharacters), goal);
}
RATIO(LongText, ring, SecondsToMark<CRotRingMarker, RingMarkCtlData>, 6);
// Snapping compares every centre with all earlier ones, so this grows faster than the text.
RATIO(LongText, text, SecondsToMark<CRotTextMarker, RotMarkCtlData>, 10);

}  // namespace
