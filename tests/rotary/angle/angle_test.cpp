/*
 * Drives the rotary angle dialog through a scripted operator and checks the turns, marks, messages
 * and end states that follow. Most tests open the dialog on given card and dialog settings, press
 * a button and compare the list of turns in pulses with a worked result. Where the picture
 * matters, the recorded paths are replayed with the axis position turned into millimetres, so that
 * marks on the round part can be compared with a flat drawing.
 */
#include "rotary/angle/dialog.h"
#include "tests/support/operator.h"
#include "tests/support/workpiece.h"

#include <gmock/gmock.h>
#include <numeric>

using enum CDlgRotAngleMark::Control;
using testing::ElementsAre;
using testing::FieldsAre;

namespace {

// Two strokes and, between them, an object that marks nothing.
constexpr char kStrokes[] = R"({"kind": "polyline", "points": [[10, 1], [12, 5]], "angle": 90},
                               {"kind": "delay", "ms": 1},
                               {"kind": "polyline", "points": [[20, 1], [24, 3]], "angle": 315})";

class AngleTest : public testing::Test {
protected:
    // The card, the settings and the drawing have to be in place before the mode opens, so that
    // the dialog starts from them.
    void Open(const std::string& card, const std::string& settings, const char* shapes = kStrokes)
    {
        op.SetCard(card);
        op.SetSettings("ROTANGLEMARK", settings);
        op.Draw(shapes);
        op.OpenMode("angle");
    }

    void Press(int button)
    {
        op.Click(button);
        op.Wait();
    }

    // Unrolled at one millimetre a degree; once round the part, or as far as the axis has gone.
    PathSet Workpiece(int direction, double pulsesPerTurn, bool oneTurn = false)
    {
        // Each path is shifted by where the axis stood when it was marked: 905 pulses at 3600 a
        // turn are 90.5 degrees, so 90.5 mm.
        return Replay(op.Events<PathEvent>(), [=](const auto& axes) {
            // The remainder folds later revolutions onto the first, so position 10000 of a 10000
            // pulse turn counts as 0 and the marks of all parts can be laid over each other.
            const double pulses = oneTurn ? std::fmod(axes[0], pulsesPerTurn) : axes[0];
            const float degrees = static_cast<float>(pulses * 360 / pulsesPerTurn);
            return direction == ALONG_X ? tagPOINTF{degrees, 0} : tagPOINTF{0, degrees};
        });
    }

    Operator op;
};

TEST_F(AngleTest, EachShapeLandsCentredAtItsOwnAngleAndThePartComesBack)
{
    Open("EAX_PPR0=3600 EAX_GAPCOMPENSATE0=0.5", "ToZero=1");
    Press(kMark);
    // Each turn is the shape's angle plus the 0.5 degree compensation, ten pulses a degree: 90.5
    // gives 905 and 315.5 gives 3155. The delay has no angle but still gets its 5 pulses. The sum
    // is 4065, and the way back leaves out the whole turn: 4065 - 3600 = 465.
    EXPECT_THAT(op.Turns(), ElementsAre(905, 5, 3155, -465));
    EXPECT_TRUE(
        ShowsDrawing(Workpiece(ALONG_X, 3600), {{{89.5, 1}, {91.5, 5}}, {{404.5, 1}, {408.5, 3}}}, 0.001));
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FINISHED));
}

TEST_F(AngleTest, EqualStepsFollowEveryShapeThatMarks)
{
    Open("EAX_PPR0=1000", "ToZero=1");
    op.Click(kEqualSteps);
    EXPECT_FALSE(op[kCircleCount].IsWindowVisible());
    op.Type(kAngleCount, L"2");
    op.Select(kAxisDir, ALONG_Y);
    Press(kMark);

    // Two cycles of two marking shapes make four steps; the delay takes none. A step also follows
    // the last mark, so the return is 4 * 28 = 112.
    EXPECT_THAT(op.Turns(), ElementsAre(28, 28, 28, 28, -112));
    // A step of 28 pulses is 10.08 degrees. The first shape is centred on 0, so its y from 1 to 5
    // becomes -2 to 2; the second has its centre at y 2 and lands at 9.08 to 11.08.
    const PathSet expected = {{{10, -2}, {12, 2}},
                              {{20, 9.08f}, {24, 11.08f}},
                              {{10, 18.16f}, {12, 22.16f}},
                              {{20, 29.24f}, {24, 31.24f}}};
    EXPECT_TRUE(ShowsDrawing(Workpiece(ALONG_Y, 1000), expected, 0.001));
}

