#pragma once

#include "common/mark_records.h"

constexpr double kFarthest = 1e6;  // mm; a coordinate beyond this is no drawing's

// A point in double precision, for the steps between a file or a font and the millimetres of a shape.
struct Vec {
    double x = 0, y = 0;

    bool operator==(const Vec&) const = default;
    Vec operator+(Vec other) const { return {x + other.x, y + other.y}; }
    Vec operator-(Vec other) const { return {x - other.x, y - other.y}; }
    Vec operator*(double factor) const { return {x * factor, y * factor}; }
    double Dot(Vec other) const { return x * other.x + y * other.y; }
    double Cross(Vec other) const { return x * other.y - y * other.x; }
    Vec Across() const { return {-y, x}; }  // a quarter turn counter-clockwise
    double Length() const;
    double Angle() const;  // radians
};

inline Vec ToVec(tagPOINTF point)
{
    return {point.x, point.y};
}

inline tagPOINTF Rounded(Vec point)
{
    return {static_cast<float>(point.x), static_cast<float>(point.y)};
}

// Any mix of moves, turns and zooms: where the unit vectors and the origin go.
struct Affine {
    Vec unitX{1, 0}, unitY{0, 1}, origin;

    static Affine Shift(double dx, double dy) { return {{1, 0}, {0, 1}, {dx, dy}}; }
    static Affine Shift(Vec by) { return Shift(by.x, by.y); }
    static Affine Scale(double x, double y) { return {{x, 0}, {0, y}, {}}; }
    static Affine Turn(double degrees);  // counter-clockwise; exact for quarter turns

    Affine Then(const Affine& next) const;
    Affine About(tagPOINTF center) const;

    Vec operator()(Vec point) const { return unitX * point.x + unitY * point.y + origin; }
    tagPOINTF operator()(tagPOINTF point) const { return Rounded((*this)(ToVec(point))); }
    void Apply(Polyline& line) const;
    void Apply(PathSet& lines) const;
    void Apply(std::vector<tagPathData>& paths) const;
};
