#pragma once

#include "frame/settings_table.h"
#include "rotary/rot_mark_ctl_data.h"

// The keys of rotary text marking besides those of the run and the axis. The return after the red light has
// another key here than in the extended-axis section, for the same field.
inline SettingsTable TextKeys(RotMarkCtlData& ctl)
{
    return {
        {L"RedlightEndAutoZero", ctl.bRedlightEndAutoZero, 0},
        {L"StepLen", ctl.StepLen, 5},
        {L"DIAMETER", ctl.DIAMETER, 20},
        {L"FOCUS", ctl.FOCUS, 30},
    };
}
