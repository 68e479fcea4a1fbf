/*
 * Marks drawings strip by strip on a turning part and checks what reached the machine: turns,
 * paths, counts and end states. A typical test stores settings, draws, opens the mode, presses the
 * mark button and reads the recorded events. Replay then adds the turned length back to the paths,
 * and the unrolled result has to match the drawing to within about a pulse. Layouts, cuts and
 * pulse-off drawings come from parameter tables, the other tests carry their own expected numbers.
 * Where a test marks several drawings in a row the axis is not reset in between, so places are
 * taken relative to where it stood.
 */
#include "rotary/extended/marker.h"
#include "tests/rotary/extended/fixture.h"
#include "tests/rotary/extended/line_shape.h"
#include "tests/rotary/extended/plain_strips.h"

#include <numbers>
#include <random>

namespace {

using ExtendedMarking = ExtendedTest;

// What one pulse moves the surface of a 20 mm part: 62.83 mm around over 10000 pulses, about
// 0.0063 mm. It doubles as the tolerance, since the axis stops at whole pulses. A test that sets
// another diameter has to work out its own.
constexpr double kPulse = std::numbers::pi * 20 / 10000;  // mm

struct Layout {
    const char* name;
    AxisDirection direction;
    bool reversed;
    double step;  // 0: by the cut lines
    // Both in mm for each strip after the first. With a gap of 0.3 and a skew of 0.05, the third
    // strip is expected 0.6 mm short along the turn and 0.1 mm to the side.
    double gap = 0, skew = 0;
};

// 24 x 23 mm from (3, 2), with lines that lie exactly on cuts, and a picture across several.
constexpr char kSampler[] = R"(
    {"kind": "polyline", "closed": true, "points": [[3, 2], [27, 2], [27, 25], [3, 25]]},
    {"kind": "polyline", "points": [[4, 3], [8, 5], [8, 20], [26, 20], [25, 4], [7, 4.5], [7, 7], [22, 7], [22, 18]]},
    {"kind": "polyline", "closed": true, "pen": 2, "points": [[9, 9], [20, 8], [14, 13]],
     "fill": {"spacing": 0.7, "angle": 30, "count": 1, "pen": 1}},
    {"kind": "picture", "file": "dots.pbm", "rect": [9.03, 19.03, 12, 5]})";

// Runs on kSampler, whose lines meet cuts in both directions: strips of 5 mm cut at x = 8 from the
// left and at x = 22 from the right, and the second polyline has a stretch on each.
class ExtendedLayouts : public ExtendedTest, public testing::WithParamInterface<Layout> {};

TEST_P(ExtendedLayouts, PutTheDrawingOnThePartWholeAndOnce)
{
    const Layout& layout = GetParam();
    const bool alongX = layout.direction == ALONG_X;
    // The enable entry of the axis is what reverses it here: 1 makes the strips come from the
    // right or the top along X, and from the bottom along Y.
    SetCard(std::string("EAX_ENABLE0=") + (layout.reversed ? "1" : "0") + " EAX_GAPCOMPENSATE0=" +
            std::to_string(layout.gap) + " EAX_DISLOCCOMPENSATE0=" + std::to_string(layout.skew));
    Settings("AxisDir=" + std::to_string(layout.direction) + " StepLen=" + std::to_string(layout.step) +
             (layout.step == 0 ? " BDivMark=1" : ""));
    // The lines are out of order, X holds 8 twice and 40 lies outside the drawing. Only 8, 11.5
    // and 22 cut the width from 3 to 27, and 7, 16 and 20 the height from 2 to 25, so either way
    // there are four strips.
    StoreLines("XCutLineCount=5 XCutLine_X0=22 XCutLine_X1=8 XCutLine_X2=11.5 XCutLine_X3=8 XCutLine_X4=40 "
               "YCutLineCount=3 YCutLine_Y0=7 YCutLine_Y1=20 YCutLine_Y2=16");
    Home().Write("dots.pbm", "P1 6 2\n1 0 1 1 0 1\n0 1 1 0 1 1\n");
    OpenOn(kSampler);
    Press(kMark);

    const PathSet marks = MarksOnThePart(layout.direction, layout.reversed, layout.gap, layout.skew);
    const double start = alongX ? 3 : 2, end = alongX ? 27 : 25;
    // 24 mm in steps of 5 is 4.8, hence 5 strips. The hundredth taken off keeps a quotient that
    // should be whole, such as 24 / 24, from being rounded up to a strip too many.
    const double strips = layout.step == 0 ? 4 : std::ceil((end - start) / layout.step - 0.01);
    // One turn for each strip, the first included: no layout here has a first turn so short that
    // it is skipped.
    EXPECT_EQ(Turns().size(), strips);
    EXPECT_TRUE(ShowsDrawing(marks, Drawing(), kPulse));
    EXPECT_THAT(EndStates(), ElementsAre(MARK_FINISHED));
}

