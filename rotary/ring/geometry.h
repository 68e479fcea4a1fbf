#pragma once

#include "rotary/ring/settings.h"

// The tilt as an angle from 0 to 180 degrees. A negative one counts as none.
float NormalTilt(float degrees);

// How far the field must shift, across the direction of the turn, to meet the tilted ring. In mm.
float LaserOffset(const RingMarkCtlData& ring, bool inside);

// The ring's face laid flat round the origin, as a work area: (X, Y) is the lower left corner.
RectF UnrolledRing(const RingMarkCtlData& ring);

// The pulses that move the ring's outer face on by `length` mm.
double JogPulses(const RingMarkCtlData& ring, int pulsesPerRevolution, float length);
