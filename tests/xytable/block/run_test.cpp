/*
 * Runs whole jobs through the block dialog and checks what lands on the workpiece. A test sets the
 * card and the dialog, draws, presses buttons through the fixture's operator and then reads the
 * recorded events. Moves() writes the table's moves as text, and Marks() replays the marked paths
 * where the table stood, to be compared with the drawing or with lines worked out by hand. Events
 * pile up over a test, so one that judges several presses apart calls Forget() between them.
 */
#include "fixture.h"
#include "host/draw/bounds.h"

#include <numbers>

namespace {

// One way to divide the drawing. The flag tells the fixture how to turn axis counts into places
// and has to agree with the mirror settings in force; DeepWaves uses this type too but does not
// read the flag.
struct Way {
    const char* name;
    const char* settings;
    bool mirrored = true;
};

class Workpiece : public BlockMarking, public testing::WithParamInterface<Way> {};

TEST_P(Workpiece, ShowsTheDrawingWholeOnceAndInPlace)
{
    mirrored = GetParam().mirrored;
    // Without mirroring, the table's travel lies on the negative side of both axes. The drawing,
    // at most 330 mm wide, is moved there whole.
    const int shift = mirrored ? 0 : -350;
    // Ends in a comma, so the list of shapes needs a last item made without this helper, which is
    // the text.
    const auto line = [&](std::vector<std::array<int, 2>> points, const std::string& more = {}) {
        std::string text;
        for (const auto& [x, y] : points)
            text += (text.empty() ? "[" : ", [") + std::to_string(x + shift) + ", " +
                    std::to_string(y + shift) + "]";
        return Line(text, more) + ", ";
    };
    const auto place = [&](std::vector<int> numbers) {
        std::string text;
        // Just the first two numbers are a position and get the shift; the others are a width and
        // a height.
        for (size_t i = 0; i < numbers.size(); ++i)
            text += (i ? ", " : "[") + std::to_string(numbers[i] + (i < 2 ? shift : 0));
        return text + "]";
    };
    // Three pixels in a row, the outer two black.
    op.Home().Write("dots.pbm", "P1 3 1\n1 0 1\n");
    // The grid of 50 mm has its joints at x = 60, 110, ... and at y = 220, 170, ...
    OpenWith(line({{10, 10}, {330, 10}, {330, 270}, {10, 270}, {10, 10}}) + line({{13, 20}, {320, 251}}) +
                 line({{60, 30}, {60, 240}}) + line({{20, 220}, {190, 220}}) +  // on joints
                 line({{85, 95}, {183, 101}, {131, 193}},
                      R"(, "closed": true, "fill": {"spacing": 1.3, "angle": 30, "count": 3, "pen": 1})") +
                 line({{250, 150}, {260, 155}}) + line({{270, 150}, {275, 140}}) +  // ending on joints
                 line({{135, 120}, {160, 120}, {160, 140}, {135, 140}},             // with edges on joints
                      R"(, "closed": true, "fill": {"spacing": 0.7, "angle": 60, "count": 1})") +
                 line({{100, 40}, {125, 40}, {105, 40}}) +  // running back over itself across a joint
                 line({{210, 70}}) + line({{110, 245}}) +   // dots on joints
                 R"({"kind": "picture", "file": "dots.pbm", "rect": )" + place({159, 221, 6, 2}) + "}, " +
                 R"({"kind": "text", "text": "Block 8", "height": 9, "at": )" + place({200, 65}) + "}",
             std::string(GetParam().settings) + (mirrored ? "" : " m_bMirroMoveX=0 m_bMirroMoveY=0"));
    Do(kMark);

    EXPECT_THAT(op.BoxTexts(), IsEmpty());
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FINISHED));
    EXPECT_TRUE(ShowsDrawing(Marks(), Drawing(), 0.01));
    // The paths are relative to the field's centre, and the four values are how far the box
    // reaches to the left, right, top and bottom. The widest blocks here are 320 / 4 = 80 mm,
    // which is 40 mm to a side, with 1 mm to spare.
    for (const PathEvent& event : op.Events<PathEvent>()) {
        const RectF box = Bounds(event.path.lines).Rect();
        ASSERT_LE(std::max({-box.X, Right(box), box.Y, -Bottom(box)}), 41) << "beyond the block";
    }
    // The table has gone back to where it began.
    EXPECT_EQ(Position(), L"0.000 0.000");
}

