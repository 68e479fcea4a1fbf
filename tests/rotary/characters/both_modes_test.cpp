/*
 * Holds the ring and the text rotary dialogs to the same behaviour by running each test once for
 * every row of kModes. A test prepares card, settings and drawing, opens the mode, presses its
 * buttons and reads the events of the machine; the paths are then unrolled from the part and
 * compared with the drawing. The last test goes below the dialogs and runs the two marker classes
 * directly, to read a pen value that the machine does not report.
 */
#include "rotary/ring/dialog.h"
#include "rotary/ring/marker.h"
#include "rotary/ring/messages.h"
#include "rotary/text/dialog.h"
#include "rotary/text/marker.h"
#include "tests/rotary/characters/round_part.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// What differs between the two dialogs as far as these tests care. The name serves both to open
// the mode and to label the test, so it must be valid in a test name.
struct ModeUnderTest {
    const char* name;
    const char* section;
    int mark, diameter, home, jogRight;
    bool startsAtEdge;  // the first turn goes to the first item's edge, not to its centre
    // Points to a static member of the dialog class, so it can still be read after the dialog has
    // closed.
    std::atomic<float>* totalPulse;
};

using Ring = CDlgRotRingMark;
using Cylinder = CDlgRotTextMark;
const ModeUnderTest kModes[] = {
    {"ring", "ROT_RINGMARK", Ring::kMark, Ring::kDiameter, Ring::kHome, Ring::kJogRight, false,
     &Ring::m_fTotalPulse},
    {"text", "ROT_TEXTMARK", Cylinder::kMark, Cylinder::kDiameter, Cylinder::kHome, Cylinder::kJogRight, true,
     &Cylinder::m_fTotalPulse},
};

class CharacterModes : public testing::TestWithParam<ModeUnderTest> {
protected:
    // Card and settings have to be set on the operator before this call, as it opens the dialog.
    static void Open(Operator& op, const std::string& shapes)
    {
        op.Draw(shapes);
        op.OpenMode(GetParam().name);
    }

    static void Mark(Operator& op)
    {
        op.Click(GetParam().mark);
        op.Wait();
    }

    // Reads whichever document is active, so a reference drawing must be captured before the next
    // one is drawn. The shapes are read on the UI thread.
    static PathSet Drawing(Operator& op)
    {
        StandInHost& host = op.Host();
        return Ui::Call([&] { return LinesOf(host.Frame().GetActiveDoc()->GetShapes()); });
    }

    static PathSet Unrolled(const std::vector<PathEvent>& paths, int axisDir, int axis = 0)
    {
        // The leading colons pick the free function; without them the name would find this member
        // and not the helper.
        return ::Unrolled(paths, axisDir, axis, GetParam().startsAtEdge);
    }
};

// The carry is paid out once it has passed a pulse; a first turn backwards may add one more.
constexpr double kTolerance = 2 / kPulsesPerMm;

TEST_P(CharacterModes, TheDrawingLandsOnThePartInEachDirectionAndOrder)
{
    std::string longText;
    for (int i = 0; i < 12; ++i)
        longText += "Wily fox 17 ";
    const std::string shapes = Text(longText, -20, 9) + "," + Square(3.3, -7) + "," +
                               Text("Two\\nlines", 5, 2, R"(, "fill": {"spacing": 0.3, "pen": 1})") + "," +
                               Text("\\nunder an empty line", -9, -9);
    for (int axisDir : {ALONG_X, ALONG_Y}) {
        for (int reversed : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "direction " << axisDir << ", reversed " << reversed);
            Operator op;
            // The tests use EAX_ENABLE1 to run axis 1 the other way round, and the order check
            // below flips its sign to match.
            op.SetCard("EAX_ENABLE1=" + std::to_string(reversed));
            op.SetSettings(GetParam().section, "AxisId=1 AxisDir=" + std::to_string(axisDir));
            Open(op, shapes);
            Mark(op);

            const auto paths = op.Events<PathEvent>();
            EXPECT_TRUE(ShowsDrawing(Unrolled(paths, axisDir, 1), Drawing(op), kTolerance));
            EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FINISHED));

            const size_t firstText = CharactersOfShape(op, 0).size();
            // Characters of the first text must follow one another in one direction round the
            // part, so that the axis does not swing back and forth. One pulse the wrong way is
            // allowed for rounding.
            for (size_t i = 1; i < firstText; ++i)
                ASSERT_GE((paths[i].axes[1] - paths[i - 1].axes[1]) * (reversed ? -1 : 1), -1) << i;
            for (const PathEvent& event : paths) {
                const tagPOINTF center = Center(Bounds(event.path.lines).Rect());
                // Each outline is marked with its centre at zero along the direction of turning,
                // since the axis brings it there. Fill lines use pen 1 and are left out, as their
                // bounds need not share that centre.
                if (event.path.nPen == 0) {  // an outline; rotary text may have snapped its centre
                    ASSERT_NEAR(axisDir == ALONG_X ? center.x : center.y, 0,
                                GetParam().startsAtEdge ? 0.2 : 1e-4);
                }
            }
        }
    }
}

