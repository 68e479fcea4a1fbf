#include "rotary/ring/geometry.h"

#include "frame/angles.h"

using std::numbers::pi;

float NormalTilt(float degrees)
{
    return degrees > kAngleEpsilon ? FoldToHalfTurn(degrees) : 0;
}

float LaserOffset(const RingMarkCtlData& ring, bool inside)
{
    const float sine = std::sin(static_cast<float>(NormalTilt(ring.RingAngle) * pi / 180));
    const float reach = (ring.RingAxisLen + ring.DIAMETER - ring.RingThick) * sine * sine;
    return inside ? reach * 0.5f : (reach + reach) / 3;
}

RectF UnrolledRing(const RingMarkCtlData& ring)
{
    const auto circumference = static_cast<float>(pi * ring.DIAMETER);
    const float width = ring.AxisDir == ALONG_X ? circumference : ring.RingThick;
    const float height = ring.AxisDir == ALONG_X ? ring.RingThick : circumference;
    return {-width / 2, -height / 2, width, height};
}

double JogPulses(const RingMarkCtlData& ring, int pulsesPerRevolution, float length)
{
    return pulsesPerRevolution * length / (ring.DIAMETER * pi);
}
