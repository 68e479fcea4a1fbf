/*
 * Cuts the polylines into short runs, each with a box round it, and halves the boxes again and
 * again into a tree kept in an array. Clip goes down the tree for the runs whose boxes may reach
 * the strip, puts them back in order and hands them set by set to ClipPathsToStrip. All building
 * is done in the constructor; Clip changes nothing.
 */
#include "rotary/extended/path_index.h"

#include "common/clipping.h"

#include <algorithm>

namespace {

constexpr std::ptrdiff_t kSegmentsPerRun = 8;
constexpr size_t kLeavesPerNode = 4;  // a node with no more is not divided

}  // namespace

void PathIndex::Box::Add(tagPOINTF lowCorner, tagPOINTF highCorner)
{
    low = {std::min(low.x, lowCorner.x), std::min(low.y, lowCorner.y)};
    high = {std::max(high.x, highCorner.x), std::max(high.y, highCorner.y)};
}

PathIndex::PathIndex(std::vector<PathSet> sets)
{
    for (int set = 0; set < std::ssize(sets); ++set)
        for (Polyline& line : sets[set])
            AddRuns(set, std::move(line));
    Build(0, m_leaves);
}

// Each run begins with the point at which the one before it ends.
void PathIndex::AddRuns(int set, Polyline line)
{
    // A line of 20 segments becomes the runs of points 0 to 8, 8 to 16 and 16 to 20. An empty line
    // gives last = -1 and one run without points.
    const std::ptrdiff_t last = std::ssize(line) - 1;
    if (last <= kSegmentsPerRun)
        AddRun(set, std::move(line));
    else
        for (std::ptrdiff_t first = 0; first < last; first += kSegmentsPerRun)
            AddRun(set, {line.begin() + first, line.begin() + std::min(first + kSegmentsPerRun, last) + 1});
    ++m_lines;
}

void PathIndex::AddRun(int set, Polyline points)
{
    Box box;
    for (tagPOINTF point : points)
        box.Add(point, point);
    m_leaves.push_back({box, static_cast<int>(m_runs.size())});
    m_runs.push_back({set, m_lines, std::move(points)});
}

void PathIndex::Build(size_t node, std::span<Leaf> leaves)
{
    Box all, corners;
    for (const Leaf& leaf : leaves) {
        all.Add(leaf.box.low, leaf.box.high);
        corners.Add(leaf.box.low, leaf.box.low);
    }
    // Must not shrink: the left half may already have filled nodes 3 and 4 when node 2 asks for
    // only three entries.
    m_nodes.resize(std::max(m_nodes.size(), node + 1));
    m_nodes[node] = all;
    if (leaves.size() <= kLeavesPerNode)
        return;

    // Divided by where the boxes begin, not by how far they reach: the lines of a fill all reach as far.
    const bool byX = corners.high.x - corners.low.x > corners.high.y - corners.low.y;
    const size_t half = leaves.size() / 2;
    std::ranges::nth_element(leaves, leaves.begin() + half, {},
                             [byX](const Leaf& leaf) { return byX ? leaf.box.low.x : leaf.box.low.y; });
    Build(2 * node + 1, leaves.first(half));
    Build(2 * node + 2, leaves.subspan(half));
}

void PathIndex::Find(size_t node, std::span<const Leaf> leaves, const RectF& strip,
                     std::vector<int>& runs) const
{
    if (!MayReachRect(m_nodes[node].low, m_nodes[node].high, strip))
        return;
    // Must divide just as Build did, or the node numbers would no longer match the ranges of
    // leaves.
    if (leaves.size() > kLeavesPerNode) {
        const size_t half = leaves.size() / 2;
        Find(2 * node + 1, leaves.first(half), strip, runs);
        Find(2 * node + 2, leaves.subspan(half), strip, runs);
        return;
    }
    for (const Leaf& leaf : leaves)
        if (MayReachRect(leaf.box.low, leaf.box.high, strip))
            runs.push_back(leaf.run);
}

std::vector<PathIndex::Clipped> PathIndex::Clip(const RectF& strip) const
{
    std::vector<int> found;
    Find(0, m_leaves, strip, found);
    // Build has shuffled the leaves. Sorted by run, those of one set stand together again, and the
    // loop below gives a set only once.
    std::ranges::sort(found);

    std::vector<Clipped> clipped;
    std::vector<const Polyline*> runs;
    std::vector<int> lines;
    for (auto run = found.begin(); run != found.end();) {
        const int set = m_runs[*run].set;
        for (runs.clear(), lines.clear(); run != found.end() && m_runs[*run].set == set; ++run) {
            runs.push_back(&m_runs[*run].points);
            lines.push_back(m_runs[*run].line);
        }
        // The set is added even if no line of it survives the clip, so lines may be empty.
        ClipPathsToStrip(runs, lines, strip, clipped.emplace_back(Clipped{set, {}}).lines);
    }
    return clipped;
}
