#pragma once

#include "common/mark_records.h"
#include "common/shared_value.h"
#include "frame/settings_table.h"

// Lengths are in millimetres.
struct RingMarkCtlData : tagMarkCtlData {
    int AxisId = 0;
    float StepLen = 5;  // only stored
    float RingThick = 4;
    float DIAMETER = 20;  // the outer one
    float RingAxisLen = 85;
    float RingAngle = 0;  // the tilt, degrees
    int AutoZero = 0;

    // The red light. The navigator writes the command and the index while the marker reads them.
    SharedValue<int> nRedLightCmd;
    const wchar_t* pRedDocId = L"";  // into the dialog's list of documents
    SharedValue<int> nRedLightIndex;
    int nRedLightCount = 0;

    SettingsTable DimensionKeys()
    {
        return {
            {L"StepLen", StepLen, 5},          {L"DIAMETER", DIAMETER, 20},  {L"RingThick", RingThick, 4},
            {L"RingAxisLen", RingAxisLen, 85}, {L"RingAngle", RingAngle, 0},
        };
    }
};
