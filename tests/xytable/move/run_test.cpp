/*
 * Presses the move dialog's buttons against a simulated machine and compares the recorded lines,
 * axis moves, message boxes and end states with what the plan asks for. Card settings and plans
 * are stored before the dialog opens, and the run starts with a press of Mark. Where a test has
 * several phases, Forget drops the earlier records so that each phase is judged alone. The refusal
 * tests build a new Operator for each case, so no setting or position carries over.
 */
#include "fixture.h"
#include "tests/support/workpiece.h"

#include <set>

namespace {

// The line that drawing a must leave when its origin lies at (x, y); B does the same for drawing
// b. The different directions and lengths keep the two from being mistaken for each other.
Polyline A(float x, float y)
{
    return {{x, y}, {x + 5, y}};
}

Polyline B(float x, float y)
{
    return {{x, y}, {x, y + 3}};
}

// One combination of absolute or relative positions with return or homing. The end is the start
// point after a return and zero after homing.
struct Placement {
    const char* name;
    const char* settings;
    tagPOINTF firstOrigin, secondOrigin;  // of the plan's coordinates, in each of two passes
    tagPOINTF end;
};

class TwoPasses : public MoveMarking, public testing::WithParamInterface<Placement> {};

TEST_P(TwoPasses, MarkEachDrawingAtItsPosition)
{
    // An entry reads x;y;mark;times;drawing. A pass marks a twice and b once; the second position
    // is only passed through because its mark flag is 0, and the last has nothing to mark. That
    // makes three lines a pass and six in all.
    OpenWith({"30;40;1;2;a", "70;10;0;1;a", "20;60;1;1;b", "25;65;1;1;null"},
             std::string("TOTALCOUNT=2 STARTX=2 STARTY=3 ") + GetParam().settings);
    // Two steps right and one up put the table at (10, 5), which is the first origin of the
    // relative plans.
    for (int jog : {kJogRight, kJogRight, kJogUp})
        Do(jog);
    Do(kMark);

    PathSet expected;
    for (const auto [x, y] : {GetParam().firstOrigin, GetParam().secondOrigin})
        expected.insert(expected.end(), {A(x + 30, y + 40), A(x + 30, y + 40), B(x + 20, y + 60)});
    EXPECT_TRUE(ShowsDrawing(Replay(op.Events<PathEvent>(), ToMm), expected, 1e-3));
    EXPECT_EQ(Table(), GetParam().end);
    EXPECT_EQ(Shown(), GetParam().end);
    // The target fields keep the plan's own coordinates, also in a relative plan, where the table
    // really went to (40, 45).
    EXPECT_EQ(Shown(kTargetX, kTargetY), (tagPOINTF{30, 40}));
    // Control 1087 counts passes, not lines: 2 after six marked lines.
    EXPECT_EQ(op[1087].GetWindowText(), L"2");
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FINISHED));
}

