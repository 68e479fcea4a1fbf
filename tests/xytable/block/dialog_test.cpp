/*
 * Works the block dialog, and the move dialog that shares its table, against a simulated machine,
 * and judges them by the recorded moves, message boxes, marks and table position. A test opens a
 * dialog with chosen settings and card values, presses its buttons and compares the records. A
 * move reads as the card's axis, a distance and a direction, such as X2/1, with a small letter for
 * a homing search. Records pile up until op.Forget() clears them, so a test that looks at a single
 * step has to call it first.
 */
#include "fixture.h"
#include "xytable/move/dialog.h"

namespace {

TEST_F(BlockMarking, JogsMoveTheTableWithinItsTravel)
{
    OpenWith(Frame(), "m_bMirroMoveY=0");
    for (int jog : {kJogLeft, kJogDown, kJogRight, kJogRight, kJogUp, kJogUp, kJogLeft, kJogDown})
        Do(jog);
    // Eight jogs give six moves, since the first two, left and down, would leave the travel and
    // are refused. The rest add up to 2 + 2 - 2 = 2 in X and, with Y not mirrored, to -2 - 2 + 2 =
    // -2 in Y.
    EXPECT_EQ(Moves(), "X2/1 X2/1 Y2/0 Y2/0 X2/0 Y2/1");
    EXPECT_THAT(op.BoxTexts(),
                ElementsAre(L"IDS_MSG_TARGET_POINT_X_OVERFLOW", L"IDS_MSG_TARGET_POINT_Y_OVERFLOW"));
    EXPECT_EQ(Position(), L"2.000 -2.000");
    op.Click(kMirrorY);
    EXPECT_EQ(Position(), L"2.000 2.000");

    op.Forget();
    op.Machine().SetLimitSwitch(0, true);
    Do(kJogUp);  // on a switch of another axis
    Do(kJogRight);
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_MSG_LIMIT"));
}

// The travel is the card's: neither dialog widens it, and no file is given another.
TEST_F(BlockMarking, BothDialogsHoldTheTableToTheCardsTravel)
{
    const std::string travel = "EAX_MINCOORD0=0 EAX_MAXCOORD0=100 EAX_MINCOORD1=0 EAX_MAXCOORD1=100";
    // One jog of 150 from 0 would pass the card's limit of 100, so each attempt must end in a
    // message and no move.
    OpenWith(Frame(), "MOVEDIST=150", travel);
    Do(kJogRight);
    Do(kJogRight);
    op.Close();
    op.OpenMode("move");
    op.Type(CDlgMoveMark::kMoveStep, L"150");
    Do(CDlgMoveMark::kJogRight);
    op.Close();

    EXPECT_EQ(Moves(), "");
    EXPECT_THAT(op.BoxTexts(),
                ElementsAre(L"IDS_MSG_TARGET_POINT_X_OVERFLOW", L"IDS_MSG_TARGET_POINT_X_OVERFLOW",
                            L"IDS_MSG_TARGET_POINT_X_OVERFLOW"));
    for (const wchar_t* key : {L"EAX_MINCOORD0", L"EAX_MINCOORD1"})
        EXPECT_EQ(op.Stored(L"default", key), L"0.000000e+00") << key;
    for (const wchar_t* key : {L"EAX_MAXCOORD0", L"EAX_MAXCOORD1"})
        EXPECT_EQ(op.Stored(L"default", key), L"1.000000e+02") << key;
}

// The move dialog and this one drive one table: each starts from where the other has left it, and marks
// there.
TEST_F(BlockMarking, BothDialogsFollowTheOneTable)
{
    op.SetCard("EAX_PPR0=500 EAX_PPR1=500");
    op.SetSettings("BLOCKMARK", "DivType=0 EnableBLKPar=0 m_bMirroMoveX=1 m_bMirroMoveY=1 MOVEDIST=10");
    op.OpenMode("move");  // which closes every drawing
    op.Type(CDlgMoveMark::kMoveStep, L"300");
    Do(CDlgMoveMark::kJogRight);
    op.Close();

    // The drawing can only be made now, as opening the move dialog would have closed it. It lies
    // round x = 300, where the move dialog has left the table, so marks in the right place show
    // that the block dialog has taken over that position.
    op.Draw(Line("[250, 50], [310, 50]"));
    op.OpenMode("block");
    EXPECT_EQ(Position(), L"300.000 0.000");
    Do(kMark);
    EXPECT_THAT(op.BoxTexts(), IsEmpty());
    EXPECT_TRUE(ShowsDrawing(Marks(), Drawing(), 0.01));
    Do(kJogRight);
    Do(kJogUp);
    const CString left = Position();
    EXPECT_EQ(Table(), (tagPOINTF{static_cast<float>(_wtof(op[kNowX].GetWindowText())),
                                  static_cast<float>(_wtof(op[kNowY].GetWindowText()))}));
    op.Close();

    op.OpenMode("move");
    EXPECT_EQ(op[CDlgMoveMark::kNowX].GetWindowText() + L" " + op[CDlgMoveMark::kNowY].GetWindowText(), left);
}

TEST_F(BlockMarking, ThePositionFollowsAxesThatAreSwapped)
{
    OpenWith(Frame(), "AxisIdX=1 AxisIdY=0");
    Do(kFirstBlock);
    // The letters name the card's axes: with the two swapped, the block centre's x of 35 is
    // travelled by Y and its y of 85 by X, while the position is still shown as x, then y.
    EXPECT_EQ(Moves(), "Y35/1 X85/0");
    EXPECT_EQ(Position(), L"35.000 85.000");
}

TEST_F(BlockMarking, NavigationWalksTheSerpentineAndStopsAtItsEnds)
{
    OpenWith(Frame(), "drawingSTARTX=7 drawingSTARTY=500");
    const CComboBox list(op.Dialog(), kBlockList);
    // The upper row runs to the right and the lower one back to the left. The last column is
    // narrower than the others: from 85 to 120 is half of a 50 mm block and half of a 20 mm one,
    // 25 + 10.
    const tagPOINTF centers[] = {{35, 85}, {85, 85}, {120, 85}, {120, 35}, {85, 35}, {35, 35}};
    Do(kPreviousBlock);
    // Place 5 comes twice because the next button does nothing at the last block, just as the
    // previous button stopped at the first one above.
    for (int place : {0, 1, 2, 3, 4, 5, 5}) {
        EXPECT_EQ(Table(), centers[place]);
        EXPECT_EQ(list.GetCurSel(), place);
        Do(kNextBlock);
    }
    Do(kPreviousBlock);
    EXPECT_EQ(Table(), centers[4]);

    Do(kGoToStart);
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_MSG_TARGET_POINT_Y_OVERFLOW"));
    // The axes are driven one by one: X has gone to 7 although Y's target of 500 was refused, so Y
    // stays at 35.
    EXPECT_EQ(Table(), (tagPOINTF{7, 35}));
}

struct Reaching {
    const char* name;
    const char* settings;
    const char* card;
    std::string shapes = {};  // else the frame
};

class BlockPositions : public BlockMarking, public testing::WithParamInterface<Reaching> {};

// The table stands where a whole run marks a block, however it got there: and so a run begun there marks it
// there too.
TEST_P(BlockPositions, AreTheSameHoweverTheTableGetsThere)
{
    const Reaching& reaching = GetParam();
    // All offsets are zero, so the case that switches the calibration on still marks each block at
    // its uncorrected place.
    op.Home().Write("zero.bcp", "[BLOCKPARAM]\nBlkCountX=3\nBlkCountY=2\nTotallCount=6\n");
    OpenWith(reaching.shapes.empty() ? Frame() : reaching.shapes,
             std::string(reaching.settings) + " STRNAME=" + ToNativePath(op.Home().Path("zero.bcp")).string(),
             reaching.card);
    Do(kMark);
    std::vector<tagPOINTF> marked;  // by place in the serpentine
    // A block may be marked by several paths in a row. Only a change of place starts a new entry,
    // so that marked[i] belongs to entry i of the block list.
    for (const PathEvent& event : op.Events<PathEvent>())
        if (marked.empty() || !(FieldAt(event.axes) == marked.back()))
            marked.push_back(FieldAt(event.axes));
    const int count = CComboBox(op.Dialog(), kBlockList).GetCount();
    // The loops below index `marked` by list place, so a differing count has to end the test here.
    ASSERT_EQ(std::ssize(marked), count);

    const auto expectAt = [](tagPOINTF at, tagPOINTF expected) {
        EXPECT_NEAR(at.x, expected.x, 0.001);
        EXPECT_NEAR(at.y, expected.y, 0.001);
    };
    // The last two ways come to a block from opposite ends of the serpentine. For place 2 of 6
    // they take two steps forward from the first block, or three steps back from the last.
    const std::pair<const char*, std::function<void(int)>> ways[] = {
        {"GO",
         [&](int place) {
             op.Select(kBlockList, place);
             Do(kGoToBlock);
         }},
        {"first block, then next",
         [&](int place) {
             Do(kFirstBlock);
             for (int i = 0; i < place; ++i)
                 Do(kNextBlock);
         }},
        {"last block, then previous",
         [&](int place) {
             op.Select(kBlockList, count - 1);
             Do(kGoToBlock);
             for (int i = place; i < count - 1; ++i)
                 Do(kPreviousBlock);
         }},
    };
    // Set only after the whole run above, which had to visit every block, and left on for all the
    // single runs that follow.
    op.Click(kBlockAlone);
    for (int place = 0; place < count; ++place)
        for (const auto& [name, reach] : ways) {
            SCOPED_TRACE(testing::Message() << "block " << place + 1 << " by " << name);
            reach(place);
            expectAt(Table(), marked[place]);
            // Without this, front() below would still be the first path of an earlier run.
            op.Forget();
            Do(kMark);
            ASSERT_FALSE(op.Events<PathEvent>().empty());
            expectAt(FieldAt(op.Events<PathEvent>().front().axes), marked[place]);
        }
}

// NameOf makes the name of each case part of the test's name, so names must differ and keep to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    BlockMarking, BlockPositions,
    testing::Values(Reaching{"WithAGap", "", "EAX_GAPCOMPENSATE0=1 EAX_GAPCOMPENSATE1=0.5"},
                    Reaching{"UnderCalibration", "EnableBLKPar=1",
                             "EAX_GAPCOMPENSATE0=2 EAX_GAPCOMPENSATE1=2"},
                    Reaching{"InColumns", "MAINDIR=1 SPLITTYPE=1 CUTX=3 CUTY=2", "EAX_GAPCOMPENSATE1=1"},
                    Reaching{"SmallerThanABlock", "", "EAX_GAPCOMPENSATE0=1 EAX_GAPCOMPENSATE1=1",
                             R"({"kind": "polyline", "points": [[100, 90], [130, 70]]})"}),
    NameOf<Reaching>);

