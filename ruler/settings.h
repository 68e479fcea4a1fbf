#pragma once

#include "common/card_record.h"
#include "common/mark_records.h"
#include "ruler/disk_steps.h"

struct SupRulerMarkCtlData : tagMarkCtlData {
    int AXIS = 0;
    int TOZERO = 0;             // after every pass
    DiskSteps steps;            // of a disk
    std::vector<float> angles;  // of each shape of a disk or ring, in degrees (RulerShapes says which)
    float DIAMETER = 10;
};

// `way` is in millimetres on a straight ruler and in degrees on the others. Single precision, as the counts
// depend on it.
inline float PulsesFor(float way, const tagAxisRow& axis, bool straight)
{
    return axis.EAX_PPR * way / (straight ? axis.EAX_LPR : 360);
}