// Cuts picks the first four by index, so they must stay the four plain step layouts. A step of 24
// is exactly the width of the drawing, 30 is more than its width and height.
const Layout kLayouts[] = {
    {"X", ALONG_X, false, 5},
    {"Y", ALONG_Y, false, 5, 0.3, 0.05},
    {"XReversed", ALONG_X, true, 5, -0.2, -0.05},
    {"YReversed", ALONG_Y, true, 5},
    {"XByLines", ALONG_X, false, 0, 0.3, 0.05},
    {"YByLines", ALONG_Y, false, 0},
    {"XByLinesReversed", ALONG_X, true, 0},
    {"YByLinesReversed", ALONG_Y, true, 0, 0.3, 0.05},
    {"OneStrip", ALONG_X, true, 24},
    {"NarrowerThanAStrip", ALONG_X, false, 30},
    {"NarrowerThanAStripY", ALONG_Y, false, 30},
    {"NarrowerThanAStripReversed", ALONG_X, true, 30},
    {"NarrowerThanAStripYReversed", ALONG_Y, true, 30},
};
// GoogleTest needs names that are unique within the suite and hold only letters, digits and
// underscores, so a new layout must be named accordingly.
INSTANTIATE_TEST_SUITE_P(, ExtendedLayouts, testing::ValuesIn(kLayouts),
                         [](const auto& info) { return info.param.name; });

// One drawing for the Cuts tests, written once and turned by the test for the other direction. Its
// cuts are 10 mm apart.
struct AtCuts {
    const char* name;
    std::vector<Polyline> lines;  // for strips along X; along Y, x and y change places
    std::string more = {};        // for the last line
    double diameter = 20;
};

// Lines that end on a cut, or a hair before or past it, from either side; a plate whose edge lies on a cut;
// a steep line across many cuts; dots on cuts and beyond the lines, and dots alone.
const AtCuts kAtCuts[] = {
    {"EndsOnCuts",
     {{{0, 0}, {30, 0}, {30, 10}, {0, 10}, {0, 0}},
      {{2, 5}, {10, 5}},
      {{10.0005f, 7}, {18, 7}},
      {{9.9995f, 3}, {18, 3}},
      {{28, 8}, {20, 8}},
      {{28, 6}, {19.9995f, 6}},
      {{12, 9}, {20.0005f, 9}},
      {{10, 1}, {20, 1}, {20, 4}, {10, 4}, {10, 1}}},
     R"(, "fill": {"spacing": 0.5, "angle": 30, "count": 1})"},
    {"EndsAHairPastACut", {{{0, 0}, {30, 0}}, {{20.0005f, 30}, {9, 0}}, {{9.9995f, 30}, {21, 0}}}},
    {"SteepAcrossCuts", {{{48.206f, 19.24f}, {-0.089f, 19.224f}}}, "", 50},
    {"DotsOnCutsAndBeyondTheLines",
     {{{0, 0}, {10, 0}, {10, 4}, {0, 4}, {0, 0}}, {{15, 2}}, {{10, 1}}, {{20, 3}}, {{25, 4}}}},
    {"DotsAlone", {{{3, 2}}, {{7, 3}}}},
};

// GoogleTest finds this through the type's namespace, so it has to stay beside AtCuts. Failures
// then show the name instead of the bytes of the struct.
void PrintTo(const AtCuts& drawing, std::ostream* out)
{
    *out << drawing.name;
}

void PrintTo(const Layout& layout, std::ostream* out)
{
    *out << layout.name;
}

// Every drawing is combined with every layout: 5 drawings by 6 layouts make 30 tests.
class Cuts : public ExtendedTest, public testing::WithParamInterface<std::tuple<AtCuts, Layout>> {};

