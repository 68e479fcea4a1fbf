#pragma once

#include "common/mark_records.h"

#include <map>

// How one document is cut into strips.
struct DocDivInfo {
    CString strDocName;
    bool bDivMark = false;  // by the widths below, rather than in strips of StepLen
    float fStep = 5;
    std::vector<float> vecDivWidth;  // mm, from the left or from the top
};

// The control record of extended-axis marking and of rotary text marking. Lengths are in millimetres.
struct RotMarkCtlData : tagMarkCtlData {
    int AxisId = 0;
    float StepLen = 5;
    float DIAMETER = 20;
    float FOCUS = 30;
    int AutoZero = 0;
    int bRedlightEndAutoZero = 0;
    std::map<CString, DocDivInfo> mapDivInfo;  // by document id
};
