#pragma once

#include "common/card_record.h"
#include "common/numbers.h"
#include "frame/pulse_carry.h"

// The turns of rotary angle marking, in pulses. Single precision, as the counts depend on it.

inline float DegreesToPulses(float degrees, const tagAxisRow& axis)
{
    return degrees * axis.EAX_PPR / 360;
}

// Here the gap compensation is in degrees.
inline double ShapeTurn(float shapeAngle, const tagAxisRow& axis)
{
    return RoundHalfAway(DegreesToPulses(shapeAngle + axis.EAX_GAPCOMPENSATE, axis));
}

// The largest equal step that a run may turn, with a carried pulse.
inline double LargestGapTurn(float degrees, const tagAxisRow& axis)
{
    return std::abs(DegreesToPulses(degrees, axis)) + 1.0;
}

// The steps of one full circle. Each is its share of a revolution to the nearest pulse, and the fractions are
// carried, so that the circle closes on the very pulse where it began and no part starts short of the last.
class CircleSteps {
public:
    CircleSteps(int circleCount, const tagAxisRow& axis) : m_exact(double(axis.EAX_PPR) / circleCount) {}

    double Next() { return m_carry.Step(m_exact, PulseCarry::FromHalf); }

private:
    double m_exact;
    PulseCarry m_carry;
};

// Equal steps. A counted run rounds each by itself; one that goes on and on must not drift, so it carries
// the fractions.
class GapTurns {
public:
    GapTurns(float degrees, const tagAxisRow& axis, bool carried)
        : m_exact(DegreesToPulses(degrees, axis)), m_carried(carried)
    {
    }

    double Next()
    {
        if (!m_carried)
            return RoundHalfAway(m_exact);
        const float whole = std::trunc(m_exact);
        m_carry += m_exact - whole;
        const float extra = std::abs(m_carry) > 1 ? std::copysign(1.0f, m_carry) : 0;
        m_carry -= extra;
        return whole + extra;
    }

private:
    float m_exact;
    bool m_carried;
    float m_carry = 0;
};