// A line that ends on a cut must not leave a stray dot in the neighbouring strip, nor lose its
// end. The comparison with the drawing is meant to catch both.
TEST_P(Cuts, LeaveEveryLineWholeAndAddNoDot)
{
    const auto& [drawing, layout] = GetParam();
    const bool alongX = layout.direction == ALONG_X;
    std::string shapes;
    for (const Polyline& line : drawing.lines) {
        std::string points;
        for (const auto [x, y] : line) {
            // Four decimals are needed to keep the hairs: 10.0005 would become 10.00 with two and
            // land on the cut itself.
            char point[64];
            std::snprintf(point, sizeof point, "%s[%.4f, %.4f]", points.empty() ? "" : ", ", alongX ? x : y,
                          alongX ? y : x);
            points += point;
        }
        // The last line is told by its address, which works only because the loop runs over
        // references. The extra text goes to that line alone, so in EndsOnCuts just the closed
        // square from 10 to 20 gets the fill.
        shapes += (shapes.empty() ? "" : ", ") + std::string(R"({"kind": "polyline", "points": [)") + points +
                  "]" + (&line == &drawing.lines.back() ? drawing.more : "") + "}";
    }
    // Only the direction, the reversal and whether the step is 0 are taken from the layout. Its
    // gap and skew are not set on the card, and the replay below therefore takes both as 0.
    SetCard(std::string("EAX_ENABLE0=") + (layout.reversed ? "1" : "0"));
    // The step is 10 for every layout; a layout step of 0 only switches to the cut lines.
    Settings("StepLen=10 DIAMETER=" + std::to_string(drawing.diameter) +
             " AxisDir=" + std::to_string(layout.direction) + (layout.step == 0 ? " BDivMark=1" : ""));
    // The cut lines repeat the cuts that a step of 10 makes in a drawing that starts at 0, so both
    // ways of dividing meet the same line ends.
    StoreLines("XCutLineCount=2 XCutLine_X0=20 XCutLine_X1=10 YCutLineCount=2 YCutLine_Y0=10 YCutLine_Y1=20");
    OpenOn(shapes);
    Press(kMark);
    // The tolerance follows the diameter: at 50 mm a pulse is 0.0157 mm, two and a half times that
    // of the default part.
    EXPECT_TRUE(ShowsDrawing(MarksOnThePart(layout.direction, layout.reversed, 0, 0, drawing.diameter),
                             Drawing(), std::numbers::pi * drawing.diameter / 10000));
    EXPECT_THAT(EndStates(), ElementsAre(MARK_FINISHED));
}

INSTANTIATE_TEST_SUITE_P(, Cuts,
                         testing::Combine(testing::ValuesIn(kAtCuts),
                                          testing::Values(kLayouts[0], kLayouts[1], kLayouts[2], kLayouts[3],
                                                          Layout{"XByLines", ALONG_X, false, 0},
                                                          Layout{"YByLinesReversed", ALONG_Y, true, 0})),
                         [](const auto& info) {
                             // The two names are joined, as in EndsOnCutsXReversed, so each pair
                             // must give a different whole.
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// Settings must begin with the AxisDir entry, because the test reads the direction from the start
// of that text.
struct PulseOff {
    const char* name;
    std::string settings, lines, shapes;
    bool reversed;
};

// After a first turn backwards a strip may land a whole pulse from its place, which single precision puts a
// hair either side of a pulse.
const PulseOff kPulseOff[] = {
    {"AlongYFromTheBottom", "AxisDir=1 StepLen=10.32", "",
     R"({"kind": "polyline", "points": [[20, -5], [52, -5], [52, -43], [20, -43], [20, -5]]})", true},
    {"AlongYFromTheBottomOnASlope", "AxisDir=1 StepLen=3.42", "",
     R"({"kind": "polyline", "points": [[24, 28], [32, 28], [32, -25], [24, -25], [24, 28]]},
        {"kind": "polyline", "points": [[31.2243, 18.6609], [29.2329, 18.6953]]})",
     true},
    {"AlongXByCutLines", "AxisDir=0 BDivMark=1",
     "XCutLineCount=3 XCutLine_X0=-4.5 XCutLine_X1=-1.5 XCutLine_X2=1.5",
     R"({"kind": "polyline", "points": [[-8.1, -18.9], [3.9, -18.9], [3.9, -28.9], [-8.1, -28.9], [-8.1, -18.9]]},
        {"kind": "polyline", "points": [[-0.1, -18.9], [-0.1, -28.9]]})",
     false},
};

void PrintTo(const PulseOff& drawing, std::ostream* out)
{
    *out << drawing.name;
}

class PulseOffStrips : public ExtendedTest, public testing::WithParamInterface<PulseOff> {};

// In the first drawing the strips start at y = -43, so the first middle lies at -43 + 5.16 =
// -37.84 mm. That is a first turn of about 6022 pulses backwards.
TEST_P(PulseOffStrips, StillShowTheDrawingWholeOnceAndInPlace)
{
    const PulseOff& drawing = GetParam();
    SetCard(drawing.reversed ? "EAX_ENABLE0=1" : "EAX_ENABLE0=0");
    Settings(drawing.settings);
    StoreLines(drawing.lines);
    OpenOn(drawing.shapes);
    Press(kMark);
    // A direction given anywhere but at the front would be taken as along X, and the replay would
    // then unroll the marks the wrong way.
    const auto direction = drawing.settings.starts_with("AxisDir=1") ? ALONG_Y : ALONG_X;
    EXPECT_TRUE(ShowsDrawing(MarksOnThePart(direction, drawing.reversed), Drawing(), kPulse));
    EXPECT_THAT(EndStates(), ElementsAre(MARK_FINISHED));
}

INSTANTIATE_TEST_SUITE_P(, PulseOffStrips, testing::ValuesIn(kPulseOff),
                         [](const auto& info) { return info.param.name; });

