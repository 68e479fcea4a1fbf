/*
 * Builds polylines out of pieces as they arrive, in an order that decides the result: a piece is
 * dropped if a line already holds it, else it lengthens the earliest line that ends at one of its
 * ends, else it begins a new line. The points are nodes in one array, linked by index into lines.
 * A hash grid of buckets finds the nodes near a point, through one chain of all nodes and one of
 * line ends. Two finished lines are not merged, even when a piece bridges them.
 */
#include "common/path_joiner.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

constexpr double kCellsPerMm = 128;
// The extra hundredth keeps rounding at a cell's border from hiding a node that is just within the
// coincidence distance.
constexpr double kReach = 1.01 * kCoincidence;

long long CellOf(double coordinate)
{
    constexpr double kHalfRange = 1LL << 40;  // shifted to be positive, a cast rounds down
    const double cell = coordinate * kCellsPerMm + kHalfRange + 0.37;  // round numbers lie inside a cell
    // NaN and far negative values fall into cell 0 and huge ones into the last, so the cast stays
    // defined.
    return cell > 0 ? static_cast<long long>(std::min(cell, 2 * kHalfRange)) : 0;
}

// The cells of one tile, 8 by 8, get neighbouring buckets: the next piece usually lies close to the last.
unsigned HashOf(long long column, long long row)
{
    const unsigned long long tile =
        (column >> 3) * 0x9E3779B97F4A7C15ULL + (row >> 3) * 0xC2B2AE3D27D4EB4FULL;
    // Column 10, row 3 lies in tile (1, 0) at offset 2 * 8 + 3 = 19. Distant cells may share a
    // value, so whoever looks up a cell must still compare the points.
    return static_cast<unsigned>((tile >> 32) + (column & 7) * 8 + (row & 7));
}

}  // namespace

PathJoiner::PathJoiner(size_t expectedLines)
{
    m_lines.reserve(expectedLines);
    m_nodes.reserve(2 * expectedLines);
    Refile(2 * expectedLines);
}

void PathJoiner::AddDot(tagPOINTF point)
{
    Begin(point);
}

void PathJoiner::AddDotUnlessCovered(tagPOINTF point)
{
    if (!AnyNear(point))
        Begin(point);
}

