#pragma once

#include "common/mark_records.h"
#include "frame/settings_table.h"

struct ProjectMarkCtlData : tagMarkCtlData {
    float DIAMETER = 100;       // mm
    float FOCUS = 360;          // mm, from the mirrors to the cylinder's top line
    int ProjectType = ALONG_X;  // how the cylinder lies; the other coordinate is the one projected

    SettingsTable Keys()
    {
        return {
            {L"ProjectType", ProjectType, ALONG_X},
            {L"DIAMETER", DIAMETER, 20},
            {L"FOCUS", FOCUS, 30},
        };
    }
};