TEST_F(ExtendedMarking, ADrawingThatLeavesNothingInItsStripsIsRefused)
{
    // Clone is inherited and makes a LineShape, so a copy of this shape would give the true bounds
    // of its lines again.
    struct Astray : LineShape {  // its marks lie beyond the place it gives
        using LineShape::LineShape;
        void GetRectangle(RectF& rect) const override { rect = {50, 10, 5, 5}; }
    };
    Draw(kFrame);
    // The shapes are swapped after drawing and before the mode opens, on the interface thread.
    // Strips are then laid over x from 50 to 55 while the line runs from 0 to 3, so no strip
    // catches it.
    Ui::Call([&] { ActiveDoc().m_shapes = {std::make_shared<Astray>(PathSet{{{0, 0}, {3, 3}}})}; });
    OpenMode("extended");
    Press(kMark);
    EXPECT_THAT(BoxTexts(), ElementsAre(L"IDS_NOTHING_IN_THE_STRIPS"));
    // The refusal has to come before the first turn and must not count a part, yet the run still
    // reports an end state.
    EXPECT_THAT(Events<MoveEvent>(), IsEmpty());
    EXPECT_THAT(Events<CountEvent>(), IsEmpty());
    EXPECT_THAT(EndStates(), ElementsAre(MARK_FAILED));
}

TEST_F(ExtendedMarking, AThousandStripsDoNotDrift)
{
    // A strip of 0.1 mm is 15.92 pulses. Rounding each turn to 16 on its own would add up to about
    // 84 pulses, or 0.53 mm, over the thousand strips, far beyond the tolerance of one pulse.
    Settings("StepLen=0.1");
    OpenOn(
        R"({"kind": "polyline", "closed": true, "points": [[1, 0], [101, 0], [101, 9], [50.03, 2], [1, 7]]})");
    Press(kMark);

    EXPECT_EQ(Turns().size(), 1000u);
    const PathSet marks = Replay(Events<PathEvent>(), [](const auto& axes) {
        return tagPOINTF{float(axes[0] * kPulse), 0};
    });
    EXPECT_TRUE(ShowsDrawing(marks, Ui::Call([&] { return LinesOf(ActiveDoc().GetShapes()); }), kPulse));
}

// A drawing without height has no room across its strips, and in a thin strip a point at the drawing's edge
// lies a hair from an edge of the strip.
TEST_F(ExtendedMarking, ThinDrawingsAndThinStripsLoseNothing)
{
    // The first two drawings have no extent across their strips. The last two are 2 mm long in
    // steps of 0.05, which makes 40 strips. In the third, the tip at x = 1.025 falls in the middle
    // of the 21st.
    const std::tuple<const char*, AxisDirection, const wchar_t*> cases[] = {
        {"[[0, 5], [12, 5]]", ALONG_X, L"5"},
        {"[[3, 0], [3, 9]]", ALONG_Y, L"5"},
        {"[[0, 5], [1.025, 0], [2, 5]]", ALONG_X, L"0.05"},
        {"[[0, 0], [2.025, 1], [0, 2]]", ALONG_Y, L"0.05"},
    };
    for (int n = 0; const auto& [points, direction, step] : cases) {
        Draw(std::string(R"({"kind": "polyline", "points": )") + points + "}", std::to_string(n) + ".kvd");
        OpenMode("extended");
        Select(kDocument, n++);
        Select(kAxisDir, direction);
        Type(kStepLen, step);
        // The axis stands where the previous case left it, so the replay must measure from here
        // and not from 0.
        const double before = Machine().GetStatus().axes[0];
        Press(kMark);

        const PathSet marks = Replay(Events<PathEvent>(), [&](const auto& axes) {
            const double turned = (axes[0] - before) * kPulse;
            return direction == ALONG_X ? tagPOINTF{float(turned), 0} : tagPOINTF{0, float(-turned)};
        });
        EXPECT_TRUE(ShowsDrawing(marks, Ui::Call([&] { return LinesOf(ActiveDoc().GetShapes()); }), kPulse))
            << points;
        // Dropping the events and closing the dialog keeps the next case from being checked
        // against this one's paths.
        Forget();
        Close();
    }
}

TEST_F(ExtendedMarking, EveryRepetitionOfAFillReachesThePart)
{
    // With strips of 5, 5 and 2 mm, slanted fill lines that cross x = 5 or x = 10 have to be put
    // together from pieces of neighbouring strips.
    OpenOn(R"({"kind": "polyline", "closed": true, "points": [[0, 0], [12, 0], [12, 6], [0, 6]],
               "fill": {"spacing": 0.5, "angle": 30, "count": 3, "pen": 1}})");
    Press(kMark);
    const PathSet marks = Replay(Events<PathEvent>(), [](const auto& axes) {
        return tagPOINTF{float(axes[0] * kPulse), 0};
    });
    EXPECT_TRUE(ShowsDrawing(marks, Ui::Call([&] { return LinesOf(ActiveDoc().GetShapes()); }), kPulse));
}