TEST_F(BlockMarking, OnlyAHomingThatSucceedsZeroesThePosition)
{
    // NOWX sets the shown position 3 ahead of the machine: for the first block at x = 35 the table
    // really travels to 32.
    OpenWith(Frame(), "NOWX=3", "EAX_ZEROPPS0=50 EAX_TIMEOUT0=1000 EAX_ZEROPPS1=50 EAX_TIMEOUT1=1000");
    Do(kFirstBlock);
    op.Forget();
    op.Machine().SetPace(Pace::RealTime);
    // Click rather than Do, so that the test goes on while the table travels and can stop it
    // halfway.
    op.Click(kHome);
    // Below 32 the homing has really begun to move X, so the stop interrupts a search in progress.
    op.WaitUntil([&] { return Table().x < 32; });
    Do(kStop);
    // The failed homing keeps the offset of 3 between the shown and the real position; zeroing it
    // too early would lose that.
    EXPECT_NEAR(_wtof(op[kNowX].GetWindowText()), Table().x + 3, 0.011);

    op.Machine().SetPace(Pace::Instant);
    Do(kHome);
    // Both homings are in the list, the one that was stopped and the one that succeeded, as
    // nothing is forgotten between them.
    EXPECT_EQ(Moves(), "x500/0 y500/1 x500/0 y500/1");
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDC_RESET_FAILURE", L"IDC_RESET_SUCCESS"));
    EXPECT_EQ(Position(), L"0.000 0.000");
}

