#pragma once

#include "common/geometry.h"

#include <cmath>

constexpr double kCoincidence = 0.001;  // mm

inline bool Coincide(tagPOINTF a, tagPOINTF b)
{
    return std::abs(a.x - b.x) < kCoincidence && std::abs(a.y - b.y) < kCoincidence;
}

// Joins clipped pieces end to end into polylines. A piece goes to the first polyline, in the order in
// which they were begun, that holds it already or has an end at one of its points; two polylines never
// merge. Three hashed grids find that polyline without a look at the others.
class PathJoiner {
public:
    struct Place {
        Place(double x, double y) : x(x), y(y) {}
        Place(tagPOINTF point) : x(point.x), y(point.y) {}
        double x, y;
    };

    explicit PathJoiner(size_t expectedLines);

    void AddDot(tagPOINTF point);
    void AddDotUnlessCovered(tagPOINTF point);
    void AddPiece(tagPOINTF a, tagPOINTF b);

    void AppendTo(PathSet& out) const;

private:
    static constexpr int kNone = -1;

    // Numbers filed under points. A search yields all that lie near a point, and a few others.
    class Grid {
    public:
        void Reserve(size_t entries);
        void Insert(Place at, int value);
        // `visit` returns false to have an entry dropped.
        template <class Visit>
        void ForEachNear(Place at, Visit visit);
        template <class Test>
        bool AnyNear(Place at, Test test);

    private:
        struct Entry {
            unsigned hash;
            int value, next;
        };
        template <class Visit>
        void ForEachCell(Place at, Visit visit);
        int& Bucket(unsigned hash) { return m_buckets[hash & (m_buckets.size() - 1)]; }
        void Grow();

        std::vector<int> m_buckets;
        std::vector<Entry> m_entries;
    };

    struct Node {
        tagPOINTF point;
        int line;
        int inner;  // the node that this one was attached to
        int next = kNone;
    };
    struct Line {
        int front, back;
        int size = 1;
    };

    int FirstLineHolding(tagPOINTF a, tagPOINTF b);
    int FirstLineEndingAt(tagPOINTF point);
    void Attach(int line, tagPOINTF point, bool inFront);

    std::vector<Node> m_nodes;
    std::vector<Line> m_lines;
    Grid m_ends;      // nodes; those that are ends no longer are dropped when met
    Grid m_segments;  // nodes, each for the segment to its inner node
    Grid m_points;    // nodes, up to m_pointsFiled: only dots ask for them
    int m_pointsFiled = 0;
};
