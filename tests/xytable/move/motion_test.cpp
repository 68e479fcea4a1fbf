/*
 * Checks jogs, homing, moves to a plan position and a change of travel, by comparing the moves
 * sent to the machine with the coordinates the dialog shows. Tests that let a motion finish use
 * Do, and those that step in midway click and poll with WaitUntil. Refused and stopped moves
 * matter most here, because the shown position must follow what was really moved.
 */
#include "fixture.h"
#include "host/panes/axis_dialog.h"

namespace {

TEST_F(MoveMarking, JogsStepWithinTheTravel)
{
    OpenWith({}, "MOVESTEP=2");
    // The table starts at (0,0), so the first left and down jogs are refused. The other six go to
    // (4,4) and back to (2,2) in steps of 2 mm, or 4000 pulses.
    for (int jog : {kJogLeft, kJogDown, kJogRight, kJogRight, kJogUp, kJogUp, kJogLeft, kJogDown})
        Do(jog);
    EXPECT_EQ(Moves(), "X4000/1 X4000/1 Y4000/0 Y4000/0 X4000/0 Y4000/1");
    EXPECT_THAT(op.BoxTexts(),
                ElementsAre(L"IDS_MSG_TARGET_POINT_X_OVERFLOW", L"IDS_MSG_TARGET_POINT_Y_OVERFLOW"));

    op.Click(kSetStart);
    EXPECT_EQ(Shown(kStartX, kStartY), (tagPOINTF{2, 2}));
    op.Click(kResetStart);
    EXPECT_EQ(Shown(kStartX, kStartY), tagPOINTF());

    // Drops the earlier boxes, so the one below comes from these two jogs. The switch is on axis
    // 0, so the jog in Y does not report it.
    op.Forget();
    op.Machine().SetLimitSwitch(0, true);
    Do(kJogUp);
    Do(kJogRight);
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_MSG_LIMIT"));
}

// A step that the field refuses leaves the one it had, and the next jog makes that one.
TEST_F(MoveMarking, ARefusedJogStepKeepsTheStepBefore)
{
    OpenWith({}, "MOVESTEP=2");
    // The pairs run in order on one field, so a refusal must bring back the last accepted value:
    // "inf" gives 500, but 500.5 gives 0.5.
    for (const auto& [typed, kept] : {std::pair{L"600", L"2"},
                                      {L"500", L"500"},
                                      {L"-5", L"500"},
                                      {L"inf", L"500"},
                                      {L"0.5", L"0.5"},
                                      {L"500.5", L"0.5"}}) {
        op.Forget();
        op.Type(kMoveStep, typed);
        EXPECT_EQ(op[kMoveStep].GetWindowText(), kept) << typed;
        EXPECT_EQ(op.BoxTexts().size(), kept == CString(typed) ? 0 : 1) << typed;
    }
    Do(kJogRight);
    EXPECT_EQ(Moves(), "X1000/1");
    EXPECT_EQ(Shown(), (tagPOINTF{0.5, 0}));
}

TEST_F(MoveMarking, HomesXAndThenY)
{
    op.SetCard("EAX_ZEROPPS0=50 EAX_TIMEOUT0=10 EAX_ZEROPPS1=100 EAX_TIMEOUT1=10");
    OpenWith({}, "NOWX=7 NOWY=8");
    Do(kHome);
    // Both lengths are 14 times the axis's ZEROPPS, not the way back from the stored position,
    // which for 7 mm would be 14000 pulses.
    EXPECT_EQ(Moves(), "x700/0 y1400/1");
    EXPECT_EQ(Shown(), tagPOINTF());
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDC_RESET_SUCCESS"));
}

TEST_F(MoveMarking, TheHomingBoxClosesByItself)
{
    OpenWith({});
    op.ShowRealBoxes(true);
    op.Click(kHome);
    // Without this wait the next one could succeed before the box has opened.
    op.WaitUntil([] { return FindWindowW(L"Zero") != HWND::None; });
    op.WaitUntil([] { return FindWindowW(L"Zero") == HWND::None; });
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDC_RESET_SUCCESS"));
    EXPECT_TRUE(op[kHome].IsWindowEnabled());
}

TEST_F(MoveMarking, GoesToTheMarkedPositionAndTakesOnlyWhatWasMoved)
{
    op.SetCard("EAX_RUNPPS0=8000");
    OpenWith({"10;20;0;1;null", "390;30;0;1;null"}, "NOWY=20");
    op.Click(kEditPlan);
    Do(kGoToItem);
    // Y already stands at 20, and its move is still sent with 0 pulses.
    EXPECT_EQ(Moves(), "X20000/1 Y0/0");
    EXPECT_EQ(Shown(), (tagPOINTF{10, 20}));

    op.Machine().SetPace(Pace::RealTime);
    op.Select(kItems, 1);
    op.Click(kGoToItem);
    // Stops X on its way from 10 to 390, before Y has begun, so Y must still show 20 and not 30.
    op.WaitUntil([&] { return Table().x > 10; });
    Do(kStop);
    EXPECT_NEAR(Shown().x, Table().x, 0.002);
    EXPECT_EQ(Shown().y, 20);
}

// A pulse count that overflows is refused: by itself, and in a plan before the run makes any move.
TEST_F(MoveMarking, ARefusedMoveIsNotTakenAsMadeAndNothingIsMarkedThere)
{
    // 3e38 fits a float, but its pulse count at 2000 a millimetre does not.
    OpenWith({"10;3e38;1;1;a"}, "NOWY=20");
    op.Click(kEditPlan);
    Do(kGoToItem);
    EXPECT_EQ(Shown(), (tagPOINTF{10, 20}));

    Do(kJogRight);
    Do(kMark);
    // The jog adds 5 mm to the X of 10 that was really reached. Marking adds no move, not even the
    // X part that could be made.
    EXPECT_EQ(Moves(), "X20000/1 X10000/1");
    EXPECT_EQ(Shown(), (tagPOINTF{15, 20}));
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_MOVE_NOT_FINITE", L"IDS_VALUE_MOVE_TOO_LARGE"));
    EXPECT_THAT(op.Events<PathEvent>(), IsEmpty());
    EXPECT_THAT(op.EndStates(), IsEmpty());
}

TEST_F(MoveMarking, ClosesWhileAJogStillReportsALimitSwitch)
{
    OpenWith({});
    op.Machine().SetLimitSwitch(0, true);
    op.ShowRealBoxes(true);
    op.Click(kJogRight);
    op.WaitUntil([] { return FindWindowW(kError) != HWND::None; });
    // The quit is posted while the error box still stands, so the dialog must close with the jog's
    // report unfinished.
    PostMessageW(FindWindowW(L"MENU_LAS_MOVEMARK"), WM_CUSTOM_QUIT);
    PostMessageW(FindWindowW(kError), WM_CLOSE);
    op.WaitUntil([&] { return !op.IsDialogOpen(); });
    EXPECT_EQ(op.Stored(L"MOVEMARK", L"NOWX"), L"5.000000e+00");
}

TEST_F(MoveMarking, NarrowerTravelResetsAStartThatLiesOutside)
{
    OpenWith({}, "STARTX=300 STARTY=20");
    op.Key(VK_F3);
    op.Type(CDlgAxisCfg::IDC_MAXCOORD, L"200");
    op.Click(IDOK);
    // The start X of 300 is beyond the new limit of 200. Both coordinates go back to 0, although
    // the Y of 20 is still within its travel.
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_START_COORDINATE_ERROR"));
    EXPECT_EQ(Shown(kStartX, kStartY), tagPOINTF());
    EXPECT_EQ(Shown(kLengthX, kLengthY), (tagPOINTF{200, 400}));
}

}  // namespace
