/*
 * Checks the geometry of rulers without opening a dialog: how values are written, how steps
 * between positions are measured, and where lines, values, texts, vector files and array copies
 * lie. RulerOf and OneTick build a ruler with one known tick, Lines turns it into polylines, and
 * the tests compare these with coordinates worked out by hand. The layout decides whether a disk's
 * tick is turned to its angle (Draw) or left upright at its position (Mark).
 */
#include "platform/ui_thread.h"
#include "ruler/generator.h"
#include "tests/ruler/ruler_fixture.h"
#include "tests/support/workpiece.h"

#include <numbers>

namespace {

using Cond = tagSupRulerTickCont;

PathSet Lines(const Ruler& ruler, Layout layout)
{
    // Calling value() throws if nothing could be generated, so such a case fails at once.
    return Ui::Call([&] { return LinesOf(PointersTo(GenerateShapes(ruler, layout).value().shapes)); });
}

Ruler RulerOf(int type, int axis, const Cond& cond)
{
    Ruler ruler;
    ruler.RULERTYPE = type;
    ruler.CYLINDER_AXIS = axis;
    ruler.DIAMETER = 100;
    ruler.conditions = {cond};
    return ruler;
}

// Where a ring of RulerOf draws the given angle, in millimetres along its circumference.
float OnRing(float degrees)
{
    return static_cast<float>(degrees * std::numbers::pi * 100 / 360);
}

// One tick at position 90, from (1, 2) to (3, 7).
Cond OneTick(int type)
{
    Cond cond;
    cond.TYPE = type;
    cond.TICKACCOUNT = 1;
    cond.TICKPOSSTART = 90;
    std::tie(cond.TICKPNTSTARTX, cond.TICKPNTSTARTY, cond.TICKPNTENDX, cond.TICKPNTENDY) =
        std::tuple(1, 2, 3, 7);
    return cond;
}

TEST(RulerValues, AreWrittenAsTheirDigitsSay)
{
    // Padding fills the whole part up to digits, and a minus sign takes one of those places, so -5
    // becomes -05. Longer numbers are not cut. 3e9, beyond a 32-bit int, keeps its .0 although
    // wholeWithout is set.
    const struct {
        float value;
        int digits, decimals, wholeWithout, pad;
        const wchar_t* text;
    } cases[] = {
        {10, 3, 0, 1, 0, L"10"},          {10, 3, 0, 1, 1, L"010"},  {1, 3, 1, 1, 0, L"1"},
        {1, 3, 1, 0, 0, L"1.0"},          {1.5, 3, 1, 1, 0, L"1.5"}, {7.25, 3, 2, 0, 1, L"007.25"},
        {1234.5, 3, 2, 0, 1, L"1234.50"}, {-5, 3, 0, 1, 1, L"-05"},  {3e9, 3, 1, 1, 0, L"3000000000.0"},
    };
    for (const auto& each : cases) {
        Cond cond;
        // Tick 2 is the third, so the start lies two increments below the value wanted.
        cond.TICKVALUESTART = each.value - 2 * cond.TICKVALUEINC;
        std::tie(cond.TICKVALUELENINT, cond.TICKVALUELENDEC, cond.TICKZNZ, cond.TICKPADZERO) =
            std::tie(each.digits, each.decimals, each.wholeWithout, each.pad);
        EXPECT_EQ(FormatValue(cond, 2), each.text);
    }
}

// Positions closer than a thousandth count as one.
TEST(RulerSteps, AreMeasuredBetweenDistinctPositions)
{
    std::set<float> everyFive;
    for (int i = 0; i < 20; ++i)
        everyFive.insert(static_cast<float>(i) * 5);
    // With fewer than two positions the answers are 1 and 0. The shortest step stops at 1e6, and 0
    // and 0.0005 merge, which leaves a single step of 10.
    const struct {
        std::set<float> positions;
        float shortest, longest;
    } cases[] = {
        {everyFive, 5, 95}, {{}, 1, 0}, {{40}, 1, 0}, {{0, 2e6f}, 1e6f, 2e6f}, {{0, 0.0005f, 10}, 10, 10},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(CDlgSupRuler::GetMinDistance(each.positions), each.shortest);
        EXPECT_EQ(CDlgSupRuler::GetMaxDistance(each.positions), each.longest);
    }
}

TEST(RulerShapes, LinesLieAsTheirRulerAndLayoutSay)
{
    // Without a width the line runs straight across the ruler from its start, and the end X of 3
    // is ignored. With width 2 on a straight ruler it counts: the middle line goes from (91, 2) to
    // (93, 7), with corners one to each side. A disk adds its radius of 50 and leaves out the
    // start X.
    const struct {
        int type, axis;
        Layout layout;
        float width;
        Polyline line;
    } cases[] = {
        {RULER_STRAIGHT, ALONG_Y, Layout::Mark, 0, {{91, 2}, {91, 7}}},
        {RULER_STRAIGHT, ALONG_X, Layout::Draw, 2, {{90, 2}, {92, 7}, {94, 7}, {92, 2}, {90, 2}}},
        {RULER_RING, ALONG_X, Layout::Draw, 0, {{OnRing(91), 2}, {OnRing(91), 7}}},
        {RULER_RING, ALONG_Y, Layout::Mark, 2, {{1, 91}, {3, 91}, {3, 93}, {1, 93}, {1, 91}}},
        {RULER_DISK, ALONG_Y, Layout::Mark, 0, {{90, 52}, {90, 57}}},  // upright, by its angle alone
        {RULER_DISK, ALONG_X, Layout::Draw, 2, {{-1, 52}, {-1, 57}, {1, 57}, {1, 52}, {-1, 52}}},
    };
    for (const auto& each : cases) {
        Cond cond = OneTick(TICK_LINE);
        cond.TICKLINEWIDTH = each.width;
        EXPECT_TRUE(ShowsDrawing(Lines(RulerOf(each.type, each.axis, cond), each.layout), {each.line}, 0.002))
            << "case " << &each - cases;
    }
}

TEST(RulerShapes, AVectorFileIsCentredZoomedAndTurnedClockwise)
{
    const TempFolder folder;
    Cond cond = OneTick(TICK_VECTOR_FILE);
    cond.TICKVFILENAME = folder.Write("triangle.plt", kTriangle);
    cond.TICKVFILESCALEX = 3;
    cond.TICKVFILEANGLE = 90;
    // The triangle spans 89 to 93 and -1 to 5, so its middle is (91, 2), the position plus the
    // start point.
    EXPECT_TRUE(ShowsDrawing(Lines(RulerOf(RULER_STRAIGHT, ALONG_X, cond), Layout::Mark),
                             {{{89, 5}, {89, -1}, {93, 5}, {89, 5}}}, 0.001));
    const float y = OnRing(92) - 2;
    EXPECT_TRUE(ShowsDrawing(Lines(RulerOf(RULER_RING, ALONG_Y, cond), Layout::Draw),
                             {{{-2, y}, {4, y}, {-2, y + 4}, {-2, y}}}, 0.001));

    // A missing file costs only its own tick: the line of the second condition is still made.
    Ruler ruler = RulerOf(RULER_STRAIGHT, ALONG_X, cond);
    ruler.conditions[0].TICKVFILENAME = folder.Path("missing.plt");
    ruler.conditions.push_back(OneTick(TICK_LINE));
    EXPECT_EQ(Lines(ruler, Layout::Mark).size(), 1u);
}

// The value 0, 4 mm high, is told by the centre of its rectangle. On a disk the start X counts in degrees,
// and a text leans the other way, about the foot of its tick.
TEST(RulerShapes, ValuesStandOnTheStartPointAndTextsAreCentredOnIt)
{
    // For the disk drawn at 91 degrees, the middle of the value is 50 + 2 + 4 / 2 = 54 from the
    // centre, which is about (-0.94, 54).
    const struct {
        int kind, type, axis;
        Layout layout;
        float angle;
        tagPOINTF center;
    } cases[] = {
        {TICK_VALUE, RULER_STRAIGHT, ALONG_X, Layout::Mark, 0, {91, 4}},
        {TICK_VALUE, RULER_STRAIGHT, ALONG_X, Layout::Mark, 90, {89, 6}},
        {TICK_VALUE, RULER_RING, ALONG_Y, Layout::Mark, 0, {7, 92}},
        {TICK_VALUE, RULER_DISK, ALONG_X, Layout::Mark, 90, {89, 52}},
        {TICK_VALUE, RULER_DISK, ALONG_X, Layout::Draw, 0, {-0.95f, 54.1f}},  // at 91 degrees
        {TICK_TEXT, RULER_RING, ALONG_Y, Layout::Mark, 0, {1, 92}},
        {TICK_TEXT, RULER_DISK, ALONG_X, Layout::Draw, 90, {-0.91f, 52}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        Cond cond = OneTick(each.kind);
        cond.TEXTANGLE = each.angle;
        const tagPOINTF center = Center(PathBounds(Lines(RulerOf(each.type, each.axis, cond), each.layout)));
        EXPECT_NEAR(center.x, each.center.x, 0.25);
        EXPECT_NEAR(center.y, each.center.y, 0.25);
    }
}

TEST(RulerShapes, AnArrayLiesEvenlyAboutTheRuler)
{
    Ruler ruler = RulerOf(RULER_STRAIGHT, ALONG_X, OneTick(TICK_LINE));
    ruler.array.bEnabled = true;
    ruler.array.nCountY = 3;
    // Base 2 takes the distance as the gap between copies, so the tick's own length of 5 adds to
    // the 10 for a pitch of 15. Rows come from the top down, the ruler itself in the middle.
    for (const auto& [base, pitch] : {std::pair(0, 10.f), {1, 10.f}, {2, 15.f}}) {
        ruler.array.iDirectionBase = base;
        const auto row = [](float y) { return Polyline{{91, 2 + y}, {91, 7 + y}}; };
        EXPECT_THAT(Lines(ruler, Layout::Mark), ElementsAre(row(pitch), row(0), row(-pitch)));
    }
}

}  // namespace