// A polyline that runs back over itself across a cut is marked there twice, as it is drawn, whichever strip
// and however far apart along the polyline; a line drawn again as a shape of its own is marked again.
TEST_F(ExtendedMarking, ARetraceAcrossACutIsMarkedAsOftenAsItIsDrawn)
{
    // Both go from 3 to 8 and back to 4, over the cut at 5. The long one has a point every half
    // millimetre, so the way out and the way back are many points apart.
    const std::pair<const char*, const char*> cases[] = {
        {"short", "[[3, 4], [8, 4], [4, 4]]"},
        {"long", "[[3, 4], [3.5, 4], [4, 4], [4.5, 4], [5, 4], [5.5, 4], [6, 4], [6.5, 4], [7, 4], [7.5, 4], "
                 "[8, 4], [7.5, 4], [7, 4], [6.5, 4], [6, 4], [5.5, 4], [5, 4], [4.5, 4], [4, 4]]"},
    };
    Settings("StepLen=5");
    for (int n = 0; const auto& [name, retrace] : cases) {
        constexpr char kAgain[] = R"({"kind": "polyline", "points": [[0, 6], [9, 6]]})";
        Draw(std::string(R"({"kind": "polyline", "points": )") + retrace + "}, " + kAgain + ", " + kAgain,
             std::to_string(n) + ".kvd");
        OpenMode("extended");
        Select(kDocument, n++);
        const double before = Machine().GetStatus().axes[0];
        Press(kMark);

        // The line from 0 to 9 sets the width: one strip of 5 mm and one of 4.
        EXPECT_EQ(Turns().size(), 2u) << name;
        const PathSet marks = Replay(Events<PathEvent>(), [&](const auto& axes) {
            return tagPOINTF{float((axes[0] - before) * kPulse), 0};
        });
        EXPECT_TRUE(ShowsDrawing(marks, Ui::Call([&] { return LinesOf(ActiveDoc().GetShapes()); }), kPulse))
            << name;
        Forget();
        Close();
    }
}

// The clip takes in what lies up to a micrometre beyond a strip, so lines that near a cut reach both strips.
TEST_F(ExtendedMarking, LinesBesideACutAreMarkedByOneStripOnly)
{
    struct Case {
        AxisDirection direction;
        int axis;                // the second takes its strips from the right
        float start, step, cut;  // mm
    };
    const Case cases[] = {
        {ALONG_X, 0, 0, 5, 5}, {ALONG_Y, 0, 0, 5, 5}, {ALONG_X, 1, 0, 5, 5}, {ALONG_X, 0, 1.3f, 0.7f, 2.7f}};
    // Reverses the second axis only, which the third case uses.
    SetCard("EAX_ENABLE1=1");
    for (int n = 0; const auto& [direction, axis, start, step, cut] : cases) {
        const bool alongX = direction == ALONG_X;
        const auto point = [&](double along, double across) {
            // Four decimals are just enough to tell neighbours apart that lie 0.0001 mm from each
            // other.
            char text[64];
            std::snprintf(text, sizeof text, "[%.4f, %.4f]", alongX ? along : across,
                          alongX ? across : along);
            return std::string(text);
        };
        // Across the cut, and 31 short lines and 31 dots a tenth of a micrometre apart along it.
        std::string shapes =
            R"({"kind": "polyline", "points": [)" + point(start, 3) + ", " + point(2 * cut - start, 3) + "]}";
        // The offsets run from -0.0015 to 0.0015 mm, so they lie within the micrometre of the clip
        // as well as beyond it, on both sides of the cut.
        for (int k = -15; k <= 15; ++k)
            shapes += R"(, {"kind": "polyline", "points": [)" + point(cut + k * 0.0001, 0) + ", " +
                      point(cut + k * 0.0001, 1) + R"(]}, {"kind": "polyline", "points": [)" +
                      point(cut + k * 0.0001, 2) + "]}";
        Draw(shapes, std::to_string(n) + ".kvd");
        OpenMode("extended");
        Select(kDocument, n++);
        Select(kAxis, axis);
        Select(kAxisDir, direction);
        Type(kStepLen, Format(L"%g", step));
        const double before = Machine().GetStatus().axes[axis];
        Press(kMark);

        const PathSet marks = Replay(Events<PathEvent>(), [&](const auto& axes) {
            const double turned = (axes[axis] - before) * kPulse;
            // Along X on the first axis and along Y on a reversed one, the place grows with the
            // turn; the other two combinations count down.
            const auto along = float(alongX != (axis == 1) ? turned : -turned);
            return alongX ? tagPOINTF{along, 0} : tagPOINTF{0, along};
        });
        // Cases with two strips must give 62 + 2 = 64 paths. The last runs from 1.3 to 4.1 in
        // steps of 0.7, so it has four strips and gives 66. A line marked by both strips would
        // raise the number.
        EXPECT_EQ(marks.size(), 2 * 31 + Turns(axis).size()) << n;  // the line across is cut at each strip
        EXPECT_TRUE(ShowsDrawing(marks, Ui::Call([&] { return LinesOf(ActiveDoc().GetShapes()); }), kPulse))
            << n;
        Forget();
        Close();
    }
}

