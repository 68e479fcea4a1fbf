#pragma once

#include "xytable/block/rect_index.h"
#include "xytable/block/window.h"

#include <functional>

// The marking data of one pass, snapped and indexed once, so that a block costs only what lies in it.
class BlockCutter {
public:
    enum Style {
        ForMarking,   // to the wavy joint if there is one, else to the window without its far edges
        ForRedPaths,  // to the window, edges and all
        ForRedFrame,  // the window's outline in place of the paths
    };

    explicit BlockCutter(std::vector<tagMarkDataPar> data);
    BlockCutter(const BlockCutter&) = delete;

    // Hands over the outlines and then the fill of each shape whose bounds meet the window, even where
    // nothing of them is left. Ends when `take` returns false.
    void Cut(const BlockWindow& block, Style style, const std::function<bool(tagPathData&)>& take) const;
    bool HasPathsIn(const BlockWindow& block) const;

private:
    using Lines = std::vector<const Polyline*>;

    // Lines that are cut together. The clipper drops a line that comes twice, so a repeated path is a batch
    // of its own, cut once and copied.
    struct Batch {
        int first = 0, end = 0;  // in m_lines
        int repeat = 1;
    };
    struct Layer {
        int pen = 0;
        std::vector<Batch> batches;
    };
    struct Shape {
        RectF bounds;
        Layer outline, fill;
        int first = 0, end = 0;  // in m_lines
    };

    Layer CollectOutlinePaths(tagMarkDataPar& data);
    Layer CollectFillPaths(tagMarkDataPar& data);
    void Collect(tagPathData& path, int repeat, Layer& layer);
    Lines LinesAmong(const std::vector<int>& near, int first, int end) const;
    PathSet CutLayer(const Layer& layer, const std::vector<int>& near, const BlockWindow& block,
                     Style style) const;

    std::vector<tagMarkDataPar> m_data;
    Lines m_lines;  // into m_data, shape after shape
    std::vector<Shape> m_shapes;
    RectIndex m_lineIndex, m_shapeIndex;
};