void PathJoiner::AddPiece(tagPOINTF a, tagPOINTF b, int source)
{
    const bool nearB = AnyNear(b);
    // A shortcut with the same outcome as the full search: m_lone is the end attached last, with
    // no other node near it, so only its line can take a piece that starts there, and nothing lies
    // near b to hold or take the piece.
    if (m_lone != kNone && !nearB && m_nodes[m_lone].point == a) {
        const int line = m_nodes[m_lone].line;
        return Attach(line, b, m_lines[line].front == m_lone, true, source);
    }

    // A line that holds the piece has points near both of its ends. Asking that first spares a walk through
    // all the points at the centre of a star, as the other end of a ray has none.
    const int holder = nearB && AnyNear(a) ? FirstLineHolding(a, b, source) : INT_MAX;
    // INT_MAX stands for no line, so the minimum picks the earliest line that ends at either
    // point.
    const int taker = std::min(FirstLineEndingAt(a), FirstLineEndingAt(b));
    if (holder == INT_MAX && taker == INT_MAX) {
        Begin(a);
        // `nearB` was found before Begin filed `a`, so `a` has to be compared separately.
        return Attach(static_cast<int>(m_lines.size()) - 1, b, false, !nearB && !Coincide(a, b), source);
    }
    if (holder <= taker)
        return;

    const Line& line = m_lines[taker];
    const tagPOINTF front = m_nodes[line.front].point, back = m_nodes[line.back].point;
    // The front is tried before the back and `a` before `b`. Where `a` is the point added, nothing
    // has established that it is alone, so false is passed; that costs only the shortcut.
    if (Coincide(front, a))
        Attach(taker, b, line.size > 1, !nearB, source);  // a dot grows in the piece's direction
    else if (Coincide(front, b))
        Attach(taker, a, true, false, source);
    else if (Coincide(back, a))
        Attach(taker, b, false, !nearB, source);
    else
        Attach(taker, a, false, false, source);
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

bool PathJoiner::AnyNear(tagPOINTF point) const
{
    return AnyFiledNear(point, [&](const Node& node) { return Coincide(node.point, point); });
}

// Nodes that are ends no more are dropped from the ends' lists as they are met.
int PathJoiner::FirstLineEndingAt(tagPOINTF point)
{
    int first = INT_MAX;
    AnyCell(point, [&](unsigned cell) {
        // `link` is the place that holds the current index, the bucket's head or the previous
        // node's nextEnd, so writing to it unhooks the node. This is final, as a node with two
        // neighbours never loses one.
        for (int* link = &BucketOf(cell).lastEnd; *link != kNone;) {
            Node& node = m_nodes[*link];
            if (node.previous != kNone && node.next != kNone) {
                *link = node.nextEnd;
                continue;
            }
            if (node.cell == cell && Coincide(node.point, point))
                first = std::min(first, node.line);
            link = &node.nextEnd;
        }
        // False keeps the search going, since a later cell may hold a lower line index.
        return false;
    });
    return first;
}

int PathJoiner::FirstLineHolding(tagPOINTF a, tagPOINTF b, int source) const
{
    // A link is made when the later of its two nodes is attached.
    const auto holds = [&](int at, int other) {
        // Nodes are numbered as they are attached, so the link between nodes 4 and 7 has the
        // source of node 7. A link from the same source does not count, which lets a polyline run
        // back over itself.
        return other != kNone && Coincide(m_nodes[other].point, a) &&
               m_nodes[std::max(at, other)].source != source;
    };
    int first = INT_MAX;
    AnyFiledNear(b, [&](const Node& node) {
        const int at = static_cast<int>(&node - m_nodes.data());
        if (Coincide(node.point, b) && (holds(at, node.previous) || holds(at, node.next)))
            first = std::min(first, node.line);
        return false;
    });
    return first;
}

void PathJoiner::Begin(tagPOINTF point)
{
    const int node = static_cast<int>(m_nodes.size());
    // The node takes the index that its line is about to get, so this must precede the push to
    // m_lines.
    m_nodes.push_back({point, static_cast<int>(m_lines.size())});
    m_lines.push_back({node, node});
    File(node);
    m_lone = kNone;
}

void PathJoiner::Attach(int index, tagPOINTF point, bool inFront, bool alone, int source)
{
    Line& line = m_lines[index];
    const int node = static_cast<int>(m_nodes.size());
    Node added{point, index};
    added.source = source;
    // The links in both directions must be set before File, which may rebuild the buckets and
    // tells ends from inner nodes by them. The old end stays in the ends' chain until a search
    // meets it.
    int& end = inFront ? line.front : line.back;
    (inFront ? added.next : added.previous) = end;
    (inFront ? m_nodes[end].previous : m_nodes[end].next) = node;
    end = node;
    ++line.size;
    m_nodes.push_back(added);
    File(node);
    m_lone = alone ? node : kNone;
}

void PathJoiner::File(int index)
{
    Node& node = m_nodes[index];
    node.cell = HashOf(CellOf(node.point.x), CellOf(node.point.y));
    // Keeps at least one bucket per node, so chains stay short on average: the 65th node in 64
    // buckets leads to bit_ceil(130 + 64) = 256.
    if (m_nodes.size() > m_buckets.size())
        return Refile(2 * m_nodes.size());  // this node among them
    Bucket& bucket = BucketOf(node.cell);
    node.nextFiled = std::exchange(bucket.lastFiled, index);
    node.nextEnd = std::exchange(bucket.lastEnd, index);
}

void PathJoiner::Refile(size_t expectedNodes)
{
    m_buckets.assign(std::bit_ceil(expectedNodes + 64), {});
    for (int index = 0; index < std::ssize(m_nodes); ++index) {
        Node& node = m_nodes[index];
        // The stored hash does not depend on the number of buckets, so it serves again without a
        // new computation.
        Bucket& bucket = BucketOf(node.cell);
        node.nextFiled = std::exchange(bucket.lastFiled, index);
        if (node.previous == kNone || node.next == kNone)
            node.nextEnd = std::exchange(bucket.lastEnd, index);
    }
}

template <class Visit>
bool PathJoiner::AnyCell(tagPOINTF at, Visit visit)
{
    // A point near a cell's border is looked up on both sides of it.
    const long long lastColumn = CellOf(at.x + kReach), lastRow = CellOf(at.y + kReach);
    for (long long column = CellOf(at.x - kReach); column <= lastColumn; ++column)
        for (long long row = CellOf(at.y - kReach); row <= lastRow; ++row)
            if (visit(HashOf(column, row)))
                return true;
    return false;
}

template <class Visit>
bool PathJoiner::AnyFiledNear(tagPOINTF at, Visit visit) const
{
    return AnyCell(at, [&](unsigned cell) {
        // A bucket can mix nodes of several cells; comparing the stored hash skips most strangers
        // before the visitor measures any distance.
        for (int node = BucketOf(cell).lastFiled; node != kNone; node = m_nodes[node].nextFiled)
            if (m_nodes[node].cell == cell && visit(m_nodes[node]))
                return true;
        return false;
    });
}
