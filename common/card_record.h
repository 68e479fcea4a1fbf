#pragma once

#include "common/shared_value.h"
#include "platform/wide_string.h"

#include <array>
#include <cstdint>
#include <numbers>

// The host's record of one marking card, in the host's field order. Fields in capitals are named after the
// keys that store them; those named "host..." mean something to the host alone.

constexpr int kAxisCount = 2;
constexpr int kPortCount = 8;
constexpr int kPulsedRedLightLaser = 4;  // the laser type whose own beam, turned down, is the red light
constexpr int kScannerCenter = 32768, kScannerSpan = 65535;  // the field, in the card's own units

enum RedLightOutline { OUTLINE_FRAME = 3, OUTLINE_PATHS = 4 };
enum ZeroType { ZERO_HOME = 0, ZERO_HOME_BEFORE_RUN = 1, ZERO_TURN_BACK = 2 };

inline bool IsAxisRow(int axis)
{
    return axis >= 0 && axis < kAxisCount;
}

inline bool IsPort(int port)
{
    return port >= 0 && port < kPortCount;
}

struct tagQrdSubItem {
    int hostInts[5] = {3};
    double hostDoubles[18] = {50, 50, 50, 50, 0, 0, 1, 1, 1, 1, 1, 1};
    double hostAngle = std::numbers::pi / 2;
    std::uint8_t hostBytes[224] = {};
    int hostTail[19] = {21};
};

struct tagQrdSubPar {
    int hostHead[2] = {2, 0};
    double dFieldSize = 100;  // mm
    double hostDoubles[3] = {80, 35, 4};
    int hostInts[4] = {0, 0, 0, 3};
    double hostDouble = 0;
    double dFieldOffsetX = 0, dFieldOffsetY = 0;  // mm; the card adds them to all that it marks
    double hostZeros[2] = {};
    std::array<double, 8> hostScales = {1, 1, 1, 1, 1, 1, 100, 100};
    bool hostFlag = false;
    std::wstring hostText;
    std::array<double, 8> hostScalesCopy = hostScales;
    int hostTail[20] = {0, 21};
    tagQrdSubItem hostItems[7];
};

struct tagQrdPorts {
    int SHOWSTARTDLG = 0, ENEXEBATFILE = 0, AUTORESETCOUNT = 0, DISMARKWHENREACHTOTALCOUNT = 0;
    int PowerOffSaveFile = 0, DisableContinueOptimizeMode = 0, TOTALPARTNUM = 0;
    int MARKTOTALTIME = 0, FILESMARKTRIGGER = 0;
    std::uint16_t AFTERMODE = 0;
    float AFTERPOSX = 0, AFTERPOSY = 0;
    std::uint16_t CheckLasmState = 0, usEnablePulse = 0;
    int LeakPro = 0, MARKSTARTDELA = 0, MAXPOWERDELAY = 0, MAXFREQDELAY = 0, MARKFINISHDELAY = 0;
    int IPGSLEEPTIME = 0;
    float ARCTOL = 0;
    int EnableAnalogCurrentFpk = 0, AnalogCurrentFpkTime = 0, STEPMARKMODE = 0;
    int EnableOffLineMark = 0, CountOfOffline = 0, BTNOPTIMIZE = 0;
    float STARTLENGTH = 0, ENDLENGTH = 0;
    int INTERRUPTDEGREE = 0;
    float GAPLENGTH = 0, STARTPOWER = 0, ENDPOWER = 0;
    int POWERFOLLOWMODE = 0, SWITCHTRIG = 0, iPortTrig = 0, ADV_AUTOADJUSTMARKPATH = 0;
    int ADV_ADJUSTGROUPMARKPATH = 0, MARKSUSPEND = 0, CONTINUEMARKMOVESHAPE = 0, LASERSET = 0;
    int STARTINIT = 0, YN_EXT_ON = 0, YN_SHT_ON = 0, YN_DIO_ON = 0, YN_QSW_ON = 0;
    int LASERSET_NPORT = 0, LASERSET_NBAUDRATE = 0, LASERSET_NDATABITS = 0;
    int LASERSET_NSTOPBITS = 0, LASERSET_NPARITY = 0, bIsMutiWork = 0, bIsMainWork = 0;
    int bIsDelayMod = 0;
    CString WorkName;
    int iServerPort = 0;
    CString ServIPAdress;
    int iShutterChangeDelay = 0;
    std::uint8_t STOPIOHIGH = 0, STOPIOLOW = 0;
    int STOPIOOUTPORT = 0, STOPMARKIOOUTPORTVAlID = 0, LASERPOWERPORT = 0, REDLIGHTOUTPORT = 0;
    int REDLIGHTINPORT = 0, MARKOUTPORT = 0, STARTMARKPORT = 0, STARTSIGNALPULSEMODE = 0;
    int HARDWARETRIGGERMODE = 0, DOORINPORT = 0, ROTOUTPORT = 0, ROTINPORT = 0, MKENDOUTPORT = 0;
    int MKENDOUTPORTLOWVAL = 0, PULSEPERI = 0, PULSEPERI_STOP = 0, MKENDPROT2 = 0;
    int MKENDPROTLOWVAL2 = 0, PULSEPERI2 = 0, FILTERTIME = 0, MarkLaserPowerPortLowValid = 0;
    int RedLightOutportLowValid = 0, RedLightInportLowValid = 0, DoorInportLowValid = 0;
    int MarkOutPortLowValid = 0, MarkInPortLowValid = 0, ROTOutPortLowValid = 0;
    int ROTInPortLowValid = 0, SusINPORT = 0, SusInportLowValid = 0, LASERALARMOUTPORT = 0;
    int LaserStatus16PortLowValid = 0, LaserStatus21PortLowValid = 0;
    int LaserStatus11PortLowValid = 0, LaserStatus12PortLowValid = 0;
    int LaserAlarmOutPortLowValid = 0;
    int hostInts[2] = {};
};

