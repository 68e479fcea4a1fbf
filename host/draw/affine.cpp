#include "host/draw/affine.h"

#include <cmath>
#include <numbers>

double Vec::Length() const
{
    return std::hypot(x, y);
}

double Vec::Angle() const
{
    return std::atan2(y, x);
}

Affine Affine::Turn(double degrees)
{
    const double radians = std::fmod(degrees, 360) * std::numbers::pi / 180;
    double cos = std::cos(radians), sin = std::sin(radians);
    if (std::fmod(degrees, 90) == 0) {
        cos = std::round(cos);
        sin = std::round(sin);
    }
    return {{cos, sin}, {-sin, cos}, {}};
}

Affine Affine::Then(const Affine& next) const
{
    const Affine linear{next.unitX, next.unitY, {}};
    return {linear(unitX), linear(unitY), next(origin)};
}

Affine Affine::About(tagPOINTF center) const
{
    return Shift(-center.x, -center.y).Then(*this).Then(Shift(center.x, center.y));
}

void Affine::Apply(Polyline& line) const
{
    for (tagPOINTF& point : line)
        point = (*this)(point);
}

void Affine::Apply(PathSet& lines) const
{
    for (Polyline& line : lines)
        Apply(line);
}

void Affine::Apply(std::vector<tagPathData>& paths) const
{
    for (tagPathData& path : paths)
        Apply(path.lines);
}
