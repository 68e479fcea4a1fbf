#pragma once

#include "common/geometry.h"
#include "platform/clock.h"

#include <array>

// The records that pass between dialogs, markers and the host, in the host's field order.
// Fields named "host..." mean something to the host alone.

enum MarkMode {
    MODE_PLAIN = 20,
    MODE_ROT_ANGLE = 101,
    MODE_RING = 106,
    MODE_ROT_EXT = 125,
    MODE_ROT_TEXT = 131,
    MODE_BLOCK = 151,
    MODE_MOVE = 155,
    MODE_RULER_STRAIGHT = 201,
    MODE_RULER_DISK = 202,
    MODE_RULER_RING = 203,
    MODE_PROJECT = 210,
};

enum AxisDirection { ALONG_X = 0, ALONG_Y = 1 };

// The head of every mode's control record.
struct tagMarkCtlData {
    struct HostEntry {
        CString name;
        std::array<std::uint8_t, 16> data{};
        std::uint16_t value = 0;
    };

    int nModeId = MODE_PLAIN;
    bool bMultiDevice = false;
    int nRepeat = 1;  // passes
    int bContinuous = 0;
    int bSelectOnly = 0;
    int bInportMark = 0;
    int nInport = -1;
    int bRedLight = 0;
    int hostOption = 0;
    int hostInts[2] = {};
    int AxisDir = ALONG_X;  // the direction in which the drawing runs round the part
    int hostInt = 0;
    double hostDouble = -0.1;
    int nAngleCount = 0;
    std::vector<HostEntry> hostList;
    int hostNoAxisObjects = 0;  // non-zero: an axis-move object ends a rotary text run
};

enum MARKSTATE {
    MARK_INVALID = 0,
    MARK_PREPARING = 1,
    MARK_MARKING = 2,
    MARK_PAUSED = 3,
    MARK_FINISHED = 4,
    MARK_CANCELLED = 5,
    MARK_FAILED = 10,
};

inline bool HasEnded(int state)
{
    return state == MARK_INVALID || state == MARK_FINISHED || state == MARK_CANCELLED || state == MARK_FAILED;
}

struct tagDocMarkState {
    CString docId;
    int nState = MARK_PREPARING;
    DWORD dwStartTick = 0;
    DWORD dwEndTick = 0;
    int nCount = 0;
};

// The run on one device. The texts are held by value, so a polled copy outlives the marker.
struct tagMarkerState {
    bool hostFlag = true;
    CString hostText;
    int nState = MARK_PREPARING;
    DWORD dwStartTick = 0;
    DWORD dwEndTick = 0;
    int hostInt = 0;
    bool bHomed = false;
    int nShapesDone = 0;
    int nPassesDone = 0;
    int nBlockColumn = -1;
    int nBlockRow = -1;
    int nPlanItem = -1;
    float fAxisPos = 0;  // how far a rotary marker has turned
    std::array<std::uint8_t, 16> hostBytes{};
    CString strStatus;
    std::vector<tagDocMarkState> vecDocStates;
};

struct tagPenPar {
    int bEnabled = 1;
    CString strName = L"Default";
    std::wstring wstrName = strName;
    int nLoopCount = 1;
    int hostInt = 1000;
    float fSpeed = 1000;  // mm/s
    int nPower = 60;
    int nPowerEnableTime = 20;
    float fCurrent = 1;
    float fFrequency = 30;  // kHz
    float fDutyRatio = 25;  // on a laser of type 4, the length of a pulse in microseconds
    int nPulseWidth = 10;
    int nOpenDelay = 100;
    int nShutDelay = 100;
    int nEndDelay = 300;
    int nCornerDelay = 100;
    int nStepDelay = 100;
    float fStepLength = 0.02f;
    bool bVariableCornerDelay = false;
    int nVoltageOutput = 0;
    Color color{0, 0, 0, 0};  // all zero until the host's pen table gives it one
    int hostZeros[8] = {};
    int nJumpSpeed = 4000;  // mm/s
    struct HostTail {
        int a[4] = {500, 100, 100, 0};
        float b = 0.1f;
        int c[3] = {0, 10, 0};
        float d[2] = {1, 0.5f};
        int e[2] = {0, 1};
        float f[2] = {0.01f, 1};
        int g[5] = {1, 0, 100, 5000, 100};
    } hostTail;
};

struct tagPathData {
    int nPen = 0;
    int nRepeat = 1;
    PathSet lines;
};

// What one shape, or one character of a text, puts on the workpiece.
struct tagMarkDataPar {
    bool bRedLight = false;
    int bOutlineFirst = 1;
    int nCharIndex = 0;
    RectF rect;
    std::vector<tagPathData> outlines;
    int hostInt = 1;
    std::vector<tagPathData> fills;

    bool HasPaths() const { return !outlines.empty() || !fills.empty(); }
};
