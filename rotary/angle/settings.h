#pragma once

#include "common/mark_records.h"
#include "frame/settings_table.h"

enum RotationType {
    ROT_BY_SHAPE,     // before each shape, by the angle that the shape carries
    ROT_EQUAL_STEPS,  // after each shape, by AngleGap; nAngleCount times over
    ROT_FULL_CIRCLE,  // the whole drawing, CircleCount times round the part
};

struct RotAngleMarkCtlData : tagMarkCtlData {
    int AxisId = 0;
    int RotType = ROT_BY_SHAPE;
    int CircleCount = 5;
    float AngleGap = 10;  // degrees
    int ToZero = 0;

    SettingsTable Keys()
    {
        return {
            {L"AxisId", AxisId, 0},           {L"RotType", RotType, ROT_BY_SHAPE},
            {L"AngleGap", AngleGap, 10},      {L"CircleCount", CircleCount, 5},
            {L"ToZero", ToZero, 0},           {L"nAxisDir", AxisDir, ALONG_X},
            {L"nAngleCount", nAngleCount, 1},
        };
    }
};
