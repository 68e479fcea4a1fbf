#pragma once

#include "common/mark_records.h"
#include "host/draw/fill_records.h"

// Which parts of contours that lie in or across each other are inside. A font winds its holes the other way,
// and may let strokes overlap; a drawing promises nothing, so each border crossed changes the side.
enum class FillRule { EvenOdd, NonZero };

// Makes the fill lines of one shape. It heeds a layer's pattern, spacing, margin, angle, pen and repeat
// count.
class Filler {
public:
    Filler(const FILLED_PARS& fill, FillRule rule) : m_fill(fill), m_rule(rule) {}

    // Appends a path for each layer that has lines, from the closed polylines of each part. False when the
    // figures are impossible, or when all calls together would make an absurd number of lines.
    bool Fill(const std::vector<PathSet>& parts, std::vector<tagPathData>& paths);

private:
    bool FillArea(PathSet contours, const SHAPE_FILLER_PARAM& layer, PathSet& lines);
    bool AddRings(const PathSet& contours, double spacing, PathSet& lines);
    bool AddHatch(const PathSet& contours, const SHAPE_FILLER_PARAM& layer, PathSet& lines);
    bool Afford(double points);

    const FILLED_PARS& m_fill;
    const FillRule m_rule;
    double m_points = 0;
};
