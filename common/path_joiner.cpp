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

// The cells of one tile, 8 by 8, get neighbouring buckets: the next piece usually lies close to the last.
unsigned HashOf(long long column, long long row)
{
    const unsigned long long tile =
        (column >> 3) * 0x9E3779B97F4A7C15ULL + (row >> 3) * 0xC2B2AE3D27D4EB4FULL;
    return static_cast<unsigned>((tile >> 32) + (column & 7) * 8 + (row & 7));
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
    if (m_entries.size() >= m_buckets.size())
        Grow();
    const unsigned hash = HashOf(CellOf(at.x), CellOf(at.y));
    int& head = Bucket(hash);
    m_entries.push_back({hash, value, head});
    head = static_cast<int>(m_entries.size()) - 1;
}

void PathJoiner::Grid::Grow()
{
    std::erase_if(m_entries, [](const Entry& entry) { return entry.value == kNone; });
    Reserve(3 * m_entries.size());
}

void PathJoiner::Grid::Reserve(size_t entries)
{
    m_buckets.assign(std::bit_ceil(entries + 64), kNone);
    m_entries.reserve(m_buckets.size());
    for (int i = 0; i < std::ssize(m_entries); ++i)
        m_entries[i].next = std::exchange(Bucket(m_entries[i].hash), i);
}

template <class Visit>
void PathJoiner::Grid::ForEachCell(Place at, Visit visit)
{
    if (m_buckets.empty())
        return;
    const long long lastColumn = CellOf(at.x + kReach), lastRow = CellOf(at.y + kReach);
    for (long long column = CellOf(at.x - kReach); column <= lastColumn; ++column)
        for (long long row = CellOf(at.y - kReach); row <= lastRow; ++row)
            visit(HashOf(column, row));
}

template <class Visit>
void PathJoiner::Grid::ForEachNear(Place at, Visit visit)
{
    ForEachCell(at, [&](unsigned hash) {
        for (int* link = &Bucket(hash); *link != kNone;) {
            Entry& entry = m_entries[*link];
            if (entry.hash != hash || visit(entry.value)) {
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
    ForEachCell(at, [&](unsigned hash) {
        for (int i = Bucket(hash); i != kNone && !found; i = m_entries[i].next)
            found = m_entries[i].hash == hash && test(m_entries[i].value);
    });
    return found;
}

PathJoiner::PathJoiner(size_t expectedLines)
{
    m_lines.reserve(expectedLines);
    m_nodes.reserve(2 * expectedLines);
    m_ends.Reserve(2 * expectedLines);
    m_segments.Reserve(expectedLines);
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
