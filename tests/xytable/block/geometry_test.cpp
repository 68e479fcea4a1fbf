/*
 * Checks the geometry beneath the block dialog with no dialog or table in play: cutting drawings
 * at joints, grouping shapes, counting blocks and building the wave of a joint. The two index
 * tests give the same seeded random input to the fast code and to its slow twin in Plain, and
 * demand equal results. Others put small shapes at or beside a joint and look at what the blocks
 * of a grid yield together. The seeds are fixed, so a failure comes back with the same shapes.
 */
#include "host/draw/bounds.h"
#include "plain_blocks.h"
#include "tests/support/workpiece.h"
#include "xytable/block/wave_path.h"

#include <gmock/gmock.h>
#include <numbers>
#include <random>

namespace {

// One outline path with pen 0 and a single pass. The rectangle is taken from the lines, because
// cutting may pass over a shape by its rectangle alone, as Plain::Cut does.
tagMarkDataPar ShapeOf(const PathSet& lines)
{
    tagMarkDataPar shape;
    shape.rect = Bounds(lines).Rect();
    shape.outlines = {{0, 1, lines}};
    return shape;
}

std::vector<tagPathData> CutsOf(const BlockCutter& cutter, const BlockWindow& block, BlockCutter::Style style)
{
    std::vector<tagPathData> cuts;
    cutter.Cut(block, style, [&](tagPathData& path) {
        cuts.push_back(path);
        return true;
    });
    return cuts;
}

// Dots, lines and fills; many of their points lie on the joints of a grid of 10 mm.
std::vector<tagMarkDataPar> RandomShapes(std::mt19937& random, int count)
{
    // Half of the values are near plus a multiple of 2.5 up to 15: near = 30 gives 30, 32.5 and so
    // on to 45, of which 30 and 40 are joints. The others lie up to 15.07 beyond near, in steps of
    // 0.00137.
    const auto coordinate = [&](int near) {
        return random() % 2 ? near + 2.5f * (random() % 7) : near + 0.00137f * (random() % 11000);
    };
    std::vector<tagMarkDataPar> shapes;
    for (int i = 0; i < count; ++i) {
        const int x = random() % 9 * 10, y = random() % 7 * 10;
        Bounds bounds;
        const auto path = [&](int repeat) {
            // One to three lines of one to four points. A line of one point is a dot, which the
            // cutting treats apart from strokes.
            tagPathData made{static_cast<int>(random() % 4), repeat, PathSet(1 + random() % 3)};
            for (Polyline& line : made.lines)
                for (int points = 1 + random() % 4; points > 0; --points)
                    line.push_back({coordinate(x), coordinate(y)});
            bounds.Add(made.lines);
            return made;
        };
        tagMarkDataPar& shape = shapes.emplace_back();
        for (int n = random() % 3; n > 0; --n)
            shape.outlines.push_back(path(1 + random() % 2));
        for (int n = random() % 4; n > 0; --n)
            shape.fills.push_back(path(1 + random() % 2));
        // Set after both loops, so that it encloses the fills as well as the outlines.
        shape.rect = bounds.Rect();
    }
    return shapes;
}

TEST(BlockCutting, TheIndexChangesNoBit)
{
    const BlockGrid grid{10, 8};
    // The seeds take turns: seed % 3 gives plain joints, an overlap of 0.4 mm or waves, and odd
    // seeds have 20 shapes instead of 120. Seed 4 is thus 120 shapes with an overlap, seed 5 is 20
    // shapes with waves.
    for (int seed = 0; seed < 12; ++seed) {
        std::mt19937 random(seed);
        const auto shapes = RandomShapes(random, seed % 2 ? 20 : 120);
        const BlockCutter cutter(shapes);
        tagBlockMarkCtlData ctl;
        ctl.DivType = DIV_BY_GRID;
        ctl.BlkSizeX = ctl.BlkSizeY = 10;
        ctl.BLKGAPX = seed % 3 == 1 ? 0.4 : 0;
        ctl.DEALGAP = seed % 3 == 2;
        ctl.GAPWIDTH = 2;
        for (int place = 0; place < grid.Count(); ++place) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", block " << place);
            // A rectangle's Y is its top, so this area runs from y = 80 down to 0. The random
            // points reach 95.07 and 75.07 at most and stay inside it.
            const BlockWindow block = WindowOf(ctl, {0, 80, 100, 80}, grid, grid.At(place));
            ASSERT_EQ(cutter.HasPathsIn(block), Plain::HasPathsIn(shapes, block));
            // Points are compared without a tolerance and in sequence, so a change in the order of
            // the lines fails too.
            for (auto style : {BlockCutter::ForMarking, BlockCutter::ForRedPaths, BlockCutter::ForRedFrame})
                ASSERT_TRUE(std::ranges::equal(CutsOf(cutter, block, style), Plain::Cut(shapes, block, style),
                                               [](const tagPathData& a, const tagPathData& b) {
                                                   return a.nPen == b.nPen && a.lines == b.lines;
                                               }));
        }
    }
}

