#pragma once

#include "common/geometry.h"

#include <cmath>

// Clips many path sets to one strip after another, without a look at what lies far from the strip. The
// result is that of ClipPathsToStrip on each whole set.
//
// Clipping goes segment by segment, so the polylines can be cut into short runs beforehand. A tree of boxes
// finds the runs that matter, and these are clipped in their first order.
class PathIndex {
public:
    struct Clipped {
        int set = 0;
        PathSet lines;
    };

    explicit PathIndex(std::vector<PathSet> sets);

    // In the order of the sets. One that is left out has nothing in the strip.
    std::vector<Clipped> Clip(const RectF& strip) const;

private:
    struct Box {
        void Add(tagPOINTF lowCorner, tagPOINTF highCorner);
        tagPOINTF low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};
    };
    struct Run {
        int set = 0, line = 0;  // the line counts through all the sets
        Polyline points;
    };
    struct Leaf {
        Box box;
        int run = 0;
    };

    void AddRuns(int set, Polyline line);
    void AddRun(int set, Polyline points);
    // Node n stands over a range of the leaves, and the nodes 2n + 1 and 2n + 2 over its halves.
    void Build(size_t node, std::span<Leaf> leaves);
    void Find(size_t node, std::span<const Leaf> leaves, const RectF& strip, std::vector<int>& runs) const;

    std::vector<Run> m_runs;
    std::vector<Leaf> m_leaves;
    std::vector<Box> m_nodes;
    int m_lines = 0;
};
