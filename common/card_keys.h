/*
 * Keeps a single list of keys for a block, so that writer and reader cannot disagree on a key's
 * name, order or stored form. The list hands the visitor each key with its field and an empty tag;
 * the tag's type lets overloads choose the conversion at compile time. Sections, suffixes and the
 * conversions themselves are left to the visitor.
 */
#pragma once

#include "common/card_record.h"

#include <type_traits>

// The keys of a card record's blocks in stored order, for whoever writes or reads them. Each function calls
// visit(key, field, StoredAs<T>{}), where T is the form in the file: int, float or CString.

template <class T>
using StoredAs = std::type_identity<T>;

// Whatever is neither float nor CString is stored as an int, so the std::uint16_t AFTERMODE and
// the SharedValue EAX_MOTORMODE both get StoredAs<int>. A double field would lose its fraction
// here and needs KEY_AS.
template <class Field>
using UsualForm =
    std::conditional_t<std::is_same_v<Field, float> || std::is_same_v<Field, CString>, Field, int>;

// The member's name, letter for letter, is the key in the file, so renaming a field loses its
// value in files already written. The empty literal in front makes the stringized name wide.
#define KEY_AS(name, Form) visit(L"" #name, block.name, StoredAs<Form>{})
// decltype of a plain member access gives the declared type without the block's const, so a float
// in a const block still counts as float.
#define KEY(name) KEY_AS(name, UsualForm<decltype(block.name)>)

template <class Block, class Visit>
void ForEachPortKey(Block& block, Visit visit)
{
    KEY(AFTERMODE);
    KEY(AFTERPOSX);
    KEY(AFTERPOSY);
    KEY(CheckLasmState);
    KEY(LeakPro);
    KEY(usEnablePulse);
    KEY(STOPIOHIGH);
    KEY(STOPIOLOW);
    KEY(STOPIOOUTPORT);
    KEY(LASERPOWERPORT);
    KEY(REDLIGHTOUTPORT);
    KEY(REDLIGHTINPORT);
    KEY(MARKOUTPORT);
    KEY(STARTMARKPORT);
    KEY(STARTSIGNALPULSEMODE);
    KEY(HARDWARETRIGGERMODE);
    KEY(DOORINPORT);
    KEY(MKENDOUTPORT);
    KEY(MKENDOUTPORTLOWVAL);
    KEY(PULSEPERI);
    KEY(MKENDPROT2);
    KEY(PULSEPERI_STOP);
    KEY(MKENDPROTLOWVAL2);
    KEY(STOPMARKIOOUTPORTVAlID);
    KEY(PULSEPERI2);
    KEY(FILTERTIME);
    KEY(ROTINPORT);
    KEY(ROTOUTPORT);
    KEY(MarkLaserPowerPortLowValid);
    KEY(RedLightOutportLowValid);
    KEY(RedLightInportLowValid);
    KEY(DoorInportLowValid);
    KEY(MarkInPortLowValid);
    KEY(MarkOutPortLowValid);
    KEY(ROTOutPortLowValid);
    KEY(ROTInPortLowValid);
    KEY(SusINPORT);
    KEY(SusInportLowValid);
    KEY(LASERALARMOUTPORT);
    KEY(LaserStatus16PortLowValid);
    KEY(LaserStatus21PortLowValid);
    KEY(LaserStatus11PortLowValid);
    KEY(LaserStatus12PortLowValid);
    KEY(LaserAlarmOutPortLowValid);
    KEY(MARKSTARTDELA);
    KEY(MAXPOWERDELAY);
    KEY(MAXFREQDELAY);
    KEY(MARKFINISHDELAY);
    KEY(IPGSLEEPTIME);
    KEY(ARCTOL);
    KEY(SHOWSTARTDLG);
    KEY(ENEXEBATFILE);
    KEY(MARKSUSPEND);
    KEY(CONTINUEMARKMOVESHAPE);
    KEY(AUTORESETCOUNT);
    KEY(DISMARKWHENREACHTOTALCOUNT);
    KEY(PowerOffSaveFile);
    KEY(DisableContinueOptimizeMode);
    KEY(TOTALPARTNUM);
    KEY(MARKTOTALTIME);
    KEY(EnableAnalogCurrentFpk);
    KEY(AnalogCurrentFpkTime);
    KEY(STEPMARKMODE);
    KEY(EnableOffLineMark);
    KEY(CountOfOffline);
    KEY(BTNOPTIMIZE);
    KEY(STARTLENGTH);
    KEY(ENDLENGTH);
    KEY(INTERRUPTDEGREE);
    KEY(GAPLENGTH);
    // These five fields are ints kept in float form: plain KEY would pick int and change what the
    // file holds.
    KEY_AS(STARTINIT, float);
    KEY_AS(YN_DIO_ON, float);
    KEY_AS(YN_EXT_ON, float);
    KEY_AS(YN_QSW_ON, float);
    KEY_AS(YN_SHT_ON, float);
    KEY(STARTPOWER);
    KEY(ENDPOWER);
    KEY(POWERFOLLOWMODE);
    KEY(LASERSET);
    KEY(LASERSET_NPORT);
    KEY(LASERSET_NBAUDRATE);
    KEY(LASERSET_NDATABITS);
    KEY(LASERSET_NSTOPBITS);
    KEY(LASERSET_NPARITY);
    KEY(SWITCHTRIG);
    KEY(iPortTrig);
    KEY(FILESMARKTRIGGER);
    KEY(ADV_AUTOADJUSTMARKPATH);
    KEY(ADV_ADJUSTGROUPMARKPATH);
    KEY(bIsMutiWork);
    KEY(bIsMainWork);
    KEY(bIsDelayMod);
    KEY(WorkName);
    KEY(iServerPort);
    KEY(ServIPAdress);
    KEY(iShutterChangeDelay);
}