// The frame of 320 x 260 mm makes parts of 45.7 x 65 mm in EqualParts and of 80 x 43.3 mm in
// EqualPartsInColumns. ByShapes switches calibration on without naming a file: the run has to go
// through, although a grid is refused for the same setting.
INSTANTIATE_TEST_SUITE_P(BlockMarking, Workpiece,
                         testing::Values(Way{"BySize", ""}, Way{"BySizeInColumns", "MAINDIR=1", false},
                                         Way{"EqualParts", "SPLITTYPE=1 CUTX=7 CUTY=4", false},
                                         Way{"EqualPartsInColumns", "SPLITTYPE=1 CUTX=4 CUTY=6 MAINDIR=1"},
                                         Way{"Wavy", "DEALGAP=1 CYCLE=2 GAPWIDTH=3"},
                                         Way{"ByShapes", "DivType=1 EnableBLKPar=1"},
                                         Way{"ByShapesUnmirrored", "DivType=1 FixedX=70", false}),
                         NameOf<Way>);

// Settings for the dialog and the card, and the moves expected from them in the notation of
// Moves().
struct Route {
    const char* name;
    std::string settings, card, moves;
    std::string shapes = {};  // else the frame
};

class Routes : public BlockMarking, public testing::WithParamInterface<Route> {};

TEST_P(Routes, TheTableMakesTheseMoves)
{
    const Route& route = GetParam();
    OpenWith(route.shapes.empty() ? Frame() : route.shapes, route.settings, route.card);
    Do(kMark);
    EXPECT_EQ(Moves(), route.moves);
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FINISHED));
}

// The frame from its first block on: centres at x = 35, 85 and 120, since the last column is 20 mm
// wide, then 50 mm down and back from right to left. The run thus ends at (35, 35), which the ways
// back below start from.
const std::string kRows = "X50/1 X35/1 Y-50/0 X-35/1 X-50/1";
// Two short strokes, one in the top left block and one in the bottom right block of the frame's
// grid, with nothing in the four between.
const std::string kCorners = R"({"kind": "polyline", "points": [[10, 110], [20, 100]]},
                                {"kind": "polyline", "points": [[120, 20], [130, 10]]})";

INSTANTIATE_TEST_SUITE_P(
    BlockMarking, Routes,
    testing::Values(
        Route{"Rows", "drawingSTARTX=5 drawingSTARTY=6", "", "X35/1 Y85/0 " + kRows + " X30/0 Y29/1"},
        Route{"Columns", "MAINDIR=1", "", "X35/1 Y85/0 Y-50/0 X50/1 Y50/0 X35/1 Y-50/0 X120/0 Y35/1"},
        Route{"Gap", "", "EAX_GAPCOMPENSATE0=1",
              "X35.5/1 Y85/0 X51/1 X36/1 Y-50/0 X-36/1 X-51/1 X35.5/0 Y35/1"},
        Route{"OverEmptyBlocks", "", "", "X35/1 Y85/0 Y-50/0 X85/1 X120/0 Y35/1", kCorners},
        Route{"OverALineThatEndsOnTheirJoint", "", "", "X35/1 Y85/0 Y-50/0 X85/1 X120/0 Y35/1",
              kCorners + R"(, {"kind": "polyline", "points": [[20, 100], [60, 100]]})"},
        Route{"Home", "BackType=1", "", "X35/1 Y85/0 " + kRows + " x10000/0 y10000/1"},
        Route{"StayAndPlanFromThere", "BackType=7 TOTALCOUNT=2", "",
              "X35/1 Y85/0 " + kRows + " X0/1 Y50/0 " + kRows},
        Route{"OneBlock", "", "", "X25/1 Y20/0 X25/0 Y20/1",
              R"({"kind": "polyline", "points": [[10, 10], [40, 30]]})"},
        Route{"LargeShape", "DivType=1", "", "X35/1 Y85/0 X50/1 X35/1 Y50/1 X35/0 X50/0 X35/0 Y35/1"},
        Route{"GroupsWithGap", "DivType=1", "EAX_GAPCOMPENSATE0=0.5",
              "X15.15/1 Y105/0 X111.1/1 Y-90/0 X126.25/0 Y15/1", kCorners},
        Route{"LargeShapesOfAHairsHeight", "DivType=1 NOWY=95", "EAX_GAPCOMPENSATE1=0.5",
              "X35/1 Y5.055/0 X50/1 X35/1 X120/0 Y100.055/1",
              R"({"kind": "polyline", "points": [[10, 100], [130, 100]]},
                 {"kind": "polyline", "points": [[10, 100.01], [130, 100.01]]})"},
        Route{"LargeShapesWithoutHeight", "DivType=1", "EAX_GAPCOMPENSATE1=0.5",
              "X35/1 Y101/0 X50/1 X85/0 Y101/1",
              R"({"kind": "polyline", "points": [[10, 100], [70, 100]]},
                 {"kind": "polyline", "points": [[50, 100], [110, 100]]})"}),
    NameOf<Route>);

// Ten nested frames, 200 x 150 mm to 110 x 60 mm, turned by 0.1 degrees.
std::string TurnedFrames()
{
    // Over 200 mm this turn shifts an edge by about 0.35 mm, so long edges run very close to a
    // joint or cross it at a very flat angle.
    const double turn = 0.1 * std::numbers::pi / 180;
    std::string frames;
    for (int n = 0; n < 10; ++n) {
        // Half sizes: 100 x 75 for the first frame and 55 x 30 for the tenth, about the centre
        // (160, 120).
        const double w = 100 - 5 * n, h = 75 - 5 * n;
        std::string points;
        for (const auto& [x, y] : {std::pair{-w, -h}, {w, -h}, {w, h}, {-w, h}, {-w, -h}}) {
            char point[64];
            // Four decimals, so the drawing holds rounded corners. The comparison is with the
            // drawing as loaded and does not suffer from that.
            std::snprintf(point, sizeof point, "[%.4f, %.4f]", 160 + x * std::cos(turn) - y * std::sin(turn),
                          120 + x * std::sin(turn) + y * std::cos(turn));
            points += (points.empty() ? "" : ", ") + std::string(point);
        }
        frames += (n ? ", " : "") + BlockMarking::Line(points);
    }
    return frames;
}

struct Drawn {
    const char* name;
    std::string shapes, settings;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const Drawn& drawn, std::ostream* out)
{
    *out << drawn.name;
}

class Joints : public BlockMarking, public testing::WithParamInterface<Drawn> {};

// A steep line crosses a level joint at a point that lies on it: none of the line is lost between two joints.
// One that crosses an upright joint at a slant of 1 in 600 lies within the clip's tolerance of it for half a
// millimetre: that stretch is marked once. A line that ends on a joint, or a hair before or past it, leaves
// no dot in the block beyond; one that runs a hair beside a joint is marked once, by one of its blocks.
TEST_P(Joints, LeaveEveryLineWholeAndOnce)
{
    OpenWith(GetParam().shapes, GetParam().settings);
    Do(kMark);
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FINISHED));
    // A stretch that is missing, doubled or displaced by more than 0.01 mm fails here.
    EXPECT_TRUE(ShowsDrawing(Marks(), Drawing(), 0.01));
}

