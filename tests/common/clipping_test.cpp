/*
 * Pins down the geometry under the clipping and then the clipping itself. Worked cases fix the
 * results for crossings, edges, joins and odd numbers, and random segments check that contacts lie
 * on the edge and on the line. The last test feeds awkward random paths to the fast functions and
 * to a plain form, and demands the same bits from both.
 */
#include "common/clipping.h"
#include "tests/common/plain_clipping.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

// Y is the upper edge and the height reaches downwards, so this square covers 0 to 10 in both
// directions.
constexpr RectF kSquare{0, 10, 10, 10};

TEST(Geometry, SegmentsMeetCrossTouchOrOverlap)
{
    struct Case {
        Polyline other;
        int code;
        Polyline contacts;
    };
    // Each segment is held against the one from (0, 0) to (10, 0). Code 1 is a single contact, and
    // 2 and 3 are overlaps with two contacts: 2 where the other starts inside and runs past the
    // end, 3 where it starts before the beginning. Parallel lines apart give 0.
    const Case cases[] = {
        {{{5, -5}, {5, 5}}, 1, {{5, 0}}},         {{{5, 0}, {5, 5}}, 1, {{5, 0}}},
        {{{2, -2}, {6, 2}}, 1, {{4, 0}}},         {{{5, 0}, {15, 0}}, 2, {{5, 0}, {10, 0}}},
        {{{-5, 0}, {5, 0}}, 3, {{0, 0}, {5, 0}}}, {{{0, 5}, {10, 5}}, 0, {}},
    };
    for (const auto& [q, code, expected] : cases) {
        // The leftover point must vanish, even when there is no contact to report.
        Polyline contacts{{9, 9}};
        EXPECT_EQ(SegmentRelation(contacts, 0, 0, 10, 0, q[0].x, q[0].y, q[1].x, q[1].y), code);
        EXPECT_EQ(contacts, expected);
    }
    EXPECT_EQ(PointOrientation({0, 1}, {1, 0}, {0, 0}, 1e-6), -1);
    EXPECT_EQ(PointOrientation({0, -1}, {1, 0}, {0, 0}, 1e-6), 1);
    // The first point lies 0.0004 off the line through the other two and still counts as on it,
    // although that is more than the 1e-6 passed in.
    EXPECT_EQ(PointOrientation({0.0004f, 0.0004f}, {1, 0}, {0, 0}, 1e-6), 0);
}

TEST(Geometry, AUnionKeepsLinesAndSkipsEmptyRectangles)
{
    RectF out;
    EXPECT_FALSE(UnionRectFSafe(out, {}, {}));
    EXPECT_TRUE(UnionRectFSafe(out, {1, 5, 0, 4}, {}));
    // A rectangle without width but with height is a line; it is kept and widened to 1e-6 instead
    // of being skipped as empty.
    EXPECT_EQ(out, (RectF{1, 5, 1e-6f, 4}));
    EXPECT_TRUE(UnionRectFSafe(out, kSquare, {5, 20, 10, 5}));
    EXPECT_EQ(out, (RectF{0, 20, 15, 20}));
}

TEST(Clipping, CutsAtTheEdgesAndJoinsThePieces)
{
    // Each pair holds the input and what is left within 0 to 10. The line from (-5, 15) to (5, 5)
    // enters exactly at the corner (0, 10), a piece that shrinks below the tolerance becomes one
    // point, and a path that leaves and returns splits in two. A closed path may come back with
    // another starting point.
    const std::pair<PathSet, PathSet> cases[] = {
        {{{{15, 5}, {-5, 5}}}, {{{10, 5}, {0, 5}}}},
        {{{{-5, 15}, {5, 5}}}, {{{0, 10}, {5, 5}}}},
        {{{{2, 2}, {2.0005f, 2.0005f}}}, {{{2, 2}}}},
        {{{{10, 5}, {15, 5}}}, {{{10, 5}}}},
        {{{{-5, 5}, {5, 5}}, {{5, 5}, {5, -5}}}, {{{0, 5}, {5, 5}, {5, 0}}}},
        {{{{5, 2}, {15, 2}, {15, 8}, {5, 8}}}, {{{5, 2}, {10, 2}}, {{10, 8}, {5, 8}}}},
        {{{{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}}}, {{{1, 9}, {1, 1}, {9, 1}, {9, 9}, {1, 9}}}},
        {{{{15, 5}, {5, 5}, {12, 5}}}, {{{5, 5}, {10, 5}, {5, 5}}}},    // a retrace is drawn twice
        {{{{15, 5}, {5, 5}}, {{5, 5}, {12, 5}}}, {{{10, 5}, {5, 5}}}},  // a line drawn again is not
        {{{{5, 10.00000095f}}, {{20, 5}}, {}}, {{{5, 10.00000095f}}}},
        {{{{NAN, 5}, {20, INFINITY}}, {{3e38f, 5}, {NAN, NAN}}}, {}},
    };
    for (const auto& [paths, expected] : cases) {
        PathSet out{{{7, 7}}};
        ClipPathsToRect(paths, kSquare, out);
        EXPECT_EQ(out, expected);
    }
}

