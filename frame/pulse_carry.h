#pragma once

#include "common/numbers.h"

// Makes whole pulses of exact counts and carries the fractions on, so that many small steps add up to
// their exact total. The modes differ in when the carry is paid out.
class PulseCarry {
public:
    enum Rule {
        FromHalf,  // as soon as it reaches half a pulse
        FromOne,   // when it reaches a whole pulse
        AboveOne,  // when it has passed a whole pulse
    };

    double Step(double exact, Rule rule)
    {
        const double whole = Round(exact);
        return whole + PayOut(rule);
    }

    // The turn that brings the first item under the lens. One of a single pulse is not worth making.
    double FirstStep(double exact)
    {
        const double whole = Round(exact);
        return whole > 1 ? whole + PayOut(FromHalf) : 0;
    }

private:
    double Round(double exact)
    {
        const double whole = RoundHalfAway(exact);
        m_carry += exact - whole;
        return whole;
    }

    double PayOut(Rule rule)
    {
        if (rule == AboveOne && std::abs(m_carry) <= 1)
            return 0;
        const double paid = rule == FromHalf ? RoundHalfAway(m_carry) : std::trunc(m_carry);
        m_carry -= paid;
        return paid;
    }

    double m_carry = 0;
};
