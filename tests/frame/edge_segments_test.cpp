/*
 * Runs RemoveEdgeSegments with y = 0 and x = 9 as the cut edges.
 */
#include "frame/edge_segments.h"

#include <gtest/gtest.h>

TEST(EdgeSegments, WhatRunsAlongACutEdgeIsTakenOut)
{
    // Dots and links on an edge go. A line cut in its middle keeps its first part in place, and
    // the rest goes to the end of the list.
    const std::pair<PathSet, PathSet> cases[] = {
        {{{{1, 0}}, {{1, 1}}, {{9, 3}}}, {{{1, 1}}}},
        {{{{1, 0}, {2, 0}, {9, 0}, {9, 4}}}, {}},
        {{{{1, 0}, {9, 4}}}, {{{1, 0}, {9, 4}}}},  // from one edge to the other
        {{{{1, 0}, {2, 0}, {3, 3}, {9, 4}, {9, 5}}}, {{{2, 0}, {3, 3}, {9, 4}}}},
        {{{{1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 1}}, {{7, 7}, {8, 8}}},
         {{{1, 1}, {2, 0}}, {{7, 7}, {8, 8}}, {{4, 0}, {5, 1}}}},
    };
    // The paths are copied, since the call changes them in place.
    for (auto [paths, expected] : cases) {
        RemoveEdgeSegments(
            paths, [](tagPOINTF p) { return p.y == 0; }, [](tagPOINTF p) { return p.x == 9; });
        EXPECT_EQ(paths, expected);
    }
}