// A steep segment across a level edge, or a level one across an upright edge: its contacts lie on the edges
// to the bit, however short its run, and on the segment; one with a run below 0.001 mm counts as upright.
TEST(Clipping, ASegmentMeetsAnEdgeOnIt)
{
    constexpr RectF kBlock{89.253f, 79.031f, 40.31f, 28.69f};
    Polyline out;
    // This segment moves only 0.114 in X while it falls through both level edges, at 79.031 and
    // about 50.341.
    ASSERT_EQ(ClipSegmentToRect({107.314f, 91.464f}, {107.428f, 49.973f}, kBlock, out), 2);
    EXPECT_EQ(out[0].y, kBlock.Y);
    EXPECT_EQ(out[1].y, Bottom(kBlock));

    // The fixed seed repeats the same numbers on each run, so a round named in a failure can be
    // looked at again.
    std::mt19937 random(19);
    std::uniform_real_distribution<float> along(0, 1), run(-5, 5);
    for (int round = 0; round < 4000; ++round) {
        const bool upright = round % 2;
        // The middle keeps 6 away from the side edges and the slant is at most 5, so the segment
        // meets just the two edges it is meant to cross.
        const float x = kBlock.X + 6 + along(random) * (kBlock.Width - 12),
                    y = Bottom(kBlock) + 6 + along(random) * (kBlock.Height - 12);
        // Two rounds in four divide the slant by 25, which leaves at most 0.2 and makes very short
        // runs common.
        const float slant = round % 4 < 2 ? run(random) : run(random) / 25;
        const tagPOINTF from =
            upright ? tagPOINTF{x + slant, kBlock.Y + 11} : tagPOINTF{kBlock.X - 6, y + slant};
        const tagPOINTF to =
            upright ? tagPOINTF{x - slant, Bottom(kBlock) - 13} : tagPOINTF{Right(kBlock) + 9, y - slant};
        ASSERT_EQ(ClipSegmentToRect(from, to, kBlock, out), 2) << "round " << round;
        const double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
        // A run below 0.001 is treated as upright, so a contact may be off the line by as much as
        // that run; otherwise 1e-5 is allowed.
        const double offLine = upright && std::abs(dx) < 0.001 ? std::abs(dx) : 1e-5;
        for (int end = 0; end < 2; ++end) {
            const tagPOINTF p = out[end];
            // The contacts come in the segment's direction: first the upper or left edge, then the
            // lower or right one. Equality is exact on purpose.
            EXPECT_EQ(upright ? p.y : p.x,
                      upright ? (end ? Bottom(kBlock) : kBlock.Y) : (end ? Right(kBlock) : kBlock.X))
                << "round " << round;
            // The cross product divided by the segment's length is the contact's distance from the
            // line.
            EXPECT_NEAR(((p.x - from.x) * dy - (p.y - from.y) * dx) / std::hypot(dx, dy), 0, offLine)
                << "round " << round;
        }
    }
}

TEST(Clipping, ABlockGetsWholePolylinesFirstAndThenThePieces)
{
    PathSet out;
    // The last path misses the square by just 0.00004, so it counts as inside, keeps its
    // coordinates and comes before the cut piece of the first. The path outside and the empty one
    // leave nothing.
    CollectBlockPaths({{{-5, 5}, {15, 5}}, {{20, 20}, {30, 30}}, {}, {{-0.00004f, 1}, {9, 9}}}, kSquare, out);
    EXPECT_EQ(out, (PathSet{{{-0.00004f, 1}, {9, 9}}, {{0, 5}, {10, 5}}}));
}