TEST_F(ExtendedMarking, TurnsCarryTheirFractions)
{
    // The turns are differences of rounded places. The middles at 2.5, 7.5 and 12.5 mm lie at
    // 397.89, 1193.66 and 1989.44 pulses, rounded to 398, 1194 and 1989, hence turns of 398, 796
    // and 795. The last strip of 2 mm has its middle at 31 mm, which leaves 557.
    const std::tuple<const char*, const wchar_t*, std::vector<double>> cases[] = {
        {"[[0, 0], [32, 1]]", L"5", {398, 796, 795, 796, 796, 796, 557}},
        {"[[-10, 0], [0.0005, 1]]", L"5", {-1194, 796}},  // a rest below a micron makes no strip
        {"[[0, 0], [3, 1]]", L"5", {398}},                // the first turn goes by the strip length
        {"[[-2.494, 0], [7.506, 1]]", L"5", {796}},       // a first turn of one pulse is not made
        {"[[0, 0], [6, 1]]", L"none", {0, 477}},          // strips of no width, and the last takes all
    };
    for (int n = 0; const auto& [points, step, turns] : cases) {
        Draw(std::string(R"({"kind": "polyline", "points": )") + points + "}", std::to_string(n) + ".kvd");
        OpenMode("extended");
        Select(kDocument, n++);
        Type(kStepLen, step);
        Press(kMark);
        EXPECT_EQ(Turns(), turns) << points;
        Forget();
        Close();
    }
}

// However the first turn is rounded or skipped, the later strips have to lie within a pulse of
// their exact middles.
TEST_F(ExtendedMarking, StripsKeepTheirPlaceAfterAFirstTurnBackwardsOrNone)
{
    // First turns of -1194.46, 0.95, -0.45 and -1.43 pulses.
    for (int n = 0; const double left : {-10.005, -2.494, -2.5028, -2.509}) {
        Draw(R"({"kind": "polyline", "points": [[)" + std::to_string(left) + ", 0], [100, 1]]}",
             std::to_string(n) + ".kvd");
        OpenMode("extended");
        Select(kDocument, n++);
        const double start = Machine().GetStatus().axes[0];
        Press(kMark);
        const std::vector<PathEvent> strips = Events<PathEvent>();
        // The first drawing is 110.005 mm long: 22 strips of 5 mm and a rest of 0.005, which is
        // enough for a 23rd.
        ASSERT_EQ(strips.size(), size_t(std::ceil((100 - left) / 5)));
        // The first strip is left out, and so is the last, which is narrower and has its middle
        // elsewhere than the formula puts it.
        for (size_t i = 1; i + 1 < strips.size(); ++i)
            EXPECT_NEAR(strips[i].axes[0] - start, (left + 2.5 + 5 * i) / kPulse, 1) << left;
        Forget();
        Close();
    }
}

TEST_F(ExtendedMarking, ANegativeTurnGoesBackwards)
{
    // The gap is added to each turn between strips: 5 - 4 = 1 mm gives 159 pulses, and 3.5 - 4 =
    // -0.5 mm to the narrower last strip gives -80.
    SetCard("EAX_GAPCOMPENSATE0=-4");
    OpenOn(kFrame);
    Press(kMark);
    EXPECT_THAT(Turns(), ElementsAre(398, 159, -80));
    EXPECT_EQ(Events<MoveEvent>().back().flag, BACKWARD);
}

TEST_F(ExtendedMarking, AutoZeroGoesByTheAxisZeroType)
{
    // The first axis gets zero type 2, which turns back by pulses. The second gets type 1, which
    // homes at 500 pulses a second for at most 4 seconds.
    SetCard("EAX_ZEROTYPE0=2 EAX_ZEROTYPE1=1 EAX_ZEROPPS1=500 EAX_TIMEOUT1=4 EAX_BHREVROTATE1=1");
    Settings("AutoZero=1 TOTALCOUNT=2 DIAMETER=2");
    OpenOn(kFrame);
    EXPECT_FALSE((*this)[kHome].IsWindowVisible());
    Press(kMark);
    // At a diameter of 2 mm the three turns add up to 17507 pulses. One whole turn of 10000 brings
    // the part back to the same angle, so only 7507 are turned back, once after each of the two
    // parts.
    EXPECT_THAT(Turns(), ElementsAre(3979, 7958, 5570, -7507, 3979, 7958, 5570, -7507));
    EXPECT_EQ(Text(kCount), L"2");
    EXPECT_EQ(Ui::Call([] { return CDlgRotExtMark::m_fTotalPulse; }), 5014);

    Forget();
    Select(kAxis, 1);
    Press(kMark);
    const MoveEvent last = Events<MoveEvent>().back();
    // The length of the homing move is speed times timeout, 500 * 4 = 2000 pulses.
    EXPECT_EQ(std::tuple(last.axis, last.pulses, last.flag, last.homing), std::tuple(1, 2000, 0, true));
    // Three strips for each of two parts; the homing moves are not among the turns.
    EXPECT_EQ(Turns(1).size(), 6u);
}