struct tagQrdFlyMark {
    int ENABLEFLYMARK = 0, FLYMARKRISINGEDGE = 0, FLYCONTINUEMODE = 0;
    float FLYSPEED = 0;
    int FLYRIGHT2LEFT = 0;
    std::uint16_t FLY_STARTINPORT = 0;
    float FLYINITDISTANCE = 0, FLYMARKDISTANCE = 0;
    int SIMFLYMARK = 0;
    float SIMFLYSPEED = 0, FLYKV = 0;
    int BSOFTAD = 0, FLYSUPMARK = 0;
    float FLYSPLSIZE = 0, OFFSETINTER = 0;
    int FLYENCODEINPORT = 0, hostInt = 0;
    float TRIGGERLATETIME = 0;
    int TRIGGERLATESTYLE = 1, FLYPATHADJUST = 0;
};

struct tagQrdRedLight {
    int OUTLINETYPE = 0, REDCONTMODE = 0, RED_PORTCONT = 0;
    float REDLIGHTSPEED = 0, REDLIGHTOFFSETX = 0, REDLIGHTOFFSETY = 0, REDLIGHTSCALEX = 0;
    float REDLIGHTSCALEY = 0;
    std::uint8_t LASERCONTAINSREDLIGHT = 0;
};

struct tagAxisRow {
    std::uint16_t EAX_ENABLE = 0;  // the rotary modes read it as "in reversed order"
    std::uint16_t EAX_ROTAXIS = 0;
    std::uint16_t EAX_REVROT = 0;
    std::uint16_t EAX_PPR = 0;                 // pulses a revolution
    float EAX_LPR = 0;                         // mm a revolution
    float EAX_MINCOORD = 0, EAX_MAXCOORD = 0;  // travel, mm
    float EAX_MINPPS = 0, EAX_MAXPPS = 0, EAX_RUNPPS = 0, EAX_STTPPS = 0, EAX_ACCTIME = 0;
    std::uint16_t EAX_ZEROTYPE = ZERO_HOME;
    std::uint16_t EAX_BHREVROTATE = 0;       // homes the other way
    float EAX_ZEROPPS = 0, EAX_TIMEOUT = 0;  // their product is how far a homing move may go, in pulses
    std::uint16_t EAX_ACCUR2ZERO = 0;
    float EAX_PPDEC = 0;
    SharedValue<std::uint16_t> EAX_MOTORMODE;  // a move made while this is 1 homes the axis
    std::uint16_t EAX_ORIGNLEVEL = 0;
    float EAX_BUFFERTIME = 0;
    float EAX_DISLOCCOMPENSATE = 0;  // sideways drift a step, mm
    float EAX_GAPCOMPENSATE = 0;     // added to every step
};

struct tagQrdPar {
    CString strName;  // also the section that stores it
    std::uint16_t usLaserType = 0;
    std::uint16_t usRedLightPulse = 0;  // which end of the duty range a pulsed red light uses
    double hostDouble = 2;
    CString hostText;
    tagQrdSubPar lens;
    tagQrdPorts ports;
    wchar_t STOPIOMSG[16][100] = {};  // read them with StopText: a full one has no terminator
    tagQrdFlyMark fly;
    tagQrdRedLight redLight;
    std::array<tagAxisRow, kAxisCount> axes;

    CString StopText(int input) const;
};

class CIniFile;

// Write the blocks from `ports` on into the section of the record's name.
void SaveQrdBlock(CIniFile& file, const tagQrdPar& record);
void SaveFlyMarkKeys(CIniFile& file, const CString& section, const tagQrdFlyMark& fly);
void SaveRedLightKeys(CIniFile& file, const CString& section, const tagQrdRedLight& redLight);
void SaveExtAxisKeys(CIniFile& file, const CString& section, const tagAxisRow& axis, int index);