// In InAFrame the rows start at the top, 107.721, so the level joints lie at 79.031, 50.341 and
// 21.651. The steep line from 91.464 to 49.973 crosses the first two and ends 0.368 mm below the
// second.
INSTANTIATE_TEST_SUITE_P(
    BlockMarking, Joints,
    testing::Values(
        Drawn{"InAFrame",
              BlockMarking::Line("[8.633, 0], [150, 0], [150, 107.721], [8.633, 107.721], [8.633, 0]") +
                  ", " + BlockMarking::Line("[107.314, 91.464], [107.428, 49.973]"),
              "FixedX=40.31 FixedY=28.69"},
        Drawn{"TurnedFrames", TurnedFrames(), ""},
        // The joints of the frame's grid lie at x = 60 and 110 and at y = 60.
        Drawn{"EndsOnJoints",
              BlockMarking::Frame() + ", " + BlockMarking::Line("[20, 30], [60, 30]") + ", " +
                  BlockMarking::Line("[60.0005, 40], [90, 40]") + ", " +
                  BlockMarking::Line("[59.9995, 50], [90, 50]") + ", " +
                  BlockMarking::Line("[100, 35], [60, 35]") + ", " +
                  BlockMarking::Line("[100, 45], [59.9995, 45]") + ", " +
                  BlockMarking::Line("[100, 25], [60.0005, 25]") + ", " +
                  BlockMarking::Line("[30, 90], [30, 60]") + ", " +
                  BlockMarking::Line("[40, 20], [40, 59.9995]") + ", " +
                  BlockMarking::Line("[45, 90], [45, 60.0005]") + ", " +
                  BlockMarking::Line("[50, 20], [50, 60.0005]") + ", " +
                  BlockMarking::Line("[120, 100], [110.0005, 60.0005]"),
              ""},
        // Lines a hair beside a joint and along it, across the joints the other way; dots a grid step
        // beside one.
        Drawn{"AlongJoints",
              BlockMarking::Frame() + ", " + BlockMarking::Line("[59.9995, 30], [59.9995, 90]") + ", " +
                  BlockMarking::Line("[60.0005, 35], [60.0005, 95]") + ", " +
                  BlockMarking::Line("[20, 60.0005], [100, 60.0005]") + ", " +
                  BlockMarking::Line("[30, 59.9995], [120, 59.9995]") + ", " +
                  BlockMarking::Line("[59.9999, 40]") + ", " + BlockMarking::Line("[60.0001, 45]") + ", " +
                  BlockMarking::Line("[85, 60.0001]") + ", " + BlockMarking::Line("[90, 59.9999]"),
              ""},
        // The last column and the last row are 0.05 mm: the frame's right and bottom edges lie along their
        // far edges, which have only the slack for rounding beyond them.
        Drawn{"AlongSlimLastBlocks",
              BlockMarking::Line("[10, 9.95], [110.05, 9.95], [110.05, 110], [10, 110], [10, 9.95]"), ""},
        // 197 mm is ten rows of 19.7 mm, though not in single precision; their overlap leaves the bottom edge
        // to the last of them alone.
        Drawn{"OnTenWholeRows",
              BlockMarking::Line("[94, 61], [127, 61]") + ", " + BlockMarking::Line("[94, 258], [127, 258]"),
              "FixedY=19.7 BLKGAPY=0.3"}),
    NameOf<Drawn>);

