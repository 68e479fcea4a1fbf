#pragma once

// The eight modes as an operator meets them on the demo home: the drawing to open, the buttons to press.

#include "common/text.h"
#include "rotary/angle/dialog.h"
#include "rotary/extended/dialog.h"
#include "rotary/projection/dialog.h"
#include "rotary/ring/dialog.h"
#include "rotary/text/dialog.h"
#include "ruler/dialog.h"
#include "tests/support/operator.h"
#include "xytable/block/dialog.h"
#include "xytable/move/dialog.h"

struct DemoMode {
    const char* name;
    const char* section;
    const char* startFromInput;           // the keys that make Mark wait for input 0
    const char* untilStopped;             // the keys that make Mark run until it is stopped, or for long
    int mark, redLight, stop, jog, home;  // 0: the dialog has none
    int count;                            // the field of the parts to mark
    bool redLightHasNavigator;            // which stands over the dialog while the red light is on

    bool IsMove() const { return std::string_view(name) == "move"; }
    bool IsRuler() const { return std::string_view(name) == "ruler"; }
    // Move marking takes its drawings from the plan; every other mode marks the drawing that is open.
    CString Drawing() const { return Utf8ToWString(name) + L".kvd"; }
};

inline constexpr char kDemoRuler[] = "rulers/rule-150mm.zrl";

inline constexpr char kInportKeys[] = "InportMark=1 InportNo=0";
inline constexpr char kContinuous[] = "ContinuousMark=1";  // the ruler has no such setting
inline const DemoMode kDemoModes[] = {
    {"block", "BLOCKMARK", kInportKeys, kContinuous, CDlgBlockMark::kMark, CDlgBlockMark::kRedLight,
     CDlgBlockMark::kStop, CDlgBlockMark::kJogRight, CDlgBlockMark::kHome, CDlgBlockMark::kTotalCount, false},
    {"move", "MOVEMARK", "MONIINPORT=1 NCMBINPUTIONUM=0", "MARKCONT=1", CDlgMoveMark::kMark,
     CDlgMoveMark::kRedLight, CDlgMoveMark::kStop, CDlgMoveMark::kJogRight, CDlgMoveMark::kHome,
     CDlgMoveMark::kTotalCount, false},
    {"angle", "ROTANGLEMARK", kInportKeys, kContinuous, CDlgRotAngleMark::kMark, CDlgRotAngleMark::kRedLight,
     CDlgRotAngleMark::kStop, CDlgRotAngleMark::kJogRight, CDlgRotAngleMark::kHome,
     CDlgRotAngleMark::kTotalCount, false},
    {"extended", "ROTEXTMARK", kInportKeys, kContinuous, CDlgRotExtMark::kMark, CDlgRotExtMark::kRedLight,
     CDlgRotExtMark::kStop, CDlgRotExtMark::kJogRight, CDlgRotExtMark::kHome, CDlgRotExtMark::kTotalCount,
     false},
    {"ring", "ROT_RINGMARK", kInportKeys, kContinuous, CDlgRotRingMark::kMark, CDlgRotRingMark::kRedLight,
     CDlgRotRingMark::kStop, CDlgRotRingMark::kJogRight, CDlgRotRingMark::kHome, CDlgRotRingMark::kTotalCount,
     true},
    {"text", "ROT_TEXTMARK", kInportKeys, kContinuous, CDlgRotTextMark::kMark, CDlgRotTextMark::kRedLight,
     CDlgRotTextMark::kStop, CDlgRotTextMark::kJogRight, CDlgRotTextMark::kHome, CDlgRotTextMark::kTotalCount,
     false},
    {"projection", "PROJECTMARK", kInportKeys, kContinuous, CDlgProjectMark::kMark,
     CDlgProjectMark::kRedLight, 0, 0, 0, CDlgProjectMark::kTotalCount, false},
    {"ruler", "RULERMARK", kInportKeys, "TOTALCOUNT=1000", CDlgSupRuler::kMark, CDlgSupRuler::kRedLight,
     CDlgSupRuler::kStop, CDlgSupRuler::kJogRight, CDlgSupRuler::kHome, CDlgSupRuler::kTotalCount, false},
};

inline void PrintTo(const DemoMode& mode, std::ostream* out)
{
    *out << mode.name;
}

// Opens the mode's dialog on its drawing, or on another, with the ruler of the demo in the ruler's.
inline void OpenOnDemo(Operator& op, const DemoMode& mode, const CString& drawing = {})
{
    if (!mode.IsMove())
        op.Open(drawing.empty() ? mode.Drawing() : drawing);
    op.OpenMode(mode.name);
    if (mode.IsRuler()) {
        op.ChooseFile(Utf8ToWString(kDemoRuler));
        op.Click(CDlgSupRuler::kOpen);
    }
}
