/*
 * Flattens lines, curves and arcs into polylines, with as many chords as the tolerance asks for.
 * Every shape goes through LineTo, which opens a polyline only once something is drawn, and
 * Append, which maps, checks and counts the point. The pen stays in the caller's coordinates, so
 * each point is mapped by the transform in force when it is added.
 */
#include "host/draw/plotter.h"

#include "common/numbers.h"

#include <utility>

namespace {

constexpr size_t kMostSteps = 5'000'000;
constexpr int kMostChords = 4096;

Vec OnEllipse(Vec center, Vec major, Vec minor, double angle)
{
    return center + major * std::cos(angle) + minor * std::sin(angle);
}

}  // namespace

void Plotter::MoveTo(Vec point)
{
    m_position = m_start = point;
    m_drawing = false;
}

void Plotter::LineTo(Vec point)
{
    if (!m_drawing) {
        m_lines.emplace_back();
        Append(m_position);
        m_drawing = true;
    }
    Append(point);
    m_position = point;
}

void Plotter::CurveTo(Vec control1, Vec control2, Vec end)
{
    const Vec start = m_position;
    // A cubic strays from its chord by at most 0.75 times the larger second difference of its
    // control points.
    const double bend =
        std::max((start + control2 - control1 * 2).Length(), (control1 + end - control2 * 2).Length());
    const int chords = ChordsFor(bend * 0.75);
    for (int i = 1; i < chords; ++i) {
        const double t = double(i) / chords, s = 1 - t;
        LineTo(start * (s * s * s) + control1 * (3 * s * s * t) + control2 * (3 * s * t * t) +
               end * (t * t * t));
    }
    LineTo(end);
}

void Plotter::ArcAbout(Vec center, double sweep)
{
    const Vec radius = m_position - center;
    // The remainder of a whole turn is 0, so a full circle ends where it began.
    ArcTo(center, sweep, OnEllipse(center, radius, radius.Across(), std::fmod(sweep, kFullTurn)));
}

void Plotter::ArcTo(Vec center, double sweep, Vec end)
{
    const Vec radius = m_position - center;
    Sweep(center, radius, radius.Across(), 0, sweep, end);
}

void Plotter::Ellipse(Vec center, Vec major, Vec minor, double start, double sweep)
{
    MoveTo(OnEllipse(center, major, minor, start));
    const bool whole = std::abs(std::abs(sweep) - kFullTurn) < 1e-6;
    Sweep(center, major, minor, start, sweep,
          whole ? m_position : OnEllipse(center, major, minor, start + sweep));
}

void Plotter::Circle(Vec center, double radius)
{
    Ellipse(center, {radius, 0}, {0, radius}, 0, kFullTurn);
}

void Plotter::Dot(Vec point)
{
    // Append drops the repeated point, which leaves a line of one point.
    MoveTo(point);
    LineTo(point);
}

void Plotter::Close()
{
    if (m_drawing)
        LineTo(m_start);
    m_drawing = false;
}

int Plotter::ChordsFor(double deviation) const
{
    // Cutting a curve into n chords divides its deviation by n squared, hence the root. At a scale
    // of 1, a deviation of 0.5 against a tolerance of 0.005 takes 10 chords.
    const double scale = std::max(transform.unitX.Length(), transform.unitY.Length());
    return std::clamp(TruncateToInt(std::ceil(std::sqrt(deviation * scale / m_tolerance))), 1, kMostChords);
}

void Plotter::Spend(size_t steps)
{
    m_spent += steps;
    if (m_spent > kMostSteps)
        throw BadGeometry();
}

void Plotter::DropLinesFrom(size_t count)
{
    m_lines.resize(count);
    // The line being drawn may be among those dropped, so the next LineTo must open a new one.
    m_drawing = false;
}

PathSet Plotter::Take()
{
    m_drawing = false;
    return std::exchange(m_lines, {});
}

void Plotter::Append(Vec point)
{
    const Vec mapped = transform(point);
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(std::abs(mapped.x) <= kFarthest && std::abs(mapped.y) <= kFarthest))
        throw BadGeometry();
    Spend(1);
    Polyline& line = m_lines.back();
    if (line.empty() || line.back() != Rounded(mapped))
        line.push_back(Rounded(mapped));
}

// The chords come in fours, so that a whole circle has a point at each of its extremes and so its true size.
void Plotter::Sweep(Vec center, Vec major, Vec minor, double start, double sweep, Vec end)
{
    const double radius = std::max(major.Length(), minor.Length());
    // An arc of angle a strays from its chord by about radius * a * a / 8. Five chords are rounded
    // up to eight.
    const int chords = (ChordsFor(radius * sweep * sweep / 8) + 3) / 4 * 4;
    for (int i = 1; i < chords; ++i)
        LineTo(OnEllipse(center, major, minor, start + sweep * i / chords));
    LineTo(end);
}