TEST_F(BlockMarking, OverlapAndSkewShiftByJustTheirAmounts)
{
    // The area is 100 x 100 mm with its joints at 50, and the three lines are its top edge, its
    // bottom edge and an upright through the left column.
    OpenWith(Line("[0, 100], [100, 100]") + ", " + Line("[0, 0], [100, 0]") + ", " +
                 Line("[25, 0], [25, 100]"),
             "BLKGAPX=2 BLKGAPY=4", "EAX_DISLOCCOMPENSATE0=0.5 EAX_DISLOCCOMPENSATE1=0.25");
    Do(kMark);
    // An overlap of 2 and 4 mm carries each block 1 mm past the upright joint and 2 mm past the
    // level one: the upper half of the upright ends at 48, the lower begins at 52. The second row
    // is shifted by 0.5 mm in x and the second column by 0.25 mm in y, so the bottom right piece
    // has both and runs from 49.5 to 100.5 at y = 0.25.
    EXPECT_TRUE(ShowsDrawing(Marks(),
                             {{{25, 100}, {25, 48}},
                              {{25.5, 52}, {25.5, 0}},
                              {{0, 100}, {51, 100}},
                              {{49, 100.25}, {100, 100.25}},
                              {{49.5, 0.25}, {100.5, 0.25}},
                              {{0.5, 0}, {51.5, 0}}},
                             0.001));
}

TEST_F(BlockMarking, ANegativeOverlapLeavesAGapAtTheJoints)
{
    // Each neighbour gives up half of the gap: 49 to 51 stays bare on the level line and 48 to 52
    // on the upright one.
    OpenWith(Line("[0, 100], [100, 100]") + ", " + Line("[25, 0], [25, 100]"), "BLKGAPX=-2 BLKGAPY=-4");
    Do(kMark);
    EXPECT_THAT(op.BoxTexts(), IsEmpty());
    EXPECT_TRUE(ShowsDrawing(
        Marks(), {{{25, 100}, {25, 52}}, {{25, 48}, {25, 0}}, {{0, 100}, {49, 100}}, {{51, 100}, {100, 100}}},
        0.001));
}

class DeepWaves : public BlockMarking, public testing::WithParamInterface<Way> {};

// Waves about as deep as the last row, 10 mm high, lets them be: the outlines of neighbours share their
// points, and a dense hatch comes out whole.
TEST_P(DeepWaves, KeepAFillWhole)
{
    // With 260 mm in rows of 50, the last row is 10 mm high. In columns of 49 mm, the last one is
    // 26 mm wide.
    OpenWith(Line("[10, 10], [330, 10], [330, 270], [10, 270], [10, 10]",
                  R"(, "closed": true, "fill": {"spacing": 0.37, "angle": 30, "count": 1})"),
             GetParam().settings);
    Do(kMark);
    EXPECT_THAT(op.BoxTexts(), IsEmpty());
    EXPECT_TRUE(ShowsDrawing(Marks(), Drawing(), 0.01));
}

INSTANTIATE_TEST_SUITE_P(BlockMarking, DeepWaves,
                         testing::Values(Way{"OnePeriod", "DEALGAP=1 GAPWIDTH=9"},
                                         Way{"OnNarrowerBlocks", "DEALGAP=1 GAPWIDTH=10 FixedX=49"},
                                         Way{"FivePeriods", "DEALGAP=1 CYCLE=4 GAPWIDTH=2"}),
                         NameOf<Way>);