TEST_F(AngleTest, ContinuousStepsCarryTheirFractionsInEitherDirection)
{
    Open("EAX_PPR0=1000", "RotType=1 ContinuousMark=1");
    for (int sign : {1, -1}) {
        op.Forget();
        op.Type(kAngleGap, Format(L"%d", 10 * sign));
        op.Click(kMark);
        // A continuous run has no end of its own, so the test waits for ten turns and stops it
        // with Escape. More may have come by then, hence the resize.
        op.WaitUntil([&] { return op.Turns().size() >= 10; });
        op.Key(VK_ESCAPE);

        std::vector<double> turns = op.Turns();
        turns.resize(10);
        for (double& turn : turns)
            turn *= sign;
        // Ten degrees are 27.78 pulses, and the running total is cut to whole pulses: 27, 55, 83,
        // 111, 138 and so on. Rounding each step by itself would give 28 every time and drift.
        EXPECT_THAT(turns, ElementsAre(27, 28, 28, 28, 27, 28, 28, 28, 28, 27));
    }
}

TEST_F(AngleTest, AFullCircleRepeatsTheDrawingAsItIsOnTheChosenAxis)
{
    Open("EAX_PPR1=1000 LeakPro=1", "ToZero=1 AxisId=1");
    op.Click(kFullCircle);
    op.Type(kCircleCount, L"3");
    Press(kMark);

    // The stops are thirds of 1000 rounded to 333, 667 and 1000. A whole revolution already ends
    // where it began, so the return is 0.
    EXPECT_THAT(op.Turns(1), ElementsAre(333, 334, 333, 0));
    ASSERT_EQ(op.Events<PathEvent>().size(), 6u);
    // Event 4 is the first shape in the third cycle. Its lines keep the drawn coordinates, as a
    // full circle does not centre shapes.
    EXPECT_EQ(op.Events<PathEvent>()[4].path.lines, (PathSet{{{10, 1}, {12, 5}}}));
    EXPECT_EQ(op.Events<PathEvent>()[4].axes[1], 667);
}

// Steps that do not divide the revolution evenly must still close the circle, or each part starts a little
// short of the last.
TEST_F(AngleTest, EveryPartOfAFullCircleTurnsOnceRoundAndMarksWhereTheFirstDid)
{
    Open("", "RotType=2 CircleCount=7 TOTALCOUNT=10",
         R"({"kind": "polyline", "points": [[10, 1], [12, 5]]})");
    Press(kMark);

    const std::vector<double> turns = op.Turns();
    ASSERT_EQ(turns.size(), 70u);
    // 10000 / 7 is not whole, so single steps may differ by a pulse, but the seven of each part
    // have to add up to exactly one revolution.
    for (auto part = turns.begin(); part != turns.end(); part += 7)
        EXPECT_EQ(std::accumulate(part, part + 7, 0.0), 10000);
    PathSet expected;
    for (int part = 0; part < 10; ++part) {
        for (int step = 0; step < 7; ++step) {
            const float degrees = step * 360.0f / 7;
            expected.push_back({{10 + degrees, 1}, {12 + degrees, 5}});
        }
    }
    // A pulse is 0.036 mm here, so a stop rounded to the nearest pulse is at most 0.018 mm off,
    // just within the tolerance.
    EXPECT_TRUE(ShowsDrawing(Workpiece(ALONG_X, 10000, true), expected, 0.02));
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FINISHED));
}

TEST_F(AngleTest, TheRedLightTurnsToTheFirstShapeOnlyAndTurnsBack)
{
    Open("EAX_PPR0=3600", "");
    op.Key(VK_F1);
    // Six paths show that the light keeps going round, while the stored ContinuousMark must stay
    // 0.
    op.WaitUntil([&] { return op.Events<PathEvent>().size() >= 6; });
    EXPECT_EQ(op.Stored(L"ROTANGLEMARK", L"ContinuousMark"), L"0");
    op.Click(kRedLight);

    EXPECT_THAT(op.Turns(), ElementsAre(900, -900));
    // Red light paths are recorded as events but leave nothing on the part, and no part is
    // counted.
    EXPECT_TRUE(Workpiece(ALONG_X, 3600).empty());
    EXPECT_TRUE(op.Events<CountEvent>().empty());
}

TEST_F(AngleTest, JogsInWholePulsesAndHomesWithAReserve)
{
    Open("EAX_ZEROPPS0=50 EAX_TIMEOUT0=10 EAX_ZEROPPS1=100 EAX_TIMEOUT1=10 EAX_BHREVROTATE1=1", "");
    for (int button : {kJogRight, kJogLeft, kHome})
        Press(button);
    op.Select(kAxis, 1);
    Press(kHome);
    op.Type(kMoveStep, L"360");
    Press(kJogRight);

    // Homing may run for rate times timeout and two fifths more: 50 * 10 gives 700 and 100 * 10
    // gives 1400. EAX_BHREVROTATE1 flips the direction flag of axis 1 from 1 to 0. A step of 360
    // degrees is the full 10000 pulses.
    EXPECT_THAT(op.Events<MoveEvent>(), ElementsAre(FieldsAre(0, 277, 0, false), FieldsAre(0, 277, 1, false),
                                                    FieldsAre(0, 700, 1, true), FieldsAre(1, 1400, 0, true),
                                                    FieldsAre(1, 10000, 0, false)));
}

