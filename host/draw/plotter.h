#pragma once

#include "host/draw/affine.h"

#include <numbers>

constexpr double kFullTurn = 2 * std::numbers::pi;

// Thrown by the plotter and by the readers that drive it: the input is damaged or absurd.
struct BadGeometry {};

// Thrown by a reader for a sound file that draws with something it leaves undrawn. `key` is the language key
// that tells the operator what.
struct UnsupportedContent {
    const wchar_t* key;
};

// Turns lines and curves, given in any coordinates, into polylines. Angles are in radians.
class Plotter {
public:
    static constexpr double kUsualTolerance = 0.005;  // mm

    explicit Plotter(double tolerance = kUsualTolerance) : m_tolerance(tolerance) {}

    void MoveTo(Vec point);
    void LineTo(Vec point);
    void CurveTo(Vec control1, Vec control2, Vec end);
    void ArcAbout(Vec center, double sweep);  // from where the pen is
    void ArcTo(Vec center, double sweep, Vec end);
    // A line of its own through center + major * cos t + minor * sin t.
    void Ellipse(Vec center, Vec major, Vec minor, double start, double sweep);
    void Circle(Vec center, double radius);
    void Dot(Vec point);
    void Close();

    Vec Position() const { return m_position; }
    // Into how many chords to cut a curve that strays this far from a single one.
    int ChordsFor(double deviation) const;
    // Counts work that draws nothing against the limit that points count against.
    void Spend(size_t steps);

    // The lines so far can be given up, as a path that turns out to be a clip must be.
    size_t LineCount() const { return m_lines.size(); }
    void DropLinesFrom(size_t count);
    PathSet Take();

    Affine transform;  // into the coordinates of the result

private:
    void Append(Vec point);
    void Sweep(Vec center, Vec major, Vec minor, double start, double sweep, Vec end);

    const double m_tolerance;
    PathSet m_lines;
    Vec m_position, m_start;
    bool m_drawing = false;
    size_t m_spent = 0;
};
