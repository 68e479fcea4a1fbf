/*
 * Runs the text dialog on drawings of text, squares and axis objects, which turn an axis in the
 * middle of a run. The fixture loads a drawing and opens the dialog, a test presses buttons, and
 * the recorded turns, paths and end states are compared with numbers worked out beforehand. The
 * part is 20 mm across at 10000 pulses a turn, about 159.155 pulses per mm. An axis keeps its
 * position beyond a run and a closed dialog, so the order of runs within a test matters.
 */
#include "rotary/text/dialog.h"
#include "rotary/text/snap.h"
#include "tests/rotary/characters/round_part.h"

using testing::ElementsAre;
using testing::IsEmpty;
using enum CDlgRotTextMark::Control;

namespace {

// Takes the members as bare JSON. As the tests use them, a value is relative and in mm unless told
// otherwise; unit 1 means pulses, unit 2 degrees, and relative 0 an absolute target.
std::string AxisObject(const std::string& members)
{
    return R"({"kind": "axis", )" + members + "}";
}

class RotaryText : public testing::Test {
protected:
    void Open(const std::string& shapes, const std::string& name = "drawing.kvd")
    {
        op.Draw(shapes, name);
        op.OpenMode("text");
    }

    // Waits for the run to end, so a red light that is to stay on is started with a plain Click.
    void Press(int button)
    {
        op.Click(button);
        op.Wait();
    }

    // Starts a move that would take minutes, and returns when a little of it is made.
    void BeginSlowly(int button, int axis)
    {
        op.Machine().SetPace(Pace::RealTime);
        op.Click(button);
        // Works only for an axis that stands at 0 when the move begins.
        op.WaitUntil([&] { return AxisPosition(op, axis) != 0; });
    }