TEST_F(ExtendedMarking, AutoZeroHomesForwardOrNotAtAll)
{
    // Without the reversing entry of the previous test the homing move carries the BACKWARD flag.
    // Type 3 on the second axis leaves only the turns of its three strips.
    SetCard("EAX_ZEROTYPE0=0 EAX_ZEROPPS0=500 EAX_TIMEOUT0=4 EAX_ZEROTYPE1=3");
    Settings("AutoZero=1");
    OpenOn(kFrame);
    Press(kMark);
    const MoveEvent last = Events<MoveEvent>().back();
    EXPECT_EQ(std::tuple(last.axis, last.pulses, last.flag, last.homing),
              std::tuple(0, 2000, BACKWARD, true));

    Forget();
    Select(kAxis, 1);
    Press(kMark);
    EXPECT_THAT(Turns(1), ElementsAre(398, 796, 557));
    EXPECT_THAT(EndStates(), ElementsAre(MARK_FINISHED));
}

TEST_F(ExtendedMarking, TheRedLightTracesTheFirstStripAndTurnsBack)
{
    SetCard("OUTLINETYPE=3");
    SetCard("OUTLINETYPE=4", "2");
    Settings("bRedlightEndAutoZero=1 AutoZero=1");
    // Waits for a path before pressing Escape, so that the light is stopped while it is tracing.
    // The turn of 398 to the first strip must then be undone by -398, with no part counted.
    const auto trace = [&](const CString& devNo) {
        OpenMode("extended");
        Key(VK_F1);
        WaitForPath(devNo);
        EXPECT_EQ(Text(kStatus), L"MSG_IS_RED_LIGHT");
        Key(VK_ESCAPE);
        Wait();
        EXPECT_THAT(Turns(0, devNo), ElementsAre(398, -398));
        EXPECT_THAT(Events<CountEvent>(devNo), IsEmpty());
        EXPECT_TRUE(std::ranges::all_of(Events<PathEvent>(devNo), &PathEvent::red));
        Close();
        return Events<PathEvent>(devNo).front().path.lines;
    };

    Draw(kFrame);
    // The two outline types differ: 3 traces a rectangle around the strip, 4 the drawing's own
    // lines in it. The frame's first strip is open at the cut, so three sides remain, centred on
    // the lens from -2.5 to 2.5.
    EXPECT_TRUE(ShowsDrawing(trace(L"1"), {Outline({-2.5, 6, 5, 6.01f})}, 0.001));
    Associate(L"2");
    EXPECT_TRUE(ShowsDrawing(trace(L"2"), {{{2.5, 0}, {-2.5, 0}, {-2.5, 6}, {2.5, 6}}}, 0.001));
}

TEST_F(ExtendedMarking, ALaserThatIsItsOwnRedLightIsTurnedDown)
{
    struct PenSpy : CRotExtMarker {
        using CRotExtMarker::CRotExtMarker;
        int SendMarkData() override
        {
            // The pen is read after the base class has sent the data, so the value recorded is the
            // one it left in place.
            CRotExtMarker::SendMarkData();
            *pulseWidth = m_pCurPen->fDutyRatio;
            return 0;
        }
        float* pulseWidth = nullptr;
    };
    Draw(kFrame);
    tagPenPar pen;
    pen.fFrequency = 20;
    RotMarkCtlData ctl;
    ctl.bRedLight = true;
    const std::vector<tagDevDocs> docs = {{L"1", {{DocId(), ActiveDoc().GetShapes(), {pen}}}}};
    CBaseFrame& frame = *Ui::Call([&] { return &Host().Frame(); });

    // Laser type 4 gets a pulse width of 49, or of 1 with the short pulse set. Type 0 keeps the
    // pen's own value even with it set.
    const std::tuple<int, int, float> cases[] = {{4, 0, 49}, {4, 1, 1}, {0, 1, pen.fDutyRatio}};
    for (const auto& [laser, shortPulse, expected] : cases) {
        float pulseWidth = 0;
        frame.m_pParaMgr->m_vecQrdPar[0].usLaserType = laser;
        frame.m_pParaMgr->m_vecQrdPar[0].usRedLightPulse = shortPulse;
        auto marker = std::make_unique<PenSpy>(frame.m_pParaMgr, 0, &ctl);
        // Has to be set before the marker is handed over, because ownership moves to DoMark and
        // SendMarkData writes through this pointer.
        marker->pulseWidth = &pulseWidth;
        frame.m_pMarkMgr->DoMark(docs, &ctl, std::move(marker), true);
        WaitForPath();
        frame.m_pMarkMgr->StopMark(L"1", 1);
        // The marker writes to a local of this loop, so the run must have ended before the next
        // round.
        Wait();
        EXPECT_EQ(pulseWidth, expected);
        Forget();
    }
}

