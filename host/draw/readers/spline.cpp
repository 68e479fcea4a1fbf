/*
 * Checks a spline or a list of points and turns it into plotter moves, chords and cubic curves.
 * PlotSpline walks the knot spans in order and has PointAt work out each chord's end;
 * PlotCurveThrough gives each gap between neighbouring points one Bezier curve. Bad input throws
 * BadGeometry before anything is plotted.
 */
#include "host/draw/readers/spline.h"

#include "host/draw/readers/scanner.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kHighestDegree = 15;

// De Boor's recurrence, between the knots `span` and `span` + 1.
Vec PointAt(const Spline& spline, int span, double t)
{
    const int degree = spline.degree, first = span - degree;
    std::array<Vec, kHighestDegree + 1> points;
    std::array<double, kHighestDegree + 1> weights{};
    for (int i = 0; i <= degree; ++i) {
        weights[i] = spline.weights.empty() ? 1 : spline.weights[first + i];
        points[i] = spline.controls[first + i] * weights[i];
    }
    // `i` runs downward because points[i - 1] must still hold the value of the round before.
    for (int round = 1; round <= degree; ++round) {
        for (int i = degree; i >= round; --i) {
            // `low` lies at or before knot `span` and `high` at or after `span` + 1, so skipping
            // empty spans in PlotSpline keeps this division from being by zero.
            const double low = spline.knots[first + i], high = spline.knots[span + 1 + i - round];
            const double share = (t - low) / (high - low);
            points[i] = points[i - 1] * (1 - share) + points[i] * share;
            weights[i] = weights[i - 1] * (1 - share) + weights[i] * share;
        }
    }
    return points[degree] * (1 / weights[degree]);
}

}  // namespace

void PlotSpline(const Spline& spline, Plotter& plotter)
{
    const auto& [degree, controls, weights, knots] = spline;
    const int count = static_cast<int>(controls.size());
    // The upper limit keeps PointAt inside its fixed arrays. A cubic with 4 control points needs 4
    // + 3 + 1 = 8 knots.
    Require(degree >= 1 && degree <= kHighestDegree && count > degree &&
            std::ssize(knots) == count + degree + 1);
    Require(std::ranges::is_sorted(knots) && (weights.empty() || weights.size() == controls.size()));

    bool begun = false;
    for (int span = degree; span < count; ++span) {
        const double from = knots[span], to = knots[span + 1];
        if (from == to)
            continue;
        if (!std::exchange(begun, true))
            plotter.MoveTo(PointAt(spline, span, from));
        // A span strays from its chord by less than its control polygon is long.
        double reach = 0;
        for (int i = span - degree; degree > 1 && i < span; ++i)
            reach += (controls[i + 1] - controls[i]).Length();
        const int chords = plotter.ChordsFor(reach);
        for (int i = 1; i <= chords; ++i)
            plotter.LineTo(PointAt(spline, span, from + (to - from) * i / chords));
    }
}

void PlotCurveThrough(const std::vector<Vec>& points, bool closed, Plotter& plotter)
{
    const int count = static_cast<int>(points.size());
    Require(count >= 2);
    // An open curve repeats its end points as the missing neighbours; a closed one wraps, so of 4
    // points at(-1) is the last and at(5) the second.
    const auto at = [&](int i) { return points[closed ? (i + count) % count : std::clamp(i, 0, count - 1)]; };
    plotter.MoveTo(points.front());
    for (int i = 0; i < (closed ? count : count - 1); ++i)
        plotter.CurveTo(at(i) + (at(i + 1) - at(i - 1)) * (1.0 / 6),
                        at(i + 1) - (at(i + 2) - at(i)) * (1.0 / 6), at(i + 1));
}