TEST_P(CharacterModes, ATextThatIsOneShapeIsMarkedWhole)
{
    Operator op;
    Open(op, Text("Whole", 5, 2));
    StandInHost& host = op.Host();
    Ui::Call([&] {
        // The cast is to a reference, so it throws if the first shape is not a text. The type is
        // changed after the dialog has opened and must still count: five letters then give a
        // single path.
        dynamic_cast<CFonts&>(*host.Frame().GetActiveDoc()->GetShapes().front()).m_nTextType =
            CFonts::TEXT_AS_ONE;
    });
    Mark(op);
    const auto paths = op.Events<PathEvent>();
    EXPECT_EQ(paths.size(), 1u);
    EXPECT_TRUE(ShowsDrawing(Unrolled(paths, ALONG_X), Drawing(op), kTolerance));
}

// Objects that leave no mark are carried out where they stand, and the part turns as if they were not there.
TEST_P(CharacterModes, AnObjectBetweenItemsTakesNoTurnOfItsOwn)
{
    const std::string ab = Text("AB", 4, 0), cd = Text("CD", 12, 0);
    const std::string objects =
        R"({"kind": "delay", "ms": 300, "selected": true}, {"kind": "axis", "axis": 1, "value": 2, "selected": true})";
    std::vector<double> wholeTurns;
    for (const std::string& shapes :
         {ab + "," + cd, objects + "," + ab + "," + objects + "," + cd + "," + objects}) {
        Operator op;
        // With a compensation set, an object that wrongly counted as an item would add its own 0.1
        // mm and change the list of turns.
        op.SetCard("EAX_GAPCOMPENSATE0=0.1");
        Open(op, shapes);
        Mark(op);
        EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FINISHED));
        // The first pass, without objects, only records the turns; the second has to repeat them
        // exactly.
        if (wholeTurns.empty()) {
            wholeTurns = op.Turns();
            continue;
        }
        EXPECT_EQ(op.Turns(), wholeTurns);
        // Each object's move of axis 1 comes in its place: before A, between B and C, and after D.
        std::vector<std::string> order;
        for (const MachineEvent& event : op.AllEvents()) {
            // The part turns on axis 0, so moves of axis 1 can come only from the axis objects.
            if (const auto* move = std::get_if<MoveEvent>(&event); move && move->axis == 1)
                order.push_back("move");
            else if (std::holds_alternative<PathEvent>(event))
                order.push_back("path");
        }
        EXPECT_THAT(order, ElementsAre("move", "path", "path", "move", "path", "path", "move"));
    }
}

TEST_P(CharacterModes, EqualStepsCarryTheirFractionsAndTheGapIsAddedToEach)
{
    // Both pairs make the same step: 1.2 + 0 and 1.0 + 0.2 are 1.2 mm each, so the expected counts
    // are the same.
    for (const auto& [gap, pitch] : {std::pair{"0", 1.2}, {"0.2", 1.0}}) {
        Operator op;
        op.SetCard(std::string("EAX_GAPCOMPENSATE0=") + gap);
        std::string shapes = R"({"kind": "polyline", "selected": true, "points": [[0, 0], [0, 1]]})";
        for (int i = 1; i <= 73; ++i)
            shapes += "," + Square(i * pitch, 0);
        Open(op, shapes);
        Mark(op);

        // 1.2 mm are 190.9859 pulses.
        std::vector<double> turns = op.Turns();
        // Drops the small turns, such as a first one to the line at 0, and leaves the 73 steps
        // between items.
        std::erase_if(turns, [](double pulses) { return pulses < 100; });
        // A step of 191 pulses is 0.0141 too long. Over 73 steps that adds up to 1.03, so exactly
        // one of them must be a pulse shorter to keep the total true.
        EXPECT_EQ(std::ranges::count(turns, 191), 72) << gap;
        EXPECT_EQ(std::ranges::count(turns, 190), 1) << gap;
    }
}

