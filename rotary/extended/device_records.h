#pragma once

#include "frame/settings_table.h"
#include "rotary/extended/cut_lines.h"
#include "rotary/rot_mark_ctl_data.h"

// What the dialog keeps for one document.
struct RotExtDocInfo {
    CString strDocName;
    int bDivMark = 0;
    CutLines vecCutLine;
    CutLines vecOpeningLine;  // as they were when the dialog opened
    bool bHasStoredLines = false;
};

// What the dialog keeps for one device while it shows another. The card record is always the live one.
struct RotExtDevInfo {
    CString strDevNo;
    int nMarkCount = 0;
    CString strMarkTime;
    RunSettings run;
    CString strStepLen;
    CString strDivSize;
    int nMoveAngle = 0;
    RotMarkCtlData ctlData;
    std::vector<RotExtDocInfo> vecDocInfo;
};