struct Homing {
    const char* name;
    const char* mode;
    int button;
    const char* settings;
    const char* card;
    const char* moves;  // the last ones
};

class Homings : public BlockMarking, public testing::WithParamInterface<Homing> {};

// Each dialog homes toward the switch of the axis's homing direction, and searches no farther than 200 mm.
TEST_P(Homings, GoTowardTheSwitchWithinTheSearchDistance)
{
    const Homing& homing = GetParam();
    OpenWith(Frame(), homing.settings,
             std::string("EAX_ZEROPPS0=50 EAX_TIMEOUT0=400 EAX_ZEROPPS1=50 EAX_TIMEOUT1=400 ") + homing.card);
    // Compared as a string_view, because == on two char pointers would compare addresses. The
    // block dialog is opened first in any case, to put the settings and card values in place.
    if (homing.mode != std::string_view("block")) {
        op.Close();
        op.OpenMode(homing.mode);
    }
    Do(homing.button);
    // Only the end is compared, as a marking run first moves from block to block. Its X-50 is the
    // last such step, from the centre at 85 to the one at 35.
    EXPECT_THAT(Moves(), testing::EndsWith(homing.moves));
}

constexpr char kReversed[] = "EAX_BHREVROTATE0=1 EAX_BHREVROTATE1=1";