TEST_F(AngleTest, TheHomeButtonGoesByTheChosenAxis)
{
    Open("EAX_ZEROTYPE0=2", "");
    EXPECT_FALSE(op[kHome].IsWindowVisible());
    op.Select(kAxis, 1);
    EXPECT_TRUE(op[kHome].IsWindowVisible());
    op.Select(kAxis, 0);
    EXPECT_FALSE(op[kHome].IsWindowVisible());
}

TEST_F(AngleTest, SettingsSurviveClosingAndOpening)
{
    Open("EAX_ZEROTYPE0=2", "");
    EXPECT_FALSE(op[kHome].IsWindowVisible());
    op.Click(kEqualSteps);
    op.Type(kAngleGap, L"12.5");
    op.Type(kMoveStep, L"45");
    op.Select(kAxisDir, ALONG_Y);
    op.Click(kExit);
    // Numbers with a fraction are stored in exponent form, and a list choice as its index, so Y is
    // 1.
    EXPECT_EQ(op.Stored(L"ROTANGLEMARK", L"AngleGap"), L"1.250000e+01");
    EXPECT_EQ(op.Stored(L"ROTANGLEMARK", L"nAxisDir"), L"1");

    op.OpenMode("angle");
    EXPECT_TRUE(op[kEqualSteps].GetCheck());
    EXPECT_TRUE(op[kAngleGap].IsWindowVisible());
    EXPECT_EQ(op[kMoveStep].GetWindowText(), L"45");
    EXPECT_EQ(op[kAxisDir].GetWindowText(), L"Y");
}

// A type or a direction from the file that the controls do not offer, or a gap that makes the turn to a shape
// longer than the card counts, is refused on both roads before anything moves; a full circle does without the
// direction.
TEST(AngleDialog, RefusesWhatItCannotTurnByOrMarkAlongBeforeTheRun)
{
    // The compensation of 1e8 degrees comes to about 2.8e9 pulses, more than a signed 32-bit
    // integer holds. With 101 stops on 100 pulses a step would be shorter than one pulse.
    const struct {
        const char *card, *settings;
        const wchar_t* refusal;  // none: it marks
    } cases[] = {
        {"", "RotType=3", L"IDS_ROTATION_NOT_CHOSEN"},
        {"", "RotType=-1", L"IDS_ROTATION_NOT_CHOSEN"},
        {"", "nAxisDir=2", L"IDS_DIRECTION_NOT_CHOSEN"},
        {"", "nAxisDir=-1 RotType=1", L"IDS_DIRECTION_NOT_CHOSEN"},
        {"EAX_GAPCOMPENSATE0=1e8", "", L"IDS_SHAPE_TURN_TOO_LARGE"},
        {"EAX_PPR0=100", "RotType=2 CircleCount=101", L"IDS_CIRCLE_COUNT_TOO_LARGE"},
        {"", "nAxisDir=2 RotType=2 CircleCount=2", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.card) + c.settings);
        Operator op;
        op.SetCard(c.card);
        op.SetSettings("ROTANGLEMARK", c.settings);
        op.Draw(kStrokes);
        op.OpenMode("angle");
        for (int button : {kMark, kRedLight}) {
            op.Forget();
            op.Click(button);
            // The red light goes on until it is stopped, so the accepted case is ended by Escape
            // once a path has been seen; without that the wait below would not return.
            if (!c.refusal) {
                op.WaitUntil([&] { return !op.Events<PathEvent>().empty(); });
                op.Key(VK_ESCAPE);
            }
            op.Wait();
            if (c.refusal) {
                EXPECT_THAT(op.BoxTexts(), ElementsAre(c.refusal));
                EXPECT_THAT(op.AllEvents(), testing::IsEmpty());
            } else {
                EXPECT_THAT(op.BoxTexts(), testing::IsEmpty());
                EXPECT_FALSE(op.Events<PathEvent>().empty());
            }
        }
    }
}

TEST_F(AngleTest, TheDemoMarksEveryLetterAtItsOwnAngleAtFirstPress)
{
    op.UseDemo();
    op.Open(L"angle.kvd");
    op.OpenMode("angle");
    const PathSet drawing = Ui::Call([&] {
        PathSet lines;
        float degrees = 0;
        for (CBaseShape* shape : op.Host().Frame().GetActiveDoc()->GetShapes()) {
            // Angles add up from shape to shape, so each one is measured from where the previous
            // shape left the axis. Subtracting the centre then puts the middle of the shape at
            // that angle.
            degrees += shape->m_fTurnAngle;
            tagMarkDataPar data;
            shape->GetMarkData(data, nullptr);
            for (Polyline line : LinesOf({shape})) {
                for (tagPOINTF& point : line)
                    point.x += degrees - Center(data.rect).x;
                lines.push_back(line);
            }
        }
        return lines;
    });
    Press(kMark);

    EXPECT_THAT(op.Boxes(), testing::IsEmpty());
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FINISHED));
    EXPECT_TRUE(ShowsDrawing(Workpiece(ALONG_X, 10000), drawing, 0.001));
}

}  // namespace
