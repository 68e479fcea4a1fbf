/*
 * Walks each polyline from back to front and cuts out every segment whose two ends lie on the same
 * edge. A single point on an edge goes too.
 */
#include "frame/edge_segments.h"

void RemoveEdgeSegments(PathSet& paths, const EdgeTest& onFirstEdge, const EdgeTest& onSecondEdge)
{
    const auto edgesAt = [&](tagPOINTF point) {
        // One bit an edge: a segment from the first edge to the second gives 1 & 2 = 0 and stays,
        // while a corner, 3, matches either.
        return (onFirstEdge(point) ? 1 : 0) | (onSecondEdge(point) ? 2 : 0);
    };

    PathSet tails;
    for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
        Polyline& points = *path;
        if (points.empty())
            continue;
        int endEdges = edgesAt(points.back());
        if (points.size() == 1 && endEdges)
            points.clear();

        for (auto end = std::ssize(points) - 1; end >= 1; --end) {
            const int startEdges = edgesAt(points[end - 1]);
            const bool isCut = startEdges & endEdges;
            endEdges = startEdges;
            if (!isCut)
                continue;
            if (end == std::ssize(points) - 1) {
                points.resize(end == 1 ? 0 : end);
            } else if (end == 1) {
                points.erase(points.begin());
            } else {
                // Cutting B-C from A B C D leaves A B here and C D as the tail, kept apart because
                // growing the list would invalidate the loop's iterators.
                tails.emplace_back(points.begin() + end, points.end());
                points.resize(end);
            }
        }
    }
    std::erase_if(paths, [](const Polyline& points) { return points.empty(); });
    paths.insert(paths.end(), std::make_move_iterator(tails.begin()), std::make_move_iterator(tails.end()));
}
