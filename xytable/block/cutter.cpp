/*
 * Cuts the marking data of a pass into the paths that belong to one block. The constructor snaps
 * the lines and numbers them in one flat list, so that a batch or a shape is a range of line
 * numbers, then indexes lines and shapes by their bounds. Cut asks both indexes what lies near the
 * window and hands over each layer as CutLayer trims it. HasPathsIn tells whether a block holds
 * anything, first by a cheap look at points and only then by cutting.
 */
#include "xytable/block/cutter.h"

#include "common/path_joiner.h"
#include "host/draw/bounds.h"
#include "host/draw/overlay.h"

namespace {

using Lines = std::span<const Polyline* const>;

// Touching counts, and so does coming within the clip's tolerance. The sums are snapped again, or a shape
// that ends on a joint could miss the block that has to mark its edge.
bool Meets(const RectF& a, const RectF& b)
{
    // Y is the upper edge of a rectangle and its bottom has the smaller value, so the vertical
    // comparisons run opposite to the horizontal ones.
    return a.X <= Snapped(Right(b)) + kCoincidence && b.X <= Snapped(Right(a)) + kCoincidence &&
           Snapped(Bottom(a)) <= b.Y + kCoincidence && Snapped(Bottom(b)) <= a.Y + kCoincidence;
}

bool HasPointWellInside(const Polyline& line, const RectF& window)
{
    // False proves nothing: a line can cross the window with no point of its own inside, so
    // HasPathsIn goes on to a real cut.
    constexpr float kMargin = RectIndex::kSlack;
    return std::ranges::any_of(line, [&](tagPOINTF p) {
        return p.x > window.X + kMargin && p.x < Right(window) - kMargin && p.y < window.Y - kMargin &&
               p.y > Bottom(window) + kMargin;
    });
}

// The drawing's own dots are cut apart from its lines, so that what lies near a joint can be told by the
// lines alone.
void CutStraight(Lines lines, const BlockWindow& block, PathSet& cut)
{
    std::vector<const Polyline*> strokes, dots;
    for (const Polyline* line : lines)
        (line->size() == 1 ? dots : strokes).push_back(line);
    // RemoveNearJointSegments works on whatever the set holds by then, so the dots are collected
    // only after it has run.
    CollectBlockPaths(strokes, block.window, cut);
    RemoveNearJointSegments(block.window, cut);
    CollectBlockPaths(dots, block.window, cut);
}

bool LeavesPathsIn(Lines lines, const BlockWindow& block)
{
    PathSet cut;
    CutStraight(lines, block, cut);
    removRBPointsInPath(block.window, cut);
    return !cut.empty();
}

// A dot of the drawing that lies on a wavy joint is in the outlines on both sides of it; the later of the
// blocks marks it.
void CutToJoint(Lines lines, const BlockWindow& block, PathSet& cut)
{
    PathSet strokes, dots;
    for (const Polyline* line : lines)
        (line->size() == 1 ? dots : strokes).push_back(*line);
    DoExecutePathsOverlay(strokes, block.joint, cut);

    PathSet ours;
    DoExecutePathsOverlay(dots, block.joint, ours);
    std::vector<bool> taken(ours.size());
    for (const Polyline& later : block.laterJoints) {
        PathSet theirs;  // the overlay keeps the dots in their order
        DoExecutePathsOverlay(ours, later, theirs);
        // Both lists run in the same order, so one pass pairs them. With dots A, B, C here and A,
        // C in a later joint, A and C are flagged and B alone stays in this block.
        for (size_t dot = 0, next = 0; dot < ours.size() && next < theirs.size(); ++dot)
            if (ours[dot] == theirs[next]) {
                taken[dot] = true;
                ++next;
            }
    }
    for (size_t dot = 0; dot < ours.size(); ++dot)
        if (!taken[dot])
            cut.push_back(std::move(ours[dot]));
}

}  // namespace

BlockCutter::BlockCutter(std::vector<tagMarkDataPar> data) : m_data(std::move(data))
{
    std::vector<RectF> shapeBounds, lineBounds;
    for (tagMarkDataPar& each : m_data) {
        const int first = static_cast<int>(m_lines.size());
        // Braces evaluate left to right, so the outline takes its line numbers before the fill,
        // and the size read last is the shape's end. Starting at 10, three outline lines and two
        // fill lines give 10 to 13, 13 to 15 and an end of 15, ends excluded.
        m_shapes.push_back({Snapped(each.rect), CollectOutlinePaths(each), CollectFillPaths(each), first,
                            static_cast<int>(m_lines.size())});
        shapeBounds.push_back(m_shapes.back().bounds);
    }
    for (const Polyline* line : m_lines)
        lineBounds.push_back(Bounds(*line).Rect());
    m_shapeIndex = RectIndex(shapeBounds);
    m_lineIndex = RectIndex(lineBounds);
}