INSTANTIATE_TEST_SUITE_P(
    BlockMarking, Homings,
    testing::Values(
        Homing{"BlockButton", "block", kHome, "", "", "x200/0 y200/1"},
        Homing{"BlockButtonReversed", "block", kHome, "", kReversed, "x200/1 y200/0"},
        Homing{"BlockRun", "block", kMark, "BackType=1", "", "X-50/1 x200/0 y200/1"},
        Homing{"BlockRunReversed", "block", kMark, "BackType=1", kReversed, "X-50/1 x200/1 y200/0"},
        Homing{"MoveButton", "move", CDlgMoveMark::kHome, "", "", "x280/0 y280/1"},
        Homing{"MoveButtonReversed", "move", CDlgMoveMark::kHome, "", kReversed, "x280/1 y280/0"}),
    NameOf<Homing>);

TEST_F(BlockMarking, EachDivisionShowsItsOwnControls)
{
    OpenWith(Frame());
    // Lists the controls that are both visible and enabled, in the fixed order of the ids below,
    // which the expected lists have to follow.
    const auto usable = [&] {
        std::vector<int> ids;
        for (int id : {kSizeX, kPartsX, kNextBlock, kOverlapX, kWaveDepth, kCalibrate, kCalibrationPath,
                       kSplitGroup, kSingleGroups})
            if (op[id].IsWindowVisible() && op[id].IsWindowEnabled())
                ids.push_back(id);
        return ids;
    };
    EXPECT_THAT(usable(), ElementsAre(kSizeX, kNextBlock, kOverlapX, kCalibrate));
    op.Click(kEqualParts);
    op.Select(kJoint, 1);
    op.Click(kCalibrate);
    EXPECT_THAT(usable(),
                ElementsAre(kPartsX, kNextBlock, kOverlapX, kWaveDepth, kCalibrate, kCalibrationPath));
    op.Select(kDivType, DIV_BY_SHAPES);
    EXPECT_THAT(usable(), ElementsAre(kSizeX, kSplitGroup));
    op.Click(kSplitGroup);
    // The controls are read after a jog, so this also covers the state in which a finished move
    // leaves them.
    Do(kJogUp);
    EXPECT_THAT(usable(), ElementsAre(kSizeX, kSplitGroup, kSingleGroups));

    op.Type(kSizeX, L"0");
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_X_COMPLETE_SEGMENT_PARAM_OVERFLOW"));
    EXPECT_EQ(op[kSizeX].GetWindowText(), L"10");
}

