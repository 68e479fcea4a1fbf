#pragma once

#include "host/base/zor_base.h"

// Copies of a shape in rows and columns.
// The members of these records are carried by the module.

struct ARRAY_PAR_RECT : ZorBase {
    enum DistanceBase { BETWEEN_CENTERS = 1, AS_GAP = 2 };

    ARRAY_PAR_RECT();
    ARRAY_PAR_RECT(const ARRAY_PAR_RECT& source);
    ARRAY_PAR_RECT& operator=(const ARRAY_PAR_RECT& source);  // the fields, not the ZorBase part

    void AddAllProp(bool storing, bool hostFlag) override;

    bool bEnabled = true;
    int iDirection = 0;
    int iPathType = 0;
    unsigned nCountX = 2, nCountY = 2;
    float fDistenceX = 1, fDistenceY = 1;  // mm
    int iDirectionBase = BETWEEN_CENTERS;
};

// Copies of a shape round a circle.
struct ARRAY_PAR_CIRCLE : ZorBase {
    void AddAllProp(bool storing, bool hostFlag) override;

    int iDirection = 1;
    unsigned nCount = 4;
    float fRadis = 20;
    float fStartAngle = 90, fSweepAngle = 30;
    int iRotateType = 1;
};

struct ARRAY_PAR : ZorBase {
    void AddAllProp(bool storing, bool hostFlag) override;

    int iArrayType = 0;
    bool bNoChangeSerial = false;
    ARRAY_PAR_RECT rect;
    ARRAY_PAR_CIRCLE circle;
};