// A relative pass counts from where the table stands when it begins. In RelativeReturn the first
// position lands at (40, 45) from (10, 5), then at (32, 43) from the start (2, 3); after homing
// the second pass counts from zero.
INSTANTIATE_TEST_SUITE_P(MoveMarking, TwoPasses,
                         testing::Values(Placement{"AbsoluteReturn", "ABSPOS=1 TOZERO=0", {}, {}, {2, 3}},
                                         Placement{"AbsoluteHoming", "ABSPOS=1 TOZERO=1", {}, {}, {}},
                                         Placement{
                                             "RelativeReturn", "ABSPOS=0 TOZERO=0", {10, 5}, {2, 3}, {2, 3}},
                                         Placement{"RelativeHoming", "ABSPOS=0 TOZERO=1", {10, 5}, {}, {}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MoveMarking, ReversedAndSwappedAxesGetTheirOwnCountsAndFlags)
{
    op.SetCard("EAX_BHREVROTATE0=1 EAX_BHREVROTATE1=1 EAX_PPR1=1000 EAX_ZEROPPS0=50 EAX_ZEROPPS1=100 "
               "EAX_MINCOORD0=-400 EAX_MINCOORD1=-400");
    OpenWith({"-30;-2;1;1;a", "-30;-1;1;1;a"}, "NANXISIDX=1 NANXISIDY=0 NOWX=-10 TOZERO=1");
    Do(kMark);
    // Capitals are plan moves and small letters homing, each as count/direction flag. The plan's X
    // runs on axis 1, so -10 to -30 is 20 mm at 200 counts per mm, Y4000; its Y runs on axis 0 at
    // 2000 counts per mm, so -2 mm is X4000. The second position keeps x, which still gives a move
    // of zero, Y0. The homing counts follow each axis's own speed: 2800 for 100 and 1400 for 50.
    EXPECT_EQ(Moves(), "Y4000/0 X4000/1 Y0/1 X2000/0 y2800/1 x1400/0");
}

TEST_F(MoveMarking, AnAxisThatHasNotMovedIsNotHomedAndKeepsItsPosition)
{
    OpenWith({"1;20;1;1;a"}, "NOWY=20 TOZERO=1");
    Do(kMark);
    // The plan's y equals the stored position, so Y gets a move of zero and no homing. It must
    // therefore still be shown at 20 and not be reset with X.
    EXPECT_EQ(Moves(), "X2000/1 Y0/0 x1400000/0");
    EXPECT_EQ(Shown(), (tagPOINTF{0, 20}));
}

// The homing count only bounds the search for home: where it runs out first, the table is not at zero.
TEST_F(MoveMarking, AfterHomingThePositionIsWhereTheTableStands)
{
    op.SetCard("EAX_ZEROPPS0=10 EAX_TIMEOUT0=10");
    OpenWith({"30;0;1;1;a"}, "TOZERO=1");
    Do(kMark);
    // 30 mm are 60000 counts, but the homing bound is only 140, or 0.07 mm. Showing zero here
    // would shift each later relative position by almost the whole 30 mm.
    EXPECT_EQ(Moves(), "X60000/1 Y0/0 x140/0");
    EXPECT_EQ(Shown(), Table());
}

// An axis-move object of a drawing moves the table too: the plan goes on from where it has left the table.
TEST_F(MoveMarking, TheNextPositionAndTheWayBackTakeAnObjectsMoveIntoAccount)
{
    // The second shape moves axis 1 by 10 once the line is marked. Without counting that in, the
    // run would see no Y distance to the second position, mark its line off by that move, and miss
    // the start on the way back.
    op.Home().Write("c.kvd", R"({"shapes": [{"kind": "polyline", "points": [[0, 0], [5, 0]]},
                                 {"kind": "axis", "axis": 1, "relative": 1, "value": 10, "unit": 0}]})");
    OpenWith({"30;40;1;1;c", "50;40;1;1;c"}, "ABSPOS=1 TOZERO=0 STARTX=0 STARTY=0");
    Do(kMark);

    EXPECT_THAT(op.BoxTexts(), IsEmpty());
    EXPECT_TRUE(ShowsDrawing(Replay(op.Events<PathEvent>(), ToMm), {A(30, 40), A(50, 40)}, 1e-3));
    EXPECT_EQ(Table(), (tagPOINTF{0, 0}));
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FINISHED));
}

TEST_F(MoveMarking, ParksTheBeamBeforeAnyPositionHasHadADrawing)
{
    op.SetCard("AFTERMODE=1");
    // The only position has no drawing, so the parking place cannot come from a drawing handled
    // earlier in the run.
    OpenWith({"1;1;1;1;null"});
    Ui::Call([&] { op.Host().DocTemplate().OpenDocumentFile(File("a"), true); });
    Do(kMark);
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FINISHED));
    EXPECT_EQ(op.Machine().GetStatus().parkedAt, (tagPOINTF{32768, 32768}));
}

