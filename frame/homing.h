#pragma once

#include "common/card_record.h"
#include "frame/direction_flags.h"

// The host homes an axis on a move made while this lives. `row` must be part of the live card record, whose
// motor mode comes back as it was, so that a homing never changes what the card file stores.
class HomingGuard {
public:
    explicit HomingGuard(tagAxisRow& row) : m_row(row), m_motorMode(row.EAX_MOTORMODE)
    {
        m_row.EAX_MOTORMODE = 1;
    }
    HomingGuard(const HomingGuard&) = delete;
    ~HomingGuard() { m_row.EAX_MOTORMODE = m_motorMode; }

private:
    tagAxisRow& m_row;
    std::uint16_t m_motorMode;
};

// How far a homing move may go before it gives up, in pulses.
inline float HomingPulses(const tagAxisRow& row)
{
    return row.EAX_ZEROPPS * row.EAX_TIMEOUT;
}

inline double HomingPulsesWithReserve(const tagAxisRow& row)
{
    return HomingPulses(row) * 1.4;
}

inline TurnFlag HomingFlag(const tagAxisRow& row)
{
    return row.EAX_BHREVROTATE == 0 ? BACKWARD : FORWARD;
}