TEST_P(CharacterModes, ASerialNumberGoesOnWithEachPartAndFailsTheRunWhenItRunsOut)
{
    Operator op;
    op.SetCard("EAX_ZEROTYPE0=2 MKENDOUTPORT=1");
    op.SetSettings(GetParam().section, "AutoZero=1 TOTALCOUNT=3");
    // Drawn first, only to capture how the second number looks; the text with the serial number is
    // opened after it and becomes the active document.
    op.Draw(Text("No 9", 4, 1), "last.kvd");
    const PathSet lastNumber = Drawing(op);
    Open(op, Text("No 8", 4, 1, R"(, "serial": {"step": 1, "last": 9})"));
    const PathSet firstNumber = Drawing(op);
    Mark(op);

    const auto paths = op.Events<PathEvent>();
    // Each part has three characters that mark, N, o and the digit, and the space gives no path.
    // Parts 8 and 9 make six paths; the third part asked for has no number left.
    ASSERT_EQ(paths.size(), 6u);
    EXPECT_TRUE(ShowsDrawing(Unrolled({paths.begin(), paths.begin() + 3}, ALONG_X), firstNumber, kTolerance));
    EXPECT_TRUE(ShowsDrawing(Unrolled({paths.begin() + 3, paths.end()}, ALONG_X), lastNumber, kTolerance));
    EXPECT_EQ(op.Events<CountEvent>().size(), 2u);
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FAILED));
    // An output port for the end of marking is configured, yet a failed run must not signal it.
    EXPECT_THAT(op.Events<OutputEvent>(), IsEmpty());
}

TEST_P(CharacterModes, ASerialNumberTakenWholeGoesOnWithEachPart)
{
    Operator op;
    op.SetCard("EAX_ZEROTYPE0=2");
    op.SetSettings(GetParam().section, "AutoZero=1 TOTALCOUNT=3");
    const std::string whole = R"(, "asOne": true)";
    std::vector<PathSet> numbers;
    // The numbers run from 8 to 10, so the text also grows by a digit between two parts.
    for (const std::string number : {"8", "9", "10"}) {
        op.Draw(Text("No " + number, 4, 1, whole), number + ".kvd");
        numbers.push_back(Drawing(op));
    }
    Open(op, Text("No 8", 4, 1, whole + R"(, "serial": {"step": 1, "last": 99})"));
    Mark(op);

    const auto paths = op.Events<PathEvent>();
    ASSERT_EQ(paths.size(), 3u);
    for (size_t part = 0; part < paths.size(); ++part)
        EXPECT_TRUE(ShowsDrawing(Unrolled({paths[part]}, ALONG_X), numbers[part], kTolerance)) << part;
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FINISHED));
}

// Types 0 and 1 return by homing, which runs for 1000 * 10 = 10000 pulses and leaves the position
// at 0. Type 2 goes back by counting: from 11141 it takes 1141 backwards and stops at 10000, a
// whole turn from the start.
TEST_P(CharacterModes, AutoZeroFollowsTheZeroType)
{
    struct Case {
        const char* card;
        MoveEvent last;
        double position;
    };
    // 70 mm are 11141 pulses.
    for (const auto& [card, last, position] :
         {Case{"EAX_ZEROTYPE0=0", {0, 10000, 1, true}, 0},
          Case{"EAX_ZEROTYPE0=1 EAX_BHREVROTATE0=1", {0, 10000, 0, true}, 0},
          Case{"EAX_ZEROTYPE0=2", {0, 1141, 1, false}, 10000}}) {
        SCOPED_TRACE(card);
        Operator op;
        op.SetCard(std::string("EAX_ZEROPPS0=1000 EAX_TIMEOUT0=10 ") + card);
        op.SetSettings(GetParam().section, "AutoZero=1");
        Open(op, R"({"kind": "polyline", "selected": true, "points": [[70, 0], [70, 1]]})");
        // The home button is shown just for the types that home.
        EXPECT_EQ(op[GetParam().home].IsWindowVisible(), last.homing);
        Mark(op);

        const MoveEvent move = op.Events<MoveEvent>().back();
        EXPECT_EQ(std::tie(move.pulses, move.flag, move.homing),
                  std::tie(last.pulses, last.flag, last.homing));
        EXPECT_EQ(AxisPosition(op), position);
    }
}