TEST_F(MoveMarking, TheRedLightShowsThePlanOrTheMarkedPositionAndNeverMoves)
{
    StorePlan(1, {"4;4;0;1;null", "5;5;1;1;b", "6;6;1;1;a", "7;7;1;1;gone"});
    OpenWith({"30;40;1;1;a", "20;60;1;1;b"}, "PLANS=one;two");
    // Tells how many drawings the red light shows. It repeats until Escape, so the first two paths
    // are equal when a single drawing is shown and differ when two take turns.
    const auto drawingsShown = [&] {
        op.Forget();
        op.Click(kRedLight);
        op.WaitUntil([&] { return op.Events<PathEvent>().size() >= 4; });
        op.Key(VK_ESCAPE);
        op.Wait();
        EXPECT_EQ(Moves(), "");
        EXPECT_THAT(op.BoxTexts(), IsEmpty());
        const auto paths = op.Events<PathEvent>();
        EXPECT_TRUE(std::ranges::all_of(paths, &PathEvent::red));
        return paths[0].path.lines == paths[1].path.lines ? 1 : 2;
    };
    EXPECT_EQ(drawingsShown(), 2);
    // Editing narrows the light to the marked position, here the first one with a. Choosing
    // another plan or marking a position without a drawing widens it to the whole plan again,
    // where the unmarked and the missing entry of plan two are left out.
    op.Click(kEditPlan);
    EXPECT_EQ(drawingsShown(), 1);
    op.Select(kPlans, 1);
    EXPECT_EQ(drawingsShown(), 2) << "the marked position is another plan's";
    op.Click(kEditPlan);
    EXPECT_EQ(drawingsShown(), 2) << "the marked position has no drawing";

    op.Forget();
    // Item 3, counted from zero, names a drawing that does not exist. That is refused instead of
    // falling back to the whole plan, and as no run began there is no end state.
    op.Select(kItems, 3);
    op.Click(kRedLight);
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_MSG_PLAN_CONTENT_EMPTY"));
    EXPECT_THAT(op.EndStates(), IsEmpty());
}

TEST_F(MoveMarking, AStoppedRunKnowsWhereTheTableStandsAndAsksForHoming)
{
    // A low speed, a long way and real-time pace keep the table moving until the test presses
    // stop.
    op.SetCard("EAX_RUNPPS0=8000");
    OpenWith({"390;40;1;1;a"});
    op.Machine().SetPace(Pace::RealTime);
    // A second press of Mark must stop a run just as Stop does. The second round starts where the
    // first one halted, so movement is measured from there and not from zero.
    for (int stop : {kMark, kStop}) {
        op.Forget();
        const float from = Table().x;
        op.Click(kMark);
        op.WaitUntil([&] { return Table().x > from; });
        EXPECT_FALSE(op[kPlans].IsWindowEnabled());
        Do(stop);
        EXPECT_NEAR(Shown().x, Table().x, 0.002);
        // X moves first, so a stop during that move leaves Y untouched.
        EXPECT_EQ(Shown().y, 0);
        EXPECT_THAT(op.Events<PathEvent>(), IsEmpty());
        EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_TOZERO_NEED"));
    }
}

TEST_F(MoveMarking, ALimitSwitchOrASpentSerialNumberFailsTheRun)
{
    op.Home().Write("s.kvd", R"({"shapes": [{"kind": "text", "text": "8", "height": 4, "at": [0, 0],
                                             "serial": {"step": 1, "last": 9}}]})");
    OpenWith({"1;1;1;1;s"}, "TOTALCOUNT=5");
    op.Machine().SetLimitSwitch(1, true);
    Do(kMark);
    // The switch ends the run on the first move: Y gets no move and nothing is marked, so the
    // serial number is not used up.
    EXPECT_EQ(Moves(), "X2000/1");
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_MSG_LIMIT"));

    op.Machine().SetLimitSwitch(1, false);
    Do(kMark);
    // The number starts at 8 and may reach 9. Two passes mark 8 and 9, and the third has no number
    // left, so the counter stays at 2 of 5 and the run fails.
    EXPECT_EQ(op[1087].GetWindowText(), L"2");
    EXPECT_EQ(Shown(), Table());
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FAILED, MARK_FAILED));
    EXPECT_EQ(op[1126].GetWindowText(), L"IDS_READY");
}

TEST_F(MoveMarking, InputsStartAndStopARun)
{
    op.SetCard("STOPIOHIGH=2 STOPIOMSG1=Jam STARTSIGNALPULSEMODE=1");
    OpenWith({"1;1;1;1;a"}, "MONIINPORT=1 NCMBINPUTIONUM=3 MARKCONT=1");
    op.Click(kMark);
    // With the start input watched, the press on Mark only arms the run; no axis moves until input
    // 3 rises.
    EXPECT_EQ(op[1126].GetWindowText(), L"IDC_WAITFOR_TRIGGER");
    EXPECT_EQ(Moves(), "");

    op.SetInputs(1 << 3);
    op.WaitUntil([&] { return op.Events<CountEvent>().size() >= 2; });
    // This replaces the whole input word: the start input drops and input 1, the bit of
    // STOPIOHIGH=2, rises. The run is continuous, so only this input can end it.
    op.SetInputs(1 << 1);
    op.Wait();
    op.WaitUntil([&] { return !op.Boxes().empty(); });
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"Jam"));
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_CANCELLED));
}