    Operator op;
};

TEST(SnapCenters, NearlyLevelCharactersShareACoordinateExceptTheFirstOfALine)
{
    std::vector<CharCenterRec> records = {
        {0, 0, 1, 5}, {0, 1, 3, 5.05f}, {1, 0, 1.05f, 0}, {1, 1, 3.05f, 0.2f}};
    SnapCenters(records);
    std::vector<float> coordinates;
    for (const CharCenterRec& record : records)
        coordinates.insert(coordinates.end(), {record.x, record.y});
    // 5.05 and 3.05 join the 5 and 3 of earlier characters. 1.05 stays because it opens the second
    // line, and 0.2 because it is too far from 0.
    EXPECT_THAT(coordinates, ElementsAre(1, 5, 3, 5, 1.05f, 0, 3, 0.2f));
}

TEST_F(RotaryText, AxisObjectsActInDocumentOrderAndTheirPositionsOutlastTheRun)
{
    op.SetCard("EAX_PPR1=3600 EAX_LPR1=5");
    Open(AxisObject(R"("axis": 1, "value": 10)") + "," + Square(2, 0) + "," +
         AxisObject(R"("axis": 1, "value": -90, "unit": 2)") + R"(, {"kind": "delay", "ms": 5},)" +
         AxisObject(R"("axis": 1, "relative": 0, "value": 1000, "unit": 1)") + "," + Square(4, 0));
    Press(kMark);
    // At 3600 pulses for 5 mm, 10 mm is 7200, and -90 degrees is a quarter turn, -900. That leaves
    // 6300, from where the absolute 1000 pulses is a move of -5300.
    EXPECT_THAT(op.Turns(1), ElementsAre(7200, -900, -5300));
    std::vector<std::array<double, kAxisCount>> markedAt;
    for (const PathEvent& event : op.Events<PathEvent>())
        markedAt.push_back(event.axes);
    // The objects take no turn of their own: the first square is the first item, turned to by its left edge.
    EXPECT_THAT(markedAt, ElementsAre(ElementsAre(239, 7200), ElementsAre(557, 1000)));
    EXPECT_EQ(CDlgRotTextMark::m_fTotalPulse, 239 + 557);

    op.Close();
    op.Forget();
    const std::string toFive = AxisObject(R"("axis": 1, "relative": 0, "value": 5)");
    Open(toFive + "," + AxisObject(R"("axis": 1, "homing": 1)") + "," + toFive, "second.kvd");
    Press(kMark);
    // 5 mm is pulse 3600. The axis still stands at 1000 from the first drawing, so 2600 lead
    // there; after the homing the same target takes all 3600.
    EXPECT_THAT(op.Turns(1), ElementsAre(2600, 3600));
    EXPECT_TRUE(op.Events<MoveEvent>().at(1).homing);
}

// An absolute target counts from where the axis stands, however it got there: by the text's own turns on the
// same axis, or by the dialog's homing.
TEST_F(RotaryText, AnAbsoluteObjectReachesItsTargetAfterTheTextsTurnsAndAfterHoming)
{
    op.SetCard("EAX_ZEROPPS1=1000 EAX_TIMEOUT1=100");
    op.SetSettings("ROT_TEXTMARK", "AxisId=1");
    Open(AxisObject(R"("axis": 1, "relative": 0, "value": 10)") + "," + Text("AB", 0, 0));
    constexpr double kTarget = 20000;  // 10 mm at 10000 pulses for 5 mm
    std::vector<PathEvent> paths;
    std::vector<double> objectMoves;
    const auto mark = [&] {
        op.Forget();
        Press(kMark);
        // The axis object is first in the document, so the first turn of axis 1 is its own; those
        // after it are the text's.
        objectMoves.push_back(op.Turns(1).front());
        const auto run = op.Events<PathEvent>();
        paths.insert(paths.end(), run.begin(), run.end());
    };

    mark();
    const double textTurns = AxisPosition(op, 1) - kTarget;
    ASSERT_GT(textTurns, 0);
    // The block dialog follows the table by the card's counts, and leaves them for the next run to read.
    op.Close();
    op.OpenMode("block");
    op.Close();
    op.OpenMode("text");
    mark();
    Press(kHome);
    ASSERT_EQ(AxisPosition(op, 1), 0);
    mark();
    EXPECT_THAT(objectMoves, ElementsAre(kTarget, -textTurns, kTarget));

    // Each run marks the text where the first did. The first turn leads to the left edge of A, which is
    // marked with its centre under the lens, so everything lies half a character off.
    const RectF first = CharactersOfShape(op, 1).at(0).rect;
    PathSet drawing;
    for (int run = 0; run < 3; ++run)
        for (const tagMarkDataPar& character : CharactersOfShape(op, 1))
            for (const tagPathData& path : character.outlines)
                drawing.insert(drawing.end(), path.lines.begin(), path.lines.end());
    // The text's turns start from the object's target and not from 0, so the target is taken off
    // before pulses become millimetres.
    const PathSet marks = Replay(paths, [&](const auto& axes) {
        return tagPOINTF{static_cast<float>((axes[1] - kTarget) / kPulsesPerMm + first.Width / 2), 0};
    });
    EXPECT_TRUE(ShowsDrawing(marks, drawing, 2 / kPulsesPerMm));
}

TEST_F(RotaryText, AnAxisObjectThatWasStoppedLeavesItsTruePosition)
{
    op.SetCard("EAX_RUNPPS1=50");
    Open(AxisObject(R"("axis": 1, "relative": 0, "value": 9000, "unit": 1)"));
    // 9000 pulses at 50 a second would take three minutes, so the second press stops the axis on
    // its way.
    BeginSlowly(kMark, 1);
    Press(kMark);
    op.Machine().SetPace(Pace::Instant);
    // Lands on 9000 only if the run counts from where the stop left the axis; had the full move
    // been assumed, there would be nothing left to turn.
    Press(kMark);
    EXPECT_EQ(AxisPosition(op, 1), 9000);
}

TEST_F(RotaryText, AHomingObjectThatIsCutShortEndsTheRunUnfinished)
{
    op.SetCard("EAX_ZEROPPS1=1 EAX_TIMEOUT1=3600 MKENDOUTPORT=1");
    // Takes the axis away from 0 before the pace is set to real time, so that the slow homing has
    // a way to go and can be interrupted.
    Open(AxisObject(R"("axis": 1, "value": 9000, "unit": 1)"), "away.kvd");
    Press(kMark);
    op.Close();
    Open(AxisObject(R"("axis": 1, "homing": 1)") + "," + Square(5, 0));
    op.Machine().SetPace(Pace::RealTime);
    const auto beginHoming = [&] {
        op.Forget();
        op.Click(kMark);
        op.WaitUntil([&] { return op.Machine().GetStatus().moving; });
    };
    const auto signalledItsEnd = [&] {
        return std::ranges::any_of(op.Events<OutputEvent>(), &OutputEvent::on);
    };

    beginHoming();
    Press(kMark);
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_CANCELLED));
    EXPECT_FALSE(signalledItsEnd()) << "a part that was stopped is not done";

    beginHoming();
    op.Machine().SetLimitSwitch(1, true);
    op.Wait();
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FAILED));
    EXPECT_FALSE(signalledItsEnd());
    EXPECT_THAT(op.Events<PathEvent>(), IsEmpty());
}

TEST_F(RotaryText, ALengthOnAnAxisWithoutADistanceIsRefusedBeforeAnythingIsMarked)
{
    // With a negative distance per turn a length cannot be turned into pulses. The square comes
    // before the object, yet it must not be marked either.
    op.SetCard("EAX_LPR1=-5");
    Open(Square(5, 0) + "," + AxisObject(R"("axis": 1, "value": 10)"));
    Press(kMark);
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_AXIS_NO_DISTANCE"));
    EXPECT_THAT(op.AllEvents(), IsEmpty());

    op.Close();
    Open(AxisObject(R"("axis": 1, "value": 90, "unit": 2)"), "degrees.kvd");
    Press(kMark);
    // Degrees need only the pulses of a turn: 90 / 360 * 10000 = 2500.
    EXPECT_THAT(op.Turns(1), ElementsAre(2500));
}