TEST_F(BlockMarking, SettingsAndPositionsSurviveClosing)
{
    OpenWith(Frame());
    op.Select(kJoint, 1);
    op.Type(kWaveDepth, L"0.75");
    Do(kFirstBlock);
    op.Click(kSetStart);
    // The start is stored as soon as the button is pressed, before the dialog closes. The table
    // then moves on to the next block, so that start and position differ when the dialog opens
    // again.
    EXPECT_EQ(op.Stored(L"BLOCKMARK", L"drawingSTARTX"), L"3.500000e+01");
    Do(kNextBlock);
    op.Key(VK_F5);

    op.OpenMode("block");
    EXPECT_EQ(op[kWaveDepth].GetWindowText(), L"0.75");
    EXPECT_EQ(Position(), L"85.000 85.000");
    Do(kGoToStart);
    EXPECT_EQ(Table(), (tagPOINTF{35, 85}));
}

struct Orientation {
    const char* name;
    const char *settings, *card;
    int signX, signY;
};

class Preview : public BlockMarking, public testing::WithParamInterface<Orientation> {};

TEST_P(Preview, ShowsThePlanOnTheSideThatTheTableTravels)
{
    const auto& [name, settings, card, signX, signY] = GetParam();
    // The drawing is a 200 mm square on the side of zero that the table can reach: x from 100 to
    // 300, or from -300 to -100. Blocks of 100 mm divide it into two rows of two.
    const float left = signX > 0 ? 100 : -300, top = signY > 0 ? 300 : -100;
    OpenWith(Line(std::to_string(left).insert(0, "[") + ", " + std::to_string(top) + "], [" +
                  std::to_string(left + 200) + ", " + std::to_string(top - 200) + "]"),
             std::string("FixedX=100 FixedY=100 ") + settings, card);
    // Place 2 is the lower right block, since the serpentine turns back at the end of the upper
    // row.
    op.Select(kBlockList, 2);

    const CCanvas canvas(op.Dialog(), kPreview);
    const auto [width, height] = canvas.GetClientSize();
    // The 400 mm of travel fill the canvas but for 14 pixels on each side. On a canvas of 428 by
    // 428 the scale is 1, and with zero at the bottom left the point (100, 300) is at pixel (114,
    // 114).
    const double scale = (std::min(width, height) - 28) / 400.0;
    const auto colorAt = [&](double x, double y) {
        return canvas.GetPixel(static_cast<int>((signX > 0 ? 14 : width - 14) + x * scale),
                               static_cast<int>((signY > 0 ? height - 14 : 14) - y * scale));
    };
    EXPECT_EQ(colorAt(0, 0), Colors::Black);
    EXPECT_EQ(colorAt(left - 1, top), Colors::Red);
    EXPECT_EQ(colorAt(left + 10, top - 10), (Color{154, 205, 50})) << "the current block";
    EXPECT_EQ(colorAt(left + 110, top - 110), (Color{211, 211, 211})) << "the selected one";
    EXPECT_EQ(colorAt(left + 10, top - 110), Colors::White);

    const CParaMgr& parameters = *op.Host().Frame().m_pParaMgr;
    const auto& axes = parameters.m_vecQrdPar[0].axes;
    // The last two values are width and height, so on a negative side the area runs from -400 to
    // 0.
    EXPECT_EQ(parameters.m_rcWorkArea, (RectF{signX > 0 ? 0.f : -400, signY > 0 ? 0.f : -400, 400, 400}));
    EXPECT_EQ(axes[0].EAX_MINCOORD, 0) << "the card's travel, whatever is shown";
    EXPECT_EQ(axes[1].EAX_MAXCOORD, 400);
}

// Each name tells the corner of the preview where zero lies. X can be turned round by the card's
// axis or by the mirror setting, and both ways are covered.
INSTANTIATE_TEST_SUITE_P(BlockMarking, Preview,
                         testing::Values(Orientation{"BottomLeft", "", "", 1, 1},
                                         Orientation{"BottomRight", "", "EAX_BHREVROTATE0=1", -1, 1},
                                         Orientation{"TopLeft", "m_bMirroMoveY=0", "", 1, -1},
                                         Orientation{"TopRight", "m_bMirroMoveX=0 m_bMirroMoveY=0", "", -1,
                                                     -1}),
                         NameOf<Orientation>);

}  // namespace