TEST(MoveMarkingRefusals, MoveNothing)
{
    constexpr char kTravel100[] = "EAX_MAXCOORD0=100 EAX_MAXCOORD1=100";
    struct Case {
        const char *card, *settings;
        std::vector<CString> boxes;
    };
    // The travel cases show that later passes are checked before anything moves. With STARTY=80, a
    // relative y of 30 reaches 110, but only from the second pass on, so TOTALCOUNT=2 or
    // MARKCONT=1 is refused, while a single pass gets beyond the travel check to the next refusal.
    // With homing, -30 is fine from 50 (20) but not from zero. A missing drawing is reported once
    // even if two positions spell its path differently.
    const Case cases[] = {
        {"", "CURPLAN=-1", {}},
        {"", "ITEMNUM0=0", {L"IDS_MSG_MRAKPARA_EMPTY"}},
        {"", "ITEM0_0=1;1;1;1;null", {L"IDS_MSG_PLAN_CONTENT_EMPTY"}},
        {"",
         "ITEMNUM0=2 ITEM0_0=1;1;1;1;/no/a.kvd ITEM0_1=2;2;1;1;/no/../no/a.kvd",
         {L"/no/a.kvdIDC_NON_EXISTENT", L"IDS_MSG_PLAN_CONTENT_EMPTY"}},
        {"", "ITEM0_0=1e99;1;1;1;null", {L"IDS_VALUE_NOT_FINITE"}},
        {"", "NANXISIDY=7", {L"IDS_AXIS_NOT_CHOSEN"}},
        {"", "NANXISIDX=1 NANXISIDY=1", {L"IDS_AXES_THE_SAME"}},
        {"EAX_LPR1=0", "", {L"IDS_AXIS_NO_DISTANCE"}},
        {"", "TOTALCOUNT=0", {L"Please enter an integer between 1 and 2147483647."}},
        // Every position of every pass, on a table of 0 to 100 mm.
        {kTravel100, "ITEM0_0=900;-700;1;1;null", {L"IDS_MSG_TARGET_POINT_X_OVERFLOW"}},
        {kTravel100, "ITEMNUM0=2 ITEM0_1=50;100.5;0;1;null", {L"IDS_MSG_TARGET_POINT_Y_OVERFLOW"}},
        {kTravel100, "ABSPOS=0 NOWX=60 ITEM0_0=50;1;0;1;null", {L"IDS_MSG_TARGET_POINT_X_OVERFLOW"}},
        {kTravel100,
         "ABSPOS=0 TOZERO=0 STARTY=80 TOTALCOUNT=2 ITEM0_0=1;30;0;1;null",
         {L"IDS_MSG_TARGET_POINT_Y_OVERFLOW"}},
        {kTravel100,
         "ABSPOS=0 TOZERO=0 STARTY=80 MARKCONT=1 ITEM0_0=1;30;0;1;null",
         {L"IDS_MSG_TARGET_POINT_Y_OVERFLOW"}},
        {kTravel100,
         "ABSPOS=0 TOZERO=1 NOWX=50 TOTALCOUNT=2 ITEM0_0=-30;1;0;1;null",
         {L"IDS_MSG_TARGET_POINT_X_OVERFLOW"}},
        {kTravel100, "ABSPOS=0 TOZERO=0 STARTY=80 ITEM0_0=1;30;0;1;null", {L"IDS_MSG_PLAN_CONTENT_EMPTY"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.card) + each.settings);
        Operator op;
        op.SetCard(each.card);
        // A base plan with one unmarked position; the case's settings come second so that they
        // replace single entries of it.
        op.SetSettings("MOVEMARK", "PLANS=one ITEMNUM0=1 ITEM0_0=1;1;0;1;null");
        op.SetSettings("MOVEMARK", each.settings);
        op.OpenMode("move");
        op.Click(kMark);
        EXPECT_EQ(op.BoxTexts(), each.boxes);
        EXPECT_THAT(op.AllEvents(), IsEmpty());
    }
}