// 98 mm blocks with a wave 2 mm deep fill the 100 mm that a lens of 110 mm gives.
TEST_F(BlockMarking, AWindowThatTheFieldJustHoldsIsMarked)
{
    OpenWith(Frame(), "FixedX=98 FixedY=60 DEALGAP=1 GAPWIDTH=2");
    Do(kMark);
    EXPECT_THAT(op.BoxTexts(), IsEmpty());
    EXPECT_TRUE(ShowsDrawing(Marks(), Drawing(), 0.01));
    // The comparison with the drawing would not notice a path that leaves the field, so the reach
    // from the centre is checked as well: 98 mm and a wave of 2 mm make 100 mm, or 50 to a side.
    for (const PathEvent& event : op.Events<PathEvent>()) {
        const RectF box = Bounds(event.path.lines).Rect();
        ASSERT_LE(std::max({-box.X, Right(box), box.Y, -Bottom(box)}), 50) << "beyond the usable field";
    }
}

TEST_F(BlockMarking, CalibrationTakesThePlaceOfSkewAndGap)
{
    // The offsets count blocks from 0. TotallCount=2 covers the first two, so OX2=9 has to be
    // without effect on the third.
    op.Home().Write("t.bcp",
                    "[BLOCKPARAM]\nBlkCountX=3\nBlkCountY=1\nTotallCount=2\nOX0=1\nOY1=2\nOA1=90\nOX2=9\n");
    OpenWith(Line("[0, 20], [150, 20]") + ", " + Line("[0, 10], [5, 10]"),
             "EnableBLKPar=1 STRNAME=" + ToNativePath(op.Home().Path("t.bcp")).string(),
             "EAX_DISLOCCOMPENSATE1=3 EAX_GAPCOMPENSATE0=3");
    Do(kMark);
    // Block 0 moves by 1 mm in x. Block 1 has its centre at (75, 15): its piece from (50, 20) to
    // (100, 20) turns by 90 degrees into (70, -10) to (70, 40), and OY1=2 lifts it to -8 and 42.
    // Block 2 stays in place. The 3 mm of skew and gap on the card show nowhere.
    EXPECT_TRUE(ShowsDrawing(
        Marks(), {{{1, 20}, {51, 20}}, {{1, 10}, {6, 10}}, {{70, -8}, {70, 42}}, {{100, 20}, {150, 20}}},
        0.01));
}

TEST_F(BlockMarking, BeginsAtTheChosenBlockOrMarksItAlone)
{
    OpenWith(Frame());
    // The list follows the run, where the second row goes from right to left. Entry 4 is therefore
    // the middle block of the lower row, with its centre at (85, 35).
    op.Select(kBlockList, 4);
    Do(kGoToBlock);
    op.Click(kBlockAlone);
    Do(kMark);
    // Both moves come from going to the block. Marking it alone adds none, not even a way back.
    EXPECT_EQ(Moves(), "X85/1 Y35/0");
    EXPECT_TRUE(ShowsDrawing(Marks(), {{{60, 10}, {110, 10}}}, 0.001));

    op.Forget();
    // The second click releases the choice of a single block, while the start block stays chosen.
    op.Click(kBlockAlone);
    op.Type(kTotalCount, L"2");
    Do(kMark);
    // From (85, 35) the first part has one more block to mark, at (35, 35), and then the table
    // returns. The second part begins at the first block again.
    EXPECT_EQ(Moves(), "X-50/1 X35/0 Y35/1 X35/1 Y85/0 " + kRows + " X35/0 Y35/1") << "the second part whole";
    // One part from the single block and two from this run.
    EXPECT_EQ(op[kPartCount].GetWindowText(), L"3");
}

TEST_F(BlockMarking, AContinuousRunCoversTheWholeGridFromItsSecondPart)
{
    OpenWith(Frame(), "ContinuousMark=1");
    // The last block of the run, at (35, 35), so the first part consists of this block alone.
    op.Select(kBlockList, 5);
    Do(kGoToBlock);
    op.Click(kMark);
    // The run does not end by itself. Two counted parts are enough to see the second one whole,
    // and since more moves may follow before the stop, the text is compared by its beginning.
    op.WaitUntil([&] { return op.Events<CountEvent>().size() >= 2; });
    EXPECT_FALSE(op[kJogUp].IsWindowEnabled());
    Do(kStop);
    EXPECT_THAT(Moves(), testing::StartsWith("X35/1 Y35/0 X35/0 Y35/1 X35/1 Y85/0 " + kRows));
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_CANCELLED));
}