TEST_F(ExtendedMarking, EveryPartGetsItsOwnNumberInFull)
{
    // Four parts are asked for, but the serial runs from 8 to 10 and gives only three numbers. The
    // run therefore stops with a count of 3 and a failed end state.
    Settings("TOTALCOUNT=4 BDivMark=1");
    StoreLines("XCutLineCount=1 XCutLine_X0=1");
    OpenOn(R"({"kind": "text", "text": "8", "height": 4, "at": [0, 0], "serial": {"step": 1, "last": 10}})");
    Press(kMark);
    EXPECT_EQ(Text(kCount), L"3");
    EXPECT_THAT(EndStates(), ElementsAre(MARK_FAILED));
    EXPECT_EQ(Text(kStatus), L"IDS_READY");

    // The last strip of "10" is much wider than that of the "8" which the lines were measured on.
    EXPECT_GT(PathBounds(Events<PathEvent>().back().path.lines).Width, 4);
}

// On a coarse grid, many points fall on cuts and edges or just beside them.
TEST_F(ExtendedMarking, SendsWhatThePlainFormSends)
{
    // A fixed seed and plain remainders give the same numbers with every standard library, which
    // its distributions would not promise.
    std::mt19937 random(7);
    const auto coordinate = [&](float near) {
        // Three of the seven offsets are 0, so many points stay on the quarter-millimetre grid. A
        // value near 1.1 with a step of 2 becomes round(6.4) / 4 = 1.5 before the offset.
        const float offsets[] = {0, 0, 0, 0.0004f, -0.0012f, 0.009f, -0.037f};
        const float onGrid = std::round(near * 4 + float(random() % 7) - 3) / 4;
        return std::clamp(onGrid + offsets[random() % std::size(offsets)], -4.0f, 4.0f);
    };
    Draw(kFrame);
    ShapeList shapes;
    // Each shape gets a pen of its own, so a path sent in the wrong order shows up as a wrong pen.
    for (int pen = 0; pen < 12; ++pen) {
        PathSet lines(1 + random() % 20);
        for (Polyline& line : lines) {
            tagPOINTF point{float(random() % 9) - 4, float(random() % 9) - 4};
            for (int n = 1 + random() % 30; n > 0; --n)
                line.push_back(point = {coordinate(point.x), coordinate(point.y)});
        }
        shapes.emplace_back(std::make_shared<LineShape>(lines))->SetPen(pen);
    }
    Ui::Call([&] { ActiveDoc().m_shapes = shapes; });
    OpenMode("extended");

    // The second step is as wide as the grid, the first a fifth of it, and the third puts many
    // points into one strip.
    for (const auto& [direction, step] : {std::pair{ALONG_X, 0.05f}, {ALONG_Y, 0.25f}, {ALONG_X, 3.0f}}) {
        Select(kAxisDir, direction);
        Type(kStepLen, Format(L"%g", step));
        Forget();
        Press(kMark);

        // Must repeat what was chosen in the dialog, as the plain form takes its direction and
        // strip length from here.
        RotMarkCtlData ctl;
        ctl.AxisDir = direction;
        ctl.StepLen = step;
        const auto expected = Ui::Call([&] { return Plain::MarkStrips(ActiveDoc().GetShapes(), ctl, {}); });
        const std::vector<PathEvent> sent = Events<PathEvent>();
        // Stops the test on a difference, because the loop below indexes both lists. The paths are
        // then compared exactly, point by point and in order, with no tolerance.
        ASSERT_EQ(sent.size(), expected.size());
        for (size_t i = 0; i < sent.size(); ++i)
            ASSERT_TRUE(sent[i].path.nPen == expected[i].nPen &&
                        sent[i].path.nRepeat == expected[i].nRepeat &&
                        sent[i].path.lines == expected[i].lines)
                << i;
    }
}

// The demo must run with its own stored settings: nothing is set here before the press, and no
// message box may appear.
TEST_F(ExtendedMarking, TheDemoMarksAtFirstPress)
{
    UseDemo();
    Open(L"extended.kvd");
    OpenMode("extended");
    Press(kMark);
    EXPECT_THAT(BoxTexts(), IsEmpty());
    EXPECT_THAT(EndStates(), ElementsAre(MARK_FINISHED));
    EXPECT_GT(Events<PathEvent>().size(), 20u);
}

}  // namespace