TEST_P(CharacterModes, AfterTheAxisDialogTheAxisJustChosenDecidesOnTheHomeButton)
{
    Operator op;
    op.SetCard("EAX_ZEROTYPE1=2");
    Open(op, Square(0, 0));
    op.Select(CCharacterDialog::kAxis, 1);
    op.Click(CCharacterDialog::kAxisParam);
    // Leaving the axis dialog by Cancel must not bring the button back: axis 1, chosen but not yet
    // marked with, has type 2.
    op.Click(IDCANCEL);
    EXPECT_FALSE(op[GetParam().home].IsWindowVisible());
}

TEST_P(CharacterModes, TheDiameterCountsAsSoonAsItIsTyped)
{
    Operator op;
    Open(op, R"({"kind": "polyline", "selected": true, "points": [[10, 0], [10, 1]]})");
    op.Type(GetParam().diameter, L"0");
    Mark(op);
    // The refusal comes before anything moves, and the same open dialog then accepts a corrected
    // value.
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_VALUE_NOT_POSITIVE"));
    EXPECT_THAT(op.AllEvents(), IsEmpty());

    op.Type(GetParam().diameter, L"40");
    Mark(op);
    // On a diameter of 40 mm, 10 mm are 10 / (40 * pi) of 10000 pulses, 795.8, which rounds to
    // 796.
    EXPECT_EQ(AxisPosition(op), 796);
}

TEST_P(CharacterModes, ADirectionThatTheListLacksIsRefused)
{
    Operator op;
    op.SetSettings(GetParam().section, "AxisDir=2");
    Open(op, Square(5, 0));
    Mark(op);
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_DIRECTION_NOT_CHOSEN"));
    EXPECT_THAT(op.AllEvents(), IsEmpty());
}

TEST_P(CharacterModes, AStartInputMarksAndTheDialogWaitsForTheNext)
{
    Operator op;
    op.SetCard("STARTSIGNALPULSEMODE=1");
    op.SetSettings(GetParam().section, "InportMark=1 InportNo=2");
    Open(op, Square(1, 0));
    // With InportMark set, pressing the button only arms the dialog; nothing may happen until the
    // input comes.
    Mark(op);
    EXPECT_THAT(op.AllEvents(), IsEmpty());

    // InportNo counts from 0, so input 2 is bit 2 of the mask, the value 4.
    op.SetInputs(1 << 2);
    op.WaitUntil([&] { return !op.EndStates().empty(); });
    op.Wait();
    EXPECT_EQ(op[1126].GetWindowText(), L"IDC_WAITFOR_TRIGGER");
    EXPECT_EQ(op[1087].GetWindowText(), L"1");
    // Control 1087 shows the parts done and 1072 clears it; the count in the machine has to go
    // back to 0 as well.
    op.Click(1072);
    EXPECT_EQ(op[1087].GetWindowText(), L"0");
    EXPECT_EQ(op.Machine().GetStatus().parts, 0);
}