// An outline is marked once, whatever its repeat count.
BlockCutter::Layer BlockCutter::CollectOutlinePaths(tagMarkDataPar& data)
{
    Layer layer{data.outlines.empty() ? 0 : data.outlines.front().nPen, {}};
    for (tagPathData& path : data.outlines)
        Collect(path, 1, layer);
    return layer;
}

BlockCutter::Layer BlockCutter::CollectFillPaths(tagMarkDataPar& data)
{
    Layer layer{data.fills.empty() ? 0 : data.fills.front().nPen, {}};
    for (tagPathData& path : data.fills)
        Collect(path, path.nRepeat, layer);
    return layer;
}

void BlockCutter::Collect(tagPathData& path, int repeat, Layer& layer)
{
    if (repeat < 1 || path.lines.empty())
        return;
    // Paths marked once share a batch; a repeated one gets a batch that nothing joins. Repeats of
    // 1, 1, 3, 1 give three batches: the first two paths together, then the third and the fourth
    // each alone.
    if (layer.batches.empty() || repeat > 1 || layer.batches.back().repeat > 1)
        layer.batches.push_back({.first = static_cast<int>(m_lines.size()), .repeat = repeat});
    SnapPathsToGrid(path.lines, kGridStep);
    for (const Polyline& line : path.lines)
        m_lines.push_back(&line);
    layer.batches.back().end = static_cast<int>(m_lines.size());
}

BlockCutter::Lines BlockCutter::LinesAmong(const std::vector<int>& near, int first, int end) const
{
    Lines lines;
    for (auto number = std::ranges::lower_bound(near, first); number != near.end() && *number < end; ++number)
        lines.push_back(m_lines[*number]);
    return lines;
}

void BlockCutter::Cut(const BlockWindow& block, Style style,
                      const std::function<bool(tagPathData&)>& take) const
{
    const std::vector<int> near = m_lineIndex.Near(block.window);
    for (int number : m_shapeIndex.Near(block.window)) {
        const Shape& shape = m_shapes[number];
        if (!Meets(shape.bounds, block.window))
            continue;
        for (const Layer* layer : {&shape.outline, &shape.fill}) {
            if (layer->batches.empty())
                continue;
            // The repeat is 1 because CutLayer has already written out the copies; passing the
            // count on would multiply them again.
            if (tagPathData path{layer->pen, 1, CutLayer(*layer, near, block, style)}; !take(path))
                return;
        }
    }
}

PathSet BlockCutter::CutLayer(const Layer& layer, const std::vector<int>& near, const BlockWindow& block,
                              Style style) const
{
    if (style == ForRedFrame)
        return {Outline(block.window)};

    const bool wavy = style == ForMarking && !block.joint.empty();
    PathSet result;
    for (const Batch& batch : layer.batches) {
        const Lines lines = LinesAmong(near, batch.first, batch.end);
        if (lines.empty())
            continue;
        PathSet cut;
        if (wavy)
            CutToJoint(lines, block, cut);
        else if (style == ForMarking)
            CutStraight(lines, block, cut);
        else
            CollectBlockPaths(lines, block.window, cut);
        for (int copy = 1; copy < batch.repeat; ++copy)
            result.insert(result.end(), cut.begin(), cut.end());
        std::ranges::move(cut, std::back_inserter(result));
    }
    // A wavy cut skips this, as CutToJoint has already settled which block gets a shared dot; the
    // red light keeps the far edges.
    if (style == ForMarking && !wavy)
        removRBPointsInPath(block.window, result);
    return result;
}

bool BlockCutter::HasPathsIn(const BlockWindow& block) const
{
    const RectF& window = block.window;
    const std::vector<int> near = m_lineIndex.Near(window);
    if (std::ranges::any_of(near, [&](int line) { return HasPointWellInside(*m_lines[line], window); }))
        return true;

    return std::ranges::any_of(m_shapeIndex.Near(window), [&](int number) {
        const Shape& shape = m_shapes[number];
        // Outline lines are numbered before the fill, so the first fill batch marks where they
        // end. The outline is tried alone, and the fill is added only if nothing of the outline is
        // left.
        const int outlineEnd = shape.fill.batches.empty() ? shape.end : shape.fill.batches.front().first;
        return LeavesPathsIn(LinesAmong(near, shape.first, outlineEnd), block) ||
               LeavesPathsIn(LinesAmong(near, shape.first, shape.end), block);
    });
}
