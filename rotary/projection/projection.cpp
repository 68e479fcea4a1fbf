#include "rotary/projection/projection.h"

#include "frame/angles.h"

float ProjectCoordOnCylinder(float arc, float focus, float diameter)
{
    const double radius = diameter / 2.0;
    const float degrees =
        FoldToHalfTurn(static_cast<float>(std::abs(arc) * 180.0 / (radius * std::numbers::pi)));
    const double angle = degrees * std::numbers::pi / 180;
    const double side = arc > -kAngleEpsilon ? 1 : -1;
    return static_cast<float>(side * focus * radius * std::sin(angle) /
                              (focus + radius * (1 - std::cos(angle))));
}