TEST_F(MoveMarking, UnderACountLimitEachPressMarksOnePartUntilTheTotal)
{
    op.SetCard("DISMARKWHENREACHTOTALCOUNT=1");
    OpenWith({"1;1;1;1;a"}, "TOTALCOUNT=2");
    // Two presses mark one part each. The third finds the total of 2 reached and brings the
    // message instead of a path.
    for (int press = 0; press < 3; ++press)
        Do(kMark);
    EXPECT_EQ(op.Events<PathEvent>().size(), 2);
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_RESET_CURRENT_COUNT"));
}

// The first position to be marked whose drawing is missing or does not load is named; passing through a
// position needs no drawing.
TEST(MoveMarkingRefusals, APositionToMarkWithoutItsDrawing)
{
    // The first file exists but does not parse; the second is never written.
    for (const char* lacking : {"broken.kvd", "gone.kvd"}) {
        SCOPED_TRACE(lacking);
        Operator op;
        op.SetLanguage(CLang::Table::English);
        op.Home().Write("broken.kvd", "{");
        op.Home().Write("a.kvd", R"({"shapes": [{"kind": "polyline", "points": [[0, 0], [5, 0]]}]})");
        const CString path = op.Home().Path(lacking);
        const std::string drawing = ToNativePath(path).string(),
                          a = ToNativePath(op.Home().Path("a.kvd")).string();
        // Position 1 lacks its drawing too but is only passed through, and position 2 has one.
        // Position 3 is therefore named, although its times are 0, and position 4 is not reached.
        op.SetSettings("MOVEMARK", "PLANS=one ITEMNUM0=4 ITEM0_0=1;1;0;1;" + drawing + " ITEM0_1=2;2;1;1;" +
                                       a + " ITEM0_2=3;3;1;0;" + drawing + " ITEM0_3=4;4;1;2;" + drawing);
        op.OpenMode("move");
        op.Forget();
        op.Click(kMark);
        op.Wait();
        EXPECT_THAT(op.BoxTexts(), ElementsAre(L"Position 3 is to be marked with " + path +
                                               L", but that drawing is missing or does not load."));
        EXPECT_THAT(op.AllEvents(), IsEmpty());
    }
}

TEST_F(MoveMarking, TheUserLevelCanForbidMarking)
{
    op.SetHostSettings("VURODUV_CFG", "ENUSERPSW=1 ADMINPOWER=3");
    OpenWith({"1;1;1;1;a"});
    Do(kJogUp);
    op.Key(VK_F2);
    EXPECT_FALSE(op[kMark].IsWindowEnabled());
    // F2 must not get round the disabled button, so the absence of an end state matters as well.
    EXPECT_THAT(op.EndStates(), IsEmpty());
}

// The block dialog rewrites the card's travel, to the one side of the origin or the other.
TEST(MoveMarkingDemo, MarksAtFirstPressAlsoAfterBlockMarking)
{
    // No value means that the block dialog is not opened at all; an empty string opens it with its
    // default settings.
    const std::optional<std::string> blockSettings[] = {std::nullopt, "", "m_bMirroMoveX=0 m_bMirroMoveY=0"};
    for (const auto& settings : blockSettings) {
        SCOPED_TRACE(settings.value_or("alone"));
        Operator op;
        op.UseDemo();
        if (settings) {
            op.SetSettings("BLOCKMARK", *settings);
            op.Open(L"block.kvd");
            op.OpenMode("block");
            op.Close();
        }
        op.OpenMode("move");
        op.Click(kMark);
        op.Wait();
        // Several paths marked at one place share their axis positions, so the set counts places
        // and not paths.
        std::set<std::array<double, kAxisCount>> places;
        for (const PathEvent& path : op.Events<PathEvent>())
            places.insert(path.axes);
        EXPECT_EQ(places.size(), 7);
        EXPECT_THAT(op.BoxTexts(), IsEmpty());
        EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FINISHED));
    }
}

}  // namespace
