#pragma once

#include "host/machine/machine.h"

// A move as the card record shapes it, one leg for each of `count` axes. None when an axis does not exist or
// is named twice. A count that is not finite is the card's to refuse.
inline std::vector<Device::Leg> PlanLegs(const tagQrdPar& card, int count, const int* axes,
                                         const double* pulses, int relative, const int* flags)
{
    std::vector<Device::Leg> legs;
    for (int i = 0; i < count; ++i) {
        if (!IsAxisRow(axes[i]) || (i > 0 && axes[i] == axes[0]))
            return {};
        const tagAxisRow& row = card.axes[axes[i]];
        const bool homing = row.EAX_MOTORMODE == 1;
        legs.push_back({{axes[i], pulses[i], flags[i], homing},
                        relative != 0,
                        homing ? row.EAX_ZEROPPS : row.EAX_RUNPPS});
    }
    return legs;
}