TEST_F(BlockMarking, AStartBlockThatIsGoneGivesWayToTheFirst)
{
    OpenWith(Frame());
    // The third entry is the narrow column at the top right.
    op.Select(kBlockList, 2);
    Do(kGoToBlock);
    // Blocks of 60 mm divide the 120 mm into two columns, so the third column no longer exists. A
    // start at a later block would leave out the lines of the blocks before it, which the
    // comparison with the drawing would show.
    op.Type(kSizeX, L"60");
    Do(kMark);
    EXPECT_TRUE(ShowsDrawing(Marks(), Drawing(), 0.01));
}

TEST_F(BlockMarking, TheRedLightOutlinesTheCurrentBlockWithTheStopButtonAtHand)
{
    OpenWith(Frame(), "", "LASERTYPE=4");
    op.Click(kRedLight);
    // The light goes on until it is stopped, so the test waits for the first path and not for an
    // end.
    op.WaitUntil([&] { return !op.Events<PathEvent>().empty(); });
    EXPECT_TRUE(op[kStop].IsWindowEnabled());
    op.Key(VK_ESCAPE);
    op.Wait();
    EXPECT_TRUE(op[kStop].IsWindowEnabled());
    EXPECT_EQ(Moves(), "X35/1 Y85/0");
    // The outline is read as it was sent, relative to the field's centre: a block of 50 mm reaches
    // 25 mm to each side.
    EXPECT_TRUE(ShowsDrawing(op.Events<PathEvent>().front().path.lines, {Outline({-25, 25, 50, 50})}, 0.001));
    // Light paths do not count as marks when the events are replayed.
    EXPECT_THAT(Marks(), IsEmpty());
}

TEST_F(BlockMarking, OnAFreshInstallationTheRedLightFramesTheDrawingsCorner)
{
    // Does without OpenWith, so none of the fixture's settings for card, division or mirroring
    // apply.
    op.Draw(Line("[-100, -20], [-10, -90]"));
    op.OpenMode("block");
    op.Type(kSizeX, L"60");
    op.Type(kSizeY, L"30");
    op.Click(kRedLight);
    // Checked before the wait, since after a refusal there would be no path to wait for.
    ASSERT_THAT(op.BoxTexts(), IsEmpty());
    op.WaitUntil([&] { return !op.Events<PathEvent>().empty(); });
    // A second press of the same button switches the light off.
    Do(kRedLight);
    // The drawing's top left corner is at the field's centre and the frame hangs from it to the
    // right and down. The 60 mm asked for come out as 50, which is as far as the usable field
    // reaches from its centre; the 30 mm fit.
    EXPECT_EQ(op.Events<PathEvent>().front().path.lines, PathSet{Outline({0, 0, 50, 30})});
    EXPECT_EQ(Position(), L"-100.000 -20.000");
}

// A drawing and the obstacle that keeps the table from it: too long a way, or a limit switch that
// is on.
struct Blocked {
    const char* name;
    const char* settings;
    const char* shapes;
    bool onSwitch;
    const wchar_t* message;
};

class BlockedRedLight : public BlockMarking, public testing::WithParamInterface<Blocked> {};

// Wherever the table stands then, it is not where the drawing is.
TEST_P(BlockedRedLight, ShowsNothingWhenTheTableCannotGetThere)
{
    OpenWith(Line(GetParam().shapes), GetParam().settings);
    op.Machine().SetLimitSwitch(1, GetParam().onSwitch);
    Do(kRedLight);
    EXPECT_THAT(op.BoxTexts(), ElementsAre(GetParam().message));
    EXPECT_THAT(op.Events<PathEvent>(), IsEmpty());
    // The beam has to be off as well, as a light left on would show a place that is not the
    // drawing's.
    EXPECT_FALSE(op.Machine().GetStatus().beamOn);
}

// Both obstacles are tried with a division by shapes and with a grid.
INSTANTIATE_TEST_SUITE_P(
    BlockMarking, BlockedRedLight,
    testing::Values(Blocked{"FrameBeyondTheTravel", "DivType=1", "[450, 20], [470, 10]", false,
                            L"IDS_XCOORD_ATMAX"},
                    Blocked{"FrameOnALimitSwitch", "DivType=1", "[50, 20], [70, 10]", true, L"IDS_MSG_LIMIT"},
                    Blocked{"BlockBeyondTheTravel", "", "[450, 20], [470, 10]", false, L"IDS_XCOORD_ATMAX"},
                    Blocked{"BlockOnALimitSwitch", "", "[50, 20], [70, 10]", true, L"IDS_MSG_LIMIT"}),
    NameOf<Blocked>);

