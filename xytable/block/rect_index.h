#pragma once

#include "common/geometry.h"

// Finds the rectangles near a place without a look at the others: a tree of boxes, halved at each level.
class RectIndex {
public:
    static constexpr float kSlack = 0.01f;  // mm; well above any rounding and any tolerance of the clipper

    RectIndex() = default;
    explicit RectIndex(const std::vector<RectF>& rects);

    // The numbers, in ascending order, of the rectangles that come within kSlack of `area`.
    std::vector<int> Near(const RectF& area) const;

private:
    struct Entry {
        RectF rect;
        int number = 0;
    };

    void Build(size_t node, std::span<Entry> entries);
    void Search(size_t node, std::span<const Entry> entries, const RectF& area,
                std::vector<int>& found) const;

    std::vector<Entry> m_entries;
    std::vector<RectF> m_boxes;  // by node; the halves of node n are 2n + 1 and 2n + 2
};
