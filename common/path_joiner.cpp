#include "common/path_joiner.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <utility>

namespace {

constexpr double kCellsPerMm = 128;
constexpr double kReach = 1.01 * kCoincidence;

long long CellOf(double coordinate)
{
    constexpr double kHalfRange = 1LL << 40;  // shifted to be positive, a cast rounds down
    const double cell = coordinate * kCellsPerMm + kHalfRange + 0.37;  // round numbers lie inside a cell
    return cell > 0 ? static_cast<long long>(std::min(cell, 2 * kHalfRange)) : 0;
}

unsigned HashOf(long long column, long long row)
{
    const unsigned long long mixed = column * 0x9E3779B97F4A7C15ULL + row * 0xC2B2AE3D27D4EB4FULL;
    return static_cast<unsigned>((mixed ^ mixed >> 29) * 0xBF58476D1CE4E5B9ULL >> 32);
}

// A place that is the same whichever way the segment runs, and moves no farther than its ends do. It is
// neither an end nor the middle, which the rays of a star all share.
PathJoiner::Place KeyOf(tagPOINTF a, tagPOINTF b)
{
    return {0.75 * std::min(a.x, b.x) + 0.25 * std::max(a.x, b.x),
            0.75 * std::min(a.y, b.y) + 0.25 * std::max(a.y, b.y)};
}

}  // namespace

void PathJoiner::Grid::Insert(Place at, int value)
{
    if (2 * m_entries.size() >= m_buckets.size())
        Grow();
    const unsigned hash = HashOf(CellOf(at.x), CellOf(at.y));
    int& head = m_buckets[hash & (m_buckets.size() - 1)];
    m_entries.push_back({hash, value, head});
    head = static_cast<int>(m_entries.size()) - 1;
}

void PathJoiner::Grid::Grow()
{
    std::erase_if(m_entries, [](const Entry& entry) { return entry.value == kNone; });
    m_buckets.assign(std::bit_ceil(8 * m_entries.size() + 16), kNone);
    for (int i = 0; i < std::ssize(m_entries); ++i)
        m_entries[i].next = std::exchange(m_buckets[m_entries[i].hash & (m_buckets.size() - 1)], i);
}

template <class Visit>
void PathJoiner::Grid::ForEachBucket(Place at, Visit visit)
{
    if (m_buckets.empty())
        return;
    const long long lastColumn = CellOf(at.x + kReach), lastRow = CellOf(at.y + kReach);
    for (long long column = CellOf(at.x - kReach); column <= lastColumn; ++column)
        for (long long row = CellOf(at.y - kReach); row <= lastRow; ++row)
            visit(m_buckets[HashOf(column, row) & (m_buckets.size() - 1)]);
}

template <class Visit>
void PathJoiner::Grid::ForEachNear(Place at, Visit visit)
{
    ForEachBucket(at, [&](int& head) {
        for (int* link = &head; *link != kNone;) {
            Entry& entry = m_entries[*link];
            if (visit(entry.value)) {
                link = &entry.next;
            } else {
                entry.value = kNone;
                *link = entry.next;
            }
        }
    });
}

template <class Test>
bool PathJoiner::Grid::AnyNear(Place at, Test test)
{
    bool found = false;
    ForEachBucket(at, [&](int head) {
        for (int i = head; i != kNone && !found; i = m_entries[i].next)
            found = test(m_entries[i].value);
    });
    return found;
}

void PathJoiner::AddDot(tagPOINTF point)
{
    const int node = static_cast<int>(m_nodes.size());
    m_nodes.push_back({point, static_cast<int>(m_lines.size()), kNone});
    m_lines.push_back({node, node});
    m_ends.Insert(point, node);
}

void PathJoiner::AddDotUnlessCovered(tagPOINTF point)
{
    for (; m_pointsFiled < std::ssize(m_nodes); ++m_pointsFiled)
        m_points.Insert(m_nodes[m_pointsFiled].point, m_pointsFiled);
    if (!m_points.AnyNear(point, [&](int node) { return Coincide(m_nodes[node].point, point); }))
        AddDot(point);
}

void PathJoiner::AddPiece(tagPOINTF a, tagPOINTF b)
{
    const int holder = FirstLineHolding(a, b);
    const int taker = std::min(FirstLineEndingAt(a), FirstLineEndingAt(b));
    if (holder == INT_MAX && taker == INT_MAX) {
        AddDot(a);
        return Attach(static_cast<int>(m_lines.size()) - 1, b, false);
    }
    if (holder <= taker)
        return;

    const Line& line = m_lines[taker];
    const tagPOINTF front = m_nodes[line.front].point, back = m_nodes[line.back].point;
    if (Coincide(front, a))
        Attach(taker, b, line.size > 1);  // a dot grows in the piece's direction
    else if (Coincide(front, b))
        Attach(taker, a, true);
    else
        Attach(taker, Coincide(back, a) ? b : a, false);
}

int PathJoiner::FirstLineHolding(tagPOINTF a, tagPOINTF b)
{
    int first = INT_MAX;
    m_segments.ForEachNear(KeyOf(a, b), [&](int node) {
        const tagPOINTF p = m_nodes[node].point, q = m_nodes[m_nodes[node].inner].point;
        if ((Coincide(p, a) && Coincide(q, b)) || (Coincide(p, b) && Coincide(q, a)))
            first = std::min(first, m_nodes[node].line);
        return true;
    });
    return first;
}

int PathJoiner::FirstLineEndingAt(tagPOINTF point)
{
    int first = INT_MAX;
    m_ends.ForEachNear(point, [&](int node) {
        const Line& line = m_lines[m_nodes[node].line];
        const bool isEnd = node == line.front || node == line.back;
        if (isEnd && Coincide(m_nodes[node].point, point))
            first = std::min(first, m_nodes[node].line);
        return isEnd;
    });
    return first;
}

void PathJoiner::Attach(int index, tagPOINTF point, bool inFront)
{
    Line& line = m_lines[index];
    const int node = static_cast<int>(m_nodes.size());
    const int inner = std::exchange(inFront ? line.front : line.back, node);
    m_nodes.push_back({point, index, inner, inFront ? inner : kNone});
    if (!inFront)
        m_nodes[inner].next = node;
    ++line.size;
    m_ends.Insert(point, node);
    m_segments.Insert(KeyOf(point, m_nodes[inner].point), node);
}

void PathJoiner::AppendTo(PathSet& out) const
{
    out.reserve(out.size() + m_lines.size());
    for (const Line& line : m_lines) {
        Polyline& points = out.emplace_back();
        points.reserve(line.size);
        for (int node = line.front; node != kNone; node = m_nodes[node].next)
            points.push_back(m_nodes[node].point);
    }
}