TEST_F(BlockMarking, TheEndOfTheTravelEndsTheRunWhereItIs)
{
    // The drawing is 140 mm wide, so its first two columns have their centres at x = 365 and 415.
    // The first can be reached, the second lies beyond the travel.
    OpenWith(Line("[340, 10], [480, 20]"), "", "MKENDOUTPORT=1");
    Do(kMark);
    EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_XCOORD_ATMAX"));
    // One approach and nothing after it: a failed run does not take the table back.
    EXPECT_EQ(Moves(), "X365/1 Y15/0");
    EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FAILED));
    EXPECT_THAT(op.Events<CountEvent>(), IsEmpty());
    EXPECT_THAT(op.Events<OutputEvent>(), IsEmpty()) << "no mark-end output for a part that is not done";
}

TEST_F(BlockMarking, ALimitSwitchBreaksTheRunOff)
{
    OpenWith(Frame(), "", "MKENDOUTPORT=1");
    op.Machine().SetLimitSwitch(1, true);
    // Grid and shapes are tried in one dialog with the switch still on, so a failed run must not
    // keep the next from reporting the limit again.
    for (int type : {DIV_BY_GRID, DIV_BY_SHAPES}) {
        op.Forget();
        op.Select(kDivType, type);
        Do(kMark);
        EXPECT_THAT(op.BoxTexts(), ElementsAre(L"IDS_MSG_LIMIT"));
        EXPECT_THAT(op.EndStates(), ElementsAre(MARK_FAILED));
        EXPECT_THAT(Marks(), IsEmpty());
        EXPECT_THAT(op.Events<OutputEvent>(), IsEmpty());
    }
}

// Settings that cannot be marked and the message they bring. The flag adds the red light where it
// has to refuse for the same reason.
struct Refusal {
    const char* name;
    const char* settings;
    const wchar_t* message;
    bool alsoRedLight = false;
};

class Refusals : public BlockMarking, public testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, SayWhyAndMoveNothing)
{
    OpenWith(Frame(), GetParam().settings);
    for (int button : GetParam().alsoRedLight ? std::vector{kMark, kRedLight} : std::vector{kMark}) {
        // Forgets the first button's message, so that exactly one box is expected for each press.
        op.Forget();
        Do(button);
        EXPECT_THAT(op.BoxTexts(), ElementsAre(GetParam().message)) << button;
        EXPECT_EQ(Moves(), "");
        EXPECT_THAT(op.Events<PathEvent>(), IsEmpty());
    }
}

// The limits behind some of the numbers: 90 mm and a wave of 10.1 make 100.1 mm, just over the
// usable 100. An overlap of -40.03 takes 20.015 mm from the last column at its one joint, more
// than its 20 mm. Half of a wave of 40.1 is 20.05 mm, which also reaches across that column.
// Blocks of 0.0001 mm would make 1.2 million columns.
INSTANTIATE_TEST_SUITE_P(
    BlockMarking, Refusals,
    testing::Values(
        Refusal{"NoPartsToMark", "TOTALCOUNT=0", L"Please enter an integer between 1 and 2147483647."},
        Refusal{"NoSize", "FixedY=0", L"IDS_Y_FIXED_SEGMENT_PARAM_OVERFLOW"},
        Refusal{"NoParts", "SPLITTYPE=1 CUTX=0", L"IDS_X_EQUAL_FRACTION_PARAM_OVERFLOW"},
        Refusal{"NoSizeForShapes", "DivType=1 SPLITTYPE=1 FixedX=0", L"IDS_BLOCK_COUNT_RANGE"},
        Refusal{"LargerThanTheField", "SPLITTYPE=1", L"IDC_STATIC_SPLSIZE_TOO_LARGE"},
        Refusal{"AbsurdlySmall", "FixedX=0.0001", L"IDS_BLOCK_COUNT_RANGE"},
        Refusal{"NothingSelected", "SelectMark=1", L"IDS_NOENTITY_SELECT"},
        Refusal{"NoCalibrationFile", "EnableBLKPar=1", L"IDS_BLK_PARAM_NO_FILE", true},
        Refusal{"CalibrationFileMissing", "EnableBLKPar=1 STRNAME=gone.bcp", L"IDS_BLK_PARAM_FILE_MISSING",
                true},
        Refusal{"FlatWave", "DEALGAP=1 GAPWIDTH=0", L"IDC_BLK_PARAM_ERRO"},
        Refusal{"AbsurdWave", "DEALGAP=1 GAPWIDTH=0.00001", L"IDS_BLOCK_WAVE_TOO_FINE"},
        // The frame is 120 mm wide: with FixedX=50 its last column is 20 mm.
        Refusal{"OverlapSwallowsABlock", "BLKGAPX=-40.03", L"IDS_BLOCK_OVERLAP_SWALLOWS", true},
        Refusal{"WindowBeyondTheField", "FixedX=100 BLKGAPX=30", L"IDS_BLOCK_WINDOW_TOO_LARGE", true},
        Refusal{"WavesBeyondTheField", "FixedX=90 DEALGAP=1 GAPWIDTH=10.1", L"IDS_BLOCK_WINDOW_TOO_LARGE",
                true},
        Refusal{"WaveAcrossTheLastColumn", "FixedY=100 DEALGAP=1 GAPWIDTH=40.1", L"IDS_BLOCK_WAVE_TOO_DEEP",
                true},
        Refusal{"WavesCrossAtACorner", "FixedY=40 DEALGAP=1 CYCLE=1 GAPWIDTH=10.1",
                L"IDS_BLOCK_WAVE_TOO_DEEP", true},
        Refusal{"OneAxisForBoth", "AxisIdY=0", L"IDS_AXES_THE_SAME"},
        Refusal{"NoSuchAxis", "AxisIdX=2", L"IDS_AXIS_NOT_CHOSEN"},
        Refusal{"PositionIsNoNumber", "NOWX=nan", L"IDS_XCOORD_ATMAX"}),
    NameOf<Refusal>);