TEST_F(RotaryText, AnAxisObjectFailsARedLightAndWithoutSuchAnAxisAnyRun)
{
    for (const auto& [axis, button] : {std::pair{"1", kRedLight}, {"2", kMark}, {"-1", kMark}}) {
        Open(AxisObject(std::string(R"("axis": )") + axis) + "," + Square(5, 0), std::string(axis) + ".kvd");
        Press(button);
        EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FAILED)) << axis;
        // The one event is the end itself: nothing turned and nothing was marked.
        EXPECT_EQ(op.AllEvents().size(), 1u) << axis;
        op.Close();
        op.Forget();
    }
}

TEST_F(RotaryText, TheRedLightFramesTheFirstCharacterAndTurnsBackOnlyWhenAsked)
{
    Open(Text(" LW", -30, 2));
    const RectF first = CharactersOfShape(op, 0).at(0).rect;
    const double turn = std::round(first.X * kPulsesPerMm);
    const auto showAndEnd = [&](int button) {
        op.Forget();
        op.Click(kRedLight);
        WaitForRedLight(op);
        Press(button);
        return op.Turns();
    };

    EXPECT_THAT(showAndEnd(kRedLight), ElementsAre(turn));
    // The light shows the character's bounding box, not its strokes, and centred on zero although
    // the turn leads to its left edge.
    const PathSet frame = {Outline({-first.Width / 2, first.Y, first.Width, first.Height})};
    EXPECT_TRUE(ShowsDrawing(op.Events<PathEvent>().back().path.lines, frame, 1e-4));

    op.Click(kTurnBack);
    EXPECT_THAT(showAndEnd(kRedLight), ElementsAre(turn, -turn));
    EXPECT_EQ(op.Events<MoveEvent>().back().pulses, -turn);
    // Neither the stop button nor closing the dialog turns back, although the option is on.
    EXPECT_THAT(showAndEnd(kStop), ElementsAre(turn));

    op.Forget();
    op.Click(kRedLight);
    WaitForRedLight(op);
    op.Close();
    EXPECT_THAT(op.Turns(), ElementsAre(turn));
    EXPECT_EQ(op.Stored(L"ROT_TEXTMARK", L"RedlightEndAutoZero"), L"1");
}

TEST_F(RotaryText, TheRedLightTurnsToTheFirstCharacterAsMarkingDoesBehindABlankText)
{
    // Taking the blank text for the first item would turn the other way, to a negative position.
    Open(Text("   ", -10, 0) + "," + Text("AB", 10, 0));
    op.Click(kRedLight);
    WaitForRedLight(op);
    Press(kRedLight);
    const std::vector<double> shown = op.Turns();
    op.Forget();
    Press(kMark);
    ASSERT_THAT(shown, ElementsAre(testing::Gt(0)));
    EXPECT_EQ(shown.front(), op.Turns().front());
}

TEST_F(RotaryText, TheRedLightIsRefusedWithNothingToShow)
{
    Open(Text("   ", -10, 0) + R"(, {"kind": "delay", "ms": 100}, {"kind": "encoder", "distance": 5})");
    op.Click(kRedLight);
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_NOENTITY_SELECT"));
    EXPECT_THAT(op.AllEvents(), IsEmpty());
}

TEST_F(RotaryText, TheTurnBackLeavesOutWholeRevolutions)
{
    op.SetSettings("ROT_TEXTMARK", "RedlightEndAutoZero=1");
    Open(Square(70.5, 0));
    op.Click(kRedLight);
    WaitForRedLight(op);
    op.Key(VK_ESCAPE);
    op.Wait();
    // The left edge at 70 mm is pulse 11141, more than a turn of 10000, so the way back is only
    // 1141.
    EXPECT_THAT(op.Turns(), ElementsAre(11141, -1141));
}

TEST_F(RotaryText, TheTurnBackIsExactWhenTheStopHasCutTheFirstTurnShort)
{
    op.SetCard("EAX_RUNPPS0=50");
    op.SetSettings("ROT_TEXTMARK", "RedlightEndAutoZero=1");
    Open(Square(60, 0));
    BeginSlowly(kRedLight, 0);
    Press(kRedLight);
    EXPECT_EQ(op.Turns().size(), 2u);
    // The way back must equal the pulses really made, not the planned turn of about 9470.
    EXPECT_EQ(AxisPosition(op), 0);
}

TEST_F(RotaryText, JogsByWholePulsesAndHomes)
{
    op.SetCard("EAX_ZEROPPS0=1000 EAX_TIMEOUT0=10");
    Open(Square(0, 0));
    Press(kJogLeft);
    op.Type(kJogAngle, L"90");
    Press(kJogRight);
    // -277 fits 10 degrees, 277.78 pulses, cut rather than rounded; 90 degrees are 2500.
    EXPECT_THAT(op.Turns(), ElementsAre(-277, 2500));
    Press(kHome);
    EXPECT_EQ(op.Events<MoveEvent>().back().pulses, 14000);
    EXPECT_EQ(AxisPosition(op), 0);
}

}  // namespace