// In single precision the far side of such a box often falls a hair short of the joint.
TEST(BlockCutting, ABoxThatEndsOnAJointIsMarkedWholeAndOnce)
{
    tagBlockMarkCtlData ctl;
    ctl.DivType = DIV_BY_GRID;
    const BlockGrid grid{2, 2};
    for (int i = 0; i < 400; ++i) {
        // The box has its lower right corner on the joint in the middle of the area. For i = 100,
        // left is 30, top 60 and side 12.1, so it spans x from 67.9 to 80 and y from 10 to 22.1.
        // The largest side, 44.99, is still less than the 50 mm to the area's edge.
        const float left = -40 + 0.7f * i, top = 30 + 0.3f * i, side = 1.1f + 0.11f * i;
        const float x = left + 50, y = top - 50;
        const PathSet box = {
            {{x - side, y + side}, {x, y + side}, {x, y}, {x - side, y}, {x - side, y + side}}};
        const BlockCutter cutter({ShapeOf(box)});
        PathSet marks;
        for (int place = 0; place < grid.Count(); ++place)
            for (const tagPathData& cut :
                 CutsOf(cutter, WindowOf(ctl, {left, top, 100, 100}, grid, grid.At(place)),
                        BlockCutter::ForMarking))
                marks.insert(marks.end(), cut.lines.begin(), cut.lines.end());
        ASSERT_TRUE(ShowsDrawing(marks, box, 0.002)) << "box " << i;
    }
}

// A segment shorter than the clip's tolerance, across or beside a joint, is marked by one of its blocks.
TEST(BlockCutting, ASegmentTooShortToCutIsMarkedOnceAtAJoint)
{
    tagBlockMarkCtlData ctl;
    ctl.DivType = DIV_BY_GRID;
    ctl.BlkSizeX = ctl.BlkSizeY = 50;
    const BlockGrid grid{2, 2};
    // With the joint at 50, the segment from 49.9997 ends at 50.0003 and straddles it, the one
    // from 49.9993 stops at 49.9999, and the one from 50.0004 starts past it.
    for (const float from : {49.9997f, 49.9993f, 49.9998f, 50.0f, 50.0004f}) {
        for (const bool upright : {false, true}) {
            const auto at = [&](float along) {
                return upright ? tagPOINTF{20, 100 - along} : tagPOINTF{along, 70};
            };
            const BlockCutter cutter({ShapeOf({{at(from), at(from + 0.0006f)}})});
            // Counted over the four blocks together: 0 means that the segment was lost, 2 that
            // both neighbours marked it.
            size_t marks = 0;
            for (int place = 0; place < grid.Count(); ++place)
                for (const tagPathData& cut :
                     CutsOf(cutter, WindowOf(ctl, {0, 100, 100, 100}, grid, grid.At(place)),
                            BlockCutter::ForMarking))
                    marks += cut.lines.size();
            EXPECT_EQ(marks, 1u) << from << (upright ? " across the level joint" : "");
        }
    }
}

TEST(BlockGrouping, TheIndexChangesNoGroup)
{
    const std::atomic<bool> stop = false;
    for (int seed = 0; seed < 8; ++seed) {
        std::mt19937 random(seed);
        std::vector<RectF> bounds(600);
        // Sides are even numbers from 0 to 22, so rectangles without width or height occur and
        // many areas are equal, which tests the choice among equals too.
        for (RectF& rect : bounds)
            rect = {random() % 300 - 100.0f, random() % 300 - 100.0f, 2.0f * (random() % 12),
                    2.0f * (random() % 12)};
        tagBlockMarkCtlData ctl;
        ctl.BlkSizeX = 30;
        ctl.BlkSizeY = 40;
        ctl.bSplitSingleGroup = seed == 0;
        EXPECT_EQ(GroupShapes(bounds, {0, 0, 30, 40}, ctl, stop),
                  Plain::GroupShapes(bounds, {0, 0, 30, 40}, seed == 0));
    }
}

TEST(BlockGrid, ASliverGoesToTheLastWholeBlock)
{
    // With blocks of 50 mm, a rest of 0.0005 mm stays with the second block, while one of 0.002 mm
    // gets a third.
    for (const auto& [width, count] :
         {std::pair{30.0f, 1}, {100.0f, 2}, {100.0005f, 2}, {100.002f, 3}, {120.0f, 3}})
        EXPECT_EQ(Division().Count({0, 0, width, 1}, ALONG_X), count) << width;
}

TEST(WavePath, BulgesToTheLeftAndStartsAfreshOnEachSegment)
{
    Polyline wave;
    CWavePath{.fAmplitude = 0.25f, .nCount = 2}.Build({{0, 10}, {10, 10}, {10, 0}}, wave);
    const auto corner = std::ranges::find(wave, tagPOINTF{10, 10});
    // Two periods on a segment of 10 mm make 5 mm each, drawn with about 200 points per period.
    ASSERT_NEAR(corner - wave.begin(), 400, 1);
    for (auto p = wave.begin(); p != wave.end(); ++p) {
        // The second segment runs down from the corner, so its distance is 10 - y and its left
        // side is towards larger x.
        const double along = p < corner ? p->x : 10 - p->y, aside = (p < corner ? p->y : p->x) - 10;
        ASSERT_NEAR(aside, 0.25 * std::sin(2 * std::numbers::pi * along / 5), 1e-4);
    }

    // The same wave is passed in again: a size of 1 also requires that Build drops the points of
    // the call before.
    CWavePath{.fAmplitude = 1e-9f, .nCount = 1}.Build({{0, 0}, {100, 0}}, wave);
    EXPECT_EQ(wave.size(), 1u) << "steps too small to advance must not go on for ever";
}

}  // namespace