TEST(Clipping, RoundsHalfAwayAndSurvivesAnyValue)
{
    // 5 / 2 is 2.5 and rounds to 3, giving 6; -7 / 2 is -3.5 and rounds to -4, giving -8.
    EXPECT_EQ(RoundToMultiple(5, 2), 6);
    EXPECT_EQ(RoundToMultiple(-7, 2), -8);
    EXPECT_EQ(RoundToMultiple(1e30f, kGridStep), 1e30f);
    EXPECT_TRUE(std::isnan(RoundToMultiple(NAN, kGridStep)));
}

// A few places on and around the rectangle, each missed by about the tolerance now and then, and a
// coordinate that is no number or out of all measure.
PathSet AwkwardPaths(std::mt19937& random, const RectF& rect)
{
    const auto coordinate = [&](float low, float size) {
        // The zeros make exact hits frequent, and the other misses lie just inside and just
        // outside 0.001 and 0.01.
        constexpr float kMisses[] = {0,        0,       0,        0.0004f, -0.0006f,
                                     0.00099f, -0.001f, 0.00101f, 0.009f,  -0.011f};
        constexpr float kWild[] = {NAN, INFINITY, -INFINITY, 3e38f, -1e20f, 1e-40f};
        if (random() % 40 == 0)
            return kWild[random() % std::size(kWild)];
        // The step runs from -2 to 6 quarters of the size, so places reach from half a size before
        // the low edge to half a size beyond the high one.
        return low + size * (static_cast<int>(random() % 9) - 2) / 4 + kMisses[random() % std::size(kMisses)];
    };
    PathSet paths(1 + random() % 60);
    for (Polyline& path : paths) {
        const bool isLong = random() % 100 == 0;  // enough for the joiner to outgrow its first grid
        // The count may be 0 or 1, so empty paths and single points turn up as well.
        for (int count = random() % (isLong ? 200 : 7); count > 0; --count)
            path.push_back({coordinate(rect.X, rect.Width), coordinate(Bottom(rect), rect.Height)});
        // Copies bring in lines that are drawn again. The source may also be a path not yet
        // filled, which gives another empty one.
        if (random() % 5 == 0)
            path = paths[random() % paths.size()];
    }
    return paths;
}

// Bit for bit, so that NaN equals NaN.
testing::AssertionResult SameBits(const PathSet& fast, const PathSet& plain)
{
    // Comparing bit patterns also tells 0 from -0, which compare equal as floats.
    const auto bits = [](const PathSet& paths) {
        std::vector<std::vector<std::array<std::uint32_t, 2>>> all;
        for (const Polyline& path : paths)
            for (auto& points = all.emplace_back(); tagPOINTF p : path)
                points.push_back({std::bit_cast<std::uint32_t>(p.x), std::bit_cast<std::uint32_t>(p.y)});
        return all;
    };
    if (bits(fast) == bits(plain))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << fast.size() << " polylines, where the plain form gives " << plain.size();
}

TEST(Clipping, TheFastFormGivesTheSameBitsAsThePlainOne)
{
    // The last rectangle measures 0.004, less than some of the misses, so its opposite edges fall
    // within reach of one another.
    const RectF rects[] = {
        kSquare, {-3.3f, 7.7f, 0.1f, 20}, {1000.5f, -250, 50, 0.05f}, {0, 0, 0.004f, 0.004f}};
    std::mt19937 random(2024);
    for (int round = 0; round < 3000; ++round) {
        const RectF& rect = rects[round % std::size(rects)];
        const PathSet paths = AwkwardPaths(random, rect);
        PathSet out;
        ClipPathsToRect(paths, rect, out);
        ASSERT_TRUE(SameBits(out, Plain::ClipPaths(paths, rect, false))) << "round " << round;
        // The same output is used again, so the strip form must replace what the rectangle form
        // left there. The plain form is told by its last argument which of the two to follow.
        ClipPathsToStrip(paths, rect, out);
        ASSERT_TRUE(SameBits(out, Plain::ClipPaths(paths, rect, true))) << "round " << round;
    }
}

}  // namespace
