#pragma once

#include "common/geometry.h"

#include <climits>
#include <cmath>

constexpr double kCoincidence = 0.001;  // mm

inline bool Coincide(tagPOINTF a, tagPOINTF b)
{
    return std::abs(a.x - b.x) < kCoincidence && std::abs(a.y - b.y) < kCoincidence;
}

// Joins clipped pieces end to end into polylines. A piece goes to the first polyline, in the order in
// which they were begun, that holds it already or has an end at one of its points; two polylines never
// merge. Only a link of another source, as the caller numbers them, holds a piece. A hashed grid of all their
// points finds that polyline without a look at the others.
class PathJoiner {
public:
    explicit PathJoiner(size_t expectedLines);

    void AddDot(tagPOINTF point);
    void AddDotUnlessCovered(tagPOINTF point);
    void AddPiece(tagPOINTF a, tagPOINTF b, int source);

    void AppendTo(PathSet& out) const;

private:
    static constexpr int kNone = -1;

    struct Node {
        tagPOINTF point;
        int line;
        int previous = kNone, next = kNone;      // along the line, front to back
        unsigned cell = 0;                       // hashed
        int nextFiled = kNone, nextEnd = kNone;  // in its bucket, of all nodes and of the ends
        int source = kNone;                      // of the link to the node it was attached to
    };
    struct Line {
        int front, back;
        int size = 1;
    };
    // Every node is filed under the cell of its point, and once more among the ends until it is found to be
    // one no more. A search yields all that lie near a point, and a few others.
    struct Bucket {
        int lastFiled = kNone, lastEnd = kNone;
    };

    bool AnyNear(tagPOINTF point) const;
    int FirstLineEndingAt(tagPOINTF point);
    int FirstLineHolding(tagPOINTF a, tagPOINTF b, int source) const;
    void Begin(tagPOINTF point);
    void Attach(int line, tagPOINTF point, bool inFront, bool alone, int source);

    void File(int node);
    void Refile(size_t expectedNodes);
    // These stop when `visit` returns true, and say whether it did.
    template <class Visit>
    static bool AnyCell(tagPOINTF at, Visit visit);
    template <class Visit>
    bool AnyFiledNear(tagPOINTF at, Visit visit) const;
    Bucket& BucketOf(unsigned cell) { return m_buckets[cell & (m_buckets.size() - 1)]; }
    const Bucket& BucketOf(unsigned cell) const { return m_buckets[cell & (m_buckets.size() - 1)]; }

    std::vector<Node> m_nodes;
    std::vector<Line> m_lines;
    std::vector<Bucket> m_buckets;
    // The node added last, when no other lay near it. A piece that starts at its very point and ends where
    // nothing lies can only lengthen that node's line: a polyline that stays inside costs one search a point.
    int m_lone = kNone;
};
