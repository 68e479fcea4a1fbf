/*
 * Checks for several modes that the panel's mounting puts the marks where the drawing has them. A
 * simulated operator sets up the card and the mode, draws two texts and runs the job to its end.
 * The recorded paths are then placed through the mounting, with the axes as Replay reports them,
 * and compared with the drawing.
 */
#include "app/window/mounting.h"
#include "app/window/painting.h"
#include "tests/support/operator.h"
#include "tests/support/workpiece.h"

namespace {

// The panel reads the modes' controls by number, so it is held against their real dialogs and markers.
struct Case {
    const char *mode, *section, *settings;
};

// As the panel fits it into its view.
PathSet Centered(PathSet lines)
{
    // Both sets are moved to the centre of their bounds, so a common offset does not count, while
    // a wrong size, turn or mirroring still shows.
    const QPointF center = BoundsOf(lines).center();
    for (Polyline& line : lines)
        for (tagPOINTF& point : line)
            point = {float(point.x - center.x()), float(point.y - center.y())};
    return lines;
}

class MountingTest : public testing::TestWithParam<Case> {};

TEST_P(MountingTest, ThePanelShowsTheDrawingOnTheWorkpiece)
{
    const auto [mode, section, settings] = GetParam();
    Operator person;
    person.SetCard("EAX_PPR0=40000 EAX_PPR1=64000 EAX_LPR1=8 EAX_MINCOORD0=-400 EAX_MINCOORD1=-400");
    person.SetSettings(section, settings);
    person.Draw(R"({"kind": "text", "text": "L7", "height": 6, "at": [12, 14], "selected": true},
                   {"kind": "text", "text": "F", "height": 6, "at": [30, 32], "selected": true})");
    person.OpenMode(mode);
    person.Key(VK_F2);
    person.Wait();

    CBaseFrame& frame = person.Host().Frame();
    const Mounting mounting = Ui::Call([&] {
        return MountingOf(mode, person.Dialog(), *frame.GetActiveDocQrdPar(),
                          *frame.m_pMarkMgr->InstanceOfIni(L"config\\DlgPar.cfg", 0, 0));
    });
    const PathSet marks =
        Replay(person.Events<PathEvent>(), [&](const auto& axes) { return mounting.Place({}, axes); });
    const PathSet drawing = Ui::Call([&] { return LinesOf(frame.GetActiveDoc()->GetShapes()); });
    EXPECT_TRUE(ShowsDrawing(Centered(marks), Centered(drawing), 0.02));
}

// The settings are stored under the given section before the mode is opened.
const Case kCases[] = {
    {"extended", "ROTEXTMARK", "DIAMETER=28 AxisId=1 AxisDir=1 StepLen=3"},
    {"ring", "ROT_RINGMARK", "DIAMETER=24 AxisId=1"},
    {"text", "ROT_TEXTMARK", "DIAMETER=36 AxisId=1 AxisDir=1"},
};
// The mode becomes part of the test's name, so it must be unique and consist of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Modes, MountingTest, testing::ValuesIn(kCases),
                         [](const auto& each) { return each.param.mode; });

}  // namespace