// A level of the host's user rights and what it permits in the dialog: marking, and opening the
// parameters.
struct UserLevel {
    const char* name;
    int level;
    bool mayMark, mayConfigure;
};

class UserLevels : public BlockMarking, public testing::WithParamInterface<UserLevel> {};

TEST_P(UserLevels, HoldOnEveryRoad)
{
    const UserLevel& user = GetParam();
    op.SetHostSettings("VURODUV_CFG", "ENUSERPSW=1 ADMINPOWER=" + std::to_string(user.level));
    OpenWith(Frame(), "InportMark=1 InportNo=3", "STARTSIGNALPULSEMODE=1");
    // The light, a jog and homing come first, so the buttons are looked at after other runs have
    // ended and may have set them anew.
    op.Click(kRedLight);
    Do(kRedLight);
    Do(kJogUp);
    Do(kHome);
    EXPECT_EQ(op[kMark].IsWindowEnabled(), user.mayMark);
    EXPECT_EQ(op[kAxisParam].IsWindowEnabled(), user.mayConfigure);

    op.Forget();
    // Two roads to the parameters, the host's message and F3. A changed window title shows that
    // another dialog has opened; it is closed again so that the next road starts from the block
    // dialog.
    for (UINT message : {UINT(WM_CUSTOM_PARAMS), 0u}) {
        message ? op.Send(message) : op.Key(VK_F3);
        EXPECT_EQ(op.Dialog().GetWindowText() != L"MENU_LAS_CUTMARK", user.mayConfigure);
        if (user.mayConfigure)
            op.Close();
    }
    op.Key(VK_F2);  // arms the start input
    // Bit 3 is the input chosen by InportNo=3.
    op.SetInputs(1 << 3);
    op.Wait();
    op.Send(WM_CUSTOM_MARK);
    op.Wait();
    // One run from the start input and one from the host's message. Without the right to mark
    // there is neither an end state nor any other event.
    EXPECT_EQ(op.EndStates().size(), user.mayMark ? 2u : 0u);
    EXPECT_EQ(op.AllEvents().empty(), !user.mayMark);
}

INSTANTIATE_TEST_SUITE_P(BlockMarking, UserLevels,
                         testing::Values(UserLevel{"Setter", 3, false, true},
                                         UserLevel{"Operator", 4, true, false},
                                         UserLevel{"Nobody", 5, false, false}),
                         NameOf<UserLevel>);

TEST_F(BlockMarking, TheStartInputMarksOnePart)
{
    OpenWith(Frame(), "InportMark=1 InportNo=3", "STARTSIGNALPULSEMODE=1");
    // With the start input in use, the button makes the dialog wait, and the run begins when the
    // input comes on.
    Do(kMark);
    EXPECT_EQ(op[kStatus].GetWindowText(), L"IDC_WAITFOR_TRIGGER");
    op.SetInputs(1 << 3);
    op.WaitUntil([&] { return !op.EndStates().empty(); });
    EXPECT_TRUE(ShowsDrawing(Marks(), Drawing(), 0.01));
}

TEST_F(BlockMarking, TheDemoMarksAtFirstPress)
{
    // The demo's axes have 2000 pulses to the millimetre. With the fixture's 100, the replay would
    // put each block 20 times too far out.
    pulsesPerMm = 2000;
    op.UseDemo();
    op.Open(L"block.kvd");
    op.OpenMode("block");
    Do(kMark);
    EXPECT_THAT(op.BoxTexts(), IsEmpty());
    EXPECT_TRUE(ShowsDrawing(Marks(), Drawing(), 0.01));
}

}  // namespace