template <class Block, class Visit>
void ForEachFlyMarkKey(Block& block, Visit visit)
{
    KEY(ENABLEFLYMARK);
    KEY(FLYMARKRISINGEDGE);
    KEY(FLYCONTINUEMODE);
    KEY(FLYSPEED);
    KEY(FLYRIGHT2LEFT);
    KEY(FLY_STARTINPORT);
    KEY(FLYINITDISTANCE);
    KEY(FLYMARKDISTANCE);
    KEY(FLYENCODEINPORT);
    KEY(FLYPATHADJUST);
    KEY(SIMFLYMARK);
    KEY(SIMFLYSPEED);
    KEY(FLYKV);
    KEY(BSOFTAD);
    KEY(FLYSUPMARK);
    KEY(FLYSPLSIZE);
    KEY(OFFSETINTER);
    KEY(TRIGGERLATESTYLE);
    KEY(TRIGGERLATETIME);
}

template <class Block, class Visit>
void ForEachRedLightKey(Block& block, Visit visit)
{
    KEY(OUTLINETYPE);
    KEY(REDCONTMODE);
    KEY(RED_PORTCONT);
    KEY(REDLIGHTSPEED);
    KEY(REDLIGHTOFFSETX);
    KEY(REDLIGHTOFFSETY);
    KEY(REDLIGHTSCALEX);
    KEY(REDLIGHTSCALEY);
    KEY(LASERCONTAINSREDLIGHT);
}

// In the file, the index of the row follows each key.
template <class Block, class Visit>
void ForEachAxisKey(Block& block, Visit visit)
{
    // The visitor gets the bare key and must add the row's index itself, or both rows would share
    // one set of keys.
    KEY(EAX_ENABLE);
    KEY(EAX_ROTAXIS);
    KEY(EAX_REVROT);
    KEY_AS(EAX_PPR, float);
    KEY(EAX_LPR);
    KEY(EAX_MINCOORD);
    KEY(EAX_MAXCOORD);
    KEY(EAX_MINPPS);
    KEY(EAX_MAXPPS);
    KEY(EAX_ACCTIME);
    KEY(EAX_RUNPPS);
    KEY(EAX_ZEROTYPE);
    KEY(EAX_ZEROPPS);
    // The reverse of EAX_PPR: a float field stored as an int, so 2.5 is written as 2 and the
    // fraction is gone on reading.
    KEY_AS(EAX_TIMEOUT, int);
    KEY(EAX_BHREVROTATE);
    KEY(EAX_ACCUR2ZERO);
    KEY(EAX_PPDEC);
    KEY(EAX_STTPPS);
    KEY(EAX_MOTORMODE);
    KEY(EAX_ORIGNLEVEL);
    KEY(EAX_DISLOCCOMPENSATE);
    KEY(EAX_GAPCOMPENSATE);
    KEY(EAX_BUFFERTIME);
}

#undef KEY
#undef KEY_AS
