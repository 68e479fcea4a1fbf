#pragma once

#include "frame/settings_table.h"
#include "rotary/rot_mark_ctl_data.h"

// The keys of the control record; the cut lines of each drawing have a section of their own (cut_lines.h).
inline SettingsTable StripKeys(RotMarkCtlData& ctl)
{
    return {
        {L"AxisId", ctl.AxisId, 0},         {L"AutoZero", ctl.AutoZero, 0},
        {L"AxisDir", ctl.AxisDir, ALONG_X}, {L"bRedlightEndAutoZero", ctl.bRedlightEndAutoZero, 0},
        {L"StepLen", ctl.StepLen, 5},       {L"DIAMETER", ctl.DIAMETER, 20},
        {L"FOCUS", ctl.FOCUS, 30},
    };
}
