#pragma once

#include "common/card_record.h"
#include "frame/direction_flags.h"
#include "xytable/table_homing.h"

#include <algorithm>
#include <cmath>

// One axis of the table, in millimetres. Single precision, as the pulse counts depend on it.

struct Travel {
    float lowest = 0, highest = 0;
    float length = 0;  // from the origin to the end that the plans lie towards

    Travel() = default;
    explicit Travel(const tagAxisRow& row)
        : lowest(row.EAX_MINCOORD), highest(row.EAX_MAXCOORD),
          length(std::abs(row.EAX_BHREVROTATE ? lowest : highest))
    {
    }

    bool Holds(float position) const { return position >= lowest && position <= highest; }

    // Block marking may lay the travel to the other side of the origin, and leave only a stub on this one.
    float LengthToShow() const
    {
        constexpr float kStub = 1;
        return length > kStub ? length : std::max(std::abs(lowest), std::abs(highest));
    }
};

// The operator types and sees distances from the origin; the axis gives them their sign.
inline float SignedForAxis(float distance, const tagAxisRow& row)
{
    return row.EAX_BHREVROTATE ? -std::abs(distance) : std::abs(distance);
}

inline float PulsesPerMm(const tagAxisRow& row)
{
    return row.EAX_PPR / row.EAX_LPR;
}

// Where a move has ended that was cut short after so many pulses.
inline float PartWay(float from, float to, double pulses, const tagAxisRow& row)
{
    const auto covered = static_cast<float>(std::abs(pulses) / PulsesPerMm(row));
    return from + std::clamp(to - from, -covered, covered);
}
