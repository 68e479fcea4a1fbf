/*
 * Orders the rectangles into an implicit binary tree inside one array, so that a query can pass
 * over whole halves at once. Build and Search cut a span at the same half, number the nodes alike
 * and stop at the same leaf size; these must change together, or boxes would be paired with the
 * wrong entries.
 */
#include "xytable/block/rect_index.h"

#include "host/draw/bounds.h"

namespace {

constexpr size_t kLeafSize = 16;

bool AreNear(const RectF& a, const RectF& b)
{
    constexpr float kSlack = RectIndex::kSlack;
    return a.X <= Right(b) + kSlack && b.X <= Right(a) + kSlack && Bottom(a) <= b.Y + kSlack &&
           Bottom(b) <= a.Y + kSlack;
}

}  // namespace

RectIndex::RectIndex(const std::vector<RectF>& rects)
{
    m_entries.reserve(rects.size());
    for (const RectF& rect : rects)
        m_entries.push_back({rect, static_cast<int>(m_entries.size())});
    Build(0, m_entries);
}

void RectIndex::Build(size_t node, std::span<Entry> entries)
{
    if (entries.size() <= kLeafSize)
        return;
    Bounds whole, corners;
    for (const Entry& entry : entries) {
        whole.Add(entry.rect);
        corners.Add(tagPOINTF{entry.rect.X, entry.rect.Y});
    }
    // The left half is built first and may already have reached higher node numbers, so the vector
    // must only grow here.
    m_boxes.resize(std::max(m_boxes.size(), node + 1));
    m_boxes[node] = whole.Rect();

    const size_t half = entries.size() / 2;
    const auto key = corners.Rect().Width > corners.Rect().Height ? &RectF::X : &RectF::Y;
    // No full sort is needed, only that no key in the first half exceeds one in the second; 17
    // entries split into 8 and 9.
    std::ranges::nth_element(entries, entries.begin() + half, {},
                             [key](const Entry& entry) { return entry.rect.*key; });
    Build(2 * node + 1, entries.first(half));
    Build(2 * node + 2, entries.subspan(half));
}

std::vector<int> RectIndex::Near(const RectF& area) const
{
    std::vector<int> found;
    Search(0, m_entries, area, found);
    // Build has shuffled the entries, so the leaves yield their numbers out of order.
    std::ranges::sort(found);
    return found;
}

void RectIndex::Search(size_t node, std::span<const Entry> entries, const RectF& area,
                       std::vector<int>& found) const
{
    if (entries.size() <= kLeafSize) {
        for (const Entry& entry : entries)
            if (AreNear(entry.rect, area))
                found.push_back(entry.number);
    } else if (AreNear(m_boxes[node], area)) {
        const size_t half = entries.size() / 2;
        Search(2 * node + 1, entries.first(half), area, found);
        Search(2 * node + 2, entries.subspan(half), area, found);
    }
}
