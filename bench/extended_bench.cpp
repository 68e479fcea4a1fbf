/*
 * Measures the extended rotary mode on a million points, given as 10,000 shapes or as one. Strips
 * runs the marker without its dialog and compares many strips with few and with the plain
 * reference, in time and in peak memory. StripPreview opens the dialog and compares a mouse move
 * during a drag with a full redraw.
 */
#include "bench/ratios.h"
#include "rotary/extended/dialog.h"
#include "rotary/extended/marker.h"
#include "tests/rotary/extended/line_shape.h"
#include "tests/rotary/extended/plain_strips.h"
#include "tests/support/operator.h"

#include <numbers>

namespace {

constexpr int kRows = 100, kPointsPerOutline = 100;
constexpr int kPoints = kRows * kRows * kPointsPerOutline;
constexpr float kSize = 100;  // mm

// A million points: 10,000 circles that fill a square.
ShapeList Circles(bool asOneShape)
{
    PathSet circles;
    for (int n = 0; n < kRows * kRows; ++n) {
        Polyline& circle = circles.emplace_back();
        for (int i = 0; i < kPointsPerOutline; ++i) {
            const float angle = 2 * std::numbers::pi_v<float> * i / (kPointsPerOutline - 1);
            // Each circle sits in its own cell of 1 mm, column from the remainder and row from the
            // whole division. A radius of 0.48 leaves 0.04 mm between neighbours.
            circle.push_back(
                {n % kRows + 0.5f + 0.48f * std::cos(angle), n / kRows + 0.5f + 0.48f * std::sin(angle)});
        }
    }
    if (asOneShape)
        return {std::make_shared<LineShape>(std::move(circles))};
    ShapeList shapes;
    for (const Polyline& circle : circles)
        shapes.push_back(std::make_shared<LineShape>(PathSet{circle}));
    return shapes;
}

void Strips(benchmark::State& state, bool asOneShape)
{
    const TempFolder home;
    auto host = Ui::Call([&] { return std::make_unique<StandInHost>(home.Path(), Pace::Unpaced, nullptr); });
    CBaseFrame& frame = host->Frame();
    CBaseDoc doc;
    doc.m_shapes = Circles(asOneShape);
    const std::vector<tagDevDocs> list = {{L"1", {{L"circles", doc.GetShapes(), DefaultPens()}}}};

    RotMarkCtlData ctl;
    // 10 strips make a step of 10 mm, 1000 a step of 0.1 mm. The marker is given the address of
    // ctl, so waiting until the host is idle both completes the timed work and keeps StepLen from
    // changing during a run.
    const auto mark = [&](float strips) {
        ctl.StepLen = kSize / strips;
        frame.m_pMarkMgr->DoMark(list, &ctl, std::make_unique<CRotExtMarker>(frame.m_pParaMgr, 0, &ctl),
                                 true);
        while (host->IsBusy())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    };
    for (auto _ : state) {
        const double few = SecondsFor([&] { mark(10); }), many = SecondsFor([&] { mark(1000); });
        // A hundred times as many strips may take at most five times as long.
        ReportAtMost(state, "1000/10 strips", many / few, 5);
        // ctl still has the step of the last run, 0.1 mm, so the plain version cuts the same 1000
        // strips as the time it is divided by.
        ReportAtLeast(state, "plain/fast",
                      SecondsFor([&] { Plain::MarkStrips(doc.GetShapes(), ctl, {}); }) / many, 5);
        const double peak = std::max(PeakBytesOf([&] { mark(10); }), PeakBytesOf([&] { mark(1000); }));
        ReportAtMost(state, "bytes/point", peak / kPoints, 100);
    }
    // The host is destroyed through Ui::Call, as it was made, and while its folder still exists.
    Ui::Call([&] { host.reset(); });
}
RATIO(Strips, separate_shapes, false);
RATIO(Strips, one_shape, true);

// What a move of the mouse costs while it drags a cut line, against drawing the view afresh.
void StripPreview(benchmark::State& state, bool asOneShape)
{
    constexpr int kCanvas = CDlgRotExtMark::kCanvas, kMoves = 50;
    Operator op;
    op.Draw("");
    Ui::Call([&] { op.Host().Frame().GetActiveDoc()->m_shapes = Circles(asOneShape); });
    op.OpenMode("extended");
    op.DoubleClick(kCanvas, Operator::Left, {100, 100});
    // The button is not released afterwards, so the moves below continue one drag.
    op.MouseDown(kCanvas, Operator::Left, {100, 100});
    for (auto _ : state) {
        const double drag = SecondsFor([&] {
            // All the moves share one call, which spreads the cost of Ui::Call over 50 of them.
            Ui::Call([] {
                for (int i = 0; i < kMoves; ++i)
                    Gesture::Mouse(kCanvas, QEvent::MouseMove, Qt::NoButton, {100 + i, 100});
            });
        });
        int notch = 1;
        const double zoom = SecondsFor([&] {
            // The notch changes sign with each try, so the zoom goes back and forth and does not
            // drift over the repeated runs.
            Ui::Call([&] { Gesture::Wheel(kCanvas, {100, 100}, notch = -notch, 0); });
        });
        ReportAtLeast(state, "redraw/drag", zoom / (drag / kMoves), 20);
    }
}
RATIO(StripPreview, separate_shapes, false);
RATIO(StripPreview, one_shape, true);

}  // namespace