TEST_P(CharacterModes, ClosingEndsAJogOrAHoming)
{
    for (int button : {GetParam().jogRight, GetParam().home}) {
        Operator op;
        // One pulse a second with an hour's timeout keeps the move going long enough to be still
        // under way when the dialog is closed.
        op.SetCard("EAX_ZEROPPS0=1 EAX_TIMEOUT0=3600 EAX_RUNPPS0=1");
        Open(op, Square(10, 0));
        Mark(op);
        // Switched to real time only after the marking run, which has moved the axis away from
        // zero so that homing has somewhere to go.
        op.Machine().SetPace(Pace::RealTime);
        *GetParam().totalPulse = 7;
        op.Click(button);
        op.WaitUntil([&] { return op.Machine().GetStatus().moving; });
        op.Close();
        op.WaitUntil([&] { return !op.IsDialogOpen(); });
        EXPECT_TRUE(op.Machine().IsIdle());
        // The 7 written above tells the two apart: a homing that was brought to its end resets the
        // total to 0, while a jog leaves it alone.
        EXPECT_EQ(LiveCard(op).axes[0].EAX_MOTORMODE, 0);
        // The homing has ended as the operator would see it, before the dialog went.
        EXPECT_EQ(*GetParam().totalPulse, button == GetParam().home ? 0 : 7);
    }
}

TEST_P(CharacterModes, TheDemoMarksAtFirstPress)
{
    Operator op;
    op.UseDemo();
    // The demo file is chosen by startsAtEdge, which is true for the text mode alone.
    op.Open(Format(L"%s.kvd", GetParam().startsAtEdge ? L"text" : L"ring"));
    op.OpenMode(GetParam().name);
    const PathSet drawing = Drawing(op);
    Mark(op);
    EXPECT_THAT(op.Boxes(), IsEmpty());
    EXPECT_TRUE(ShowsDrawing(Unrolled(op.Events<PathEvent>(), ALONG_X), drawing, kTolerance));
}

INSTANTIATE_TEST_SUITE_P(Rotary, CharacterModes, testing::ValuesIn(kModes),
                         [](const auto& info) { return info.param.name; });

// The machine does not report a pen's values, so the marker is asked for them as its red light ends.
template <class Marker, class Record>
float RedLightPulseLength(int shortPulses)
{
    // Lets the real marker work and copies the pen's value right after each SendMarkData, when the
    // base class has finished with it. The value goes out through an atomic because the marker
    // itself is handed over and cannot be asked later.
    struct Spy : Marker {
        using Marker::Marker;
        int SendMarkData() override
        {
            const int result = Marker::SendMarkData();
            *length = this->m_pCurPen->fDutyRatio;
            return result;
        }
        std::atomic<float>* length = nullptr;
    };

    Operator op;
    op.SetCard("LASERTYPE=4");
    op.Draw(Square(0, 0));
    // Written to the live card before the marker is built, so that the run sees it.
    LiveCard(op).usRedLightPulse = shortPulses;
    CBaseFrame& frame = op.Host().Frame();
    std::vector<tagDevDocs> docs;
    Ui::Call([&] { frame.CollectDevDocs(CBaseFrame::kAllDocuments, docs, false, true); });
    Record record;
    record.bRedLight = record.bContinuous = 1;
    // Only the ring's record has these two fields, so the branch must be dropped at compile time
    // for the other. The id is a borrowed pointer into docs, which therefore has to stay unchanged
    // until marking ends.
    if constexpr (std::is_same_v<Record, RingMarkCtlData>) {
        record.nRedLightCmd = RED_NEXT;
        record.pRedDocId = docs.at(0).docs.at(0).docId.c_str();
    }

    std::atomic<float> length = 0;
    auto marker = std::make_unique<Spy>(frame.m_pParaMgr, 0, &record);
    // Must be set before the move into DoMark, which takes ownership of the marker.
    marker->length = &length;
    frame.m_pMarkMgr->DoMark(docs, &record, std::move(marker), true);
    WaitForRedLight(op);
    frame.m_pMarkMgr->StopMark(L"1", 1);
    // The marker uses record, docs and length, which are locals here, so the function may not
    // return before marking has really stopped.
    op.WaitUntil([&] { return !frame.m_pMarkMgr->IsMarking(L"1"); });
    return length;
}

TEST(CharacterMarkers, ALaserThatIsItsOwnRedLightIsTurnedDown)
{
    // The pen's 30 kHz are a period of 33.3 microseconds.
    EXPECT_NEAR((RedLightPulseLength<CRotRingMarker, RingMarkCtlData>(1)), 5, 1e-4);
    // The two lengths add up to the period: 5 with the short pulse setting on and 28.3333 with it
    // off.
    EXPECT_NEAR((RedLightPulseLength<CRotTextMarker, RotMarkCtlData>(0)), 28.3333, 1e-4);
}

}  // namespace
