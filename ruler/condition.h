#pragma once

#include "frame/settings_table.h"
#include "host/draw/fill_records.h"
#include "host/draw/fonts.h"

#include <variant>

enum TickType { TICK_LINE, TICK_VALUE, TICK_TEXT, TICK_VECTOR_FILE };

// One row of like ticks, evenly spaced. Positions are millimetres on a straight ruler and degrees on the
// others; a tick's points count from its position. Sizes are in millimetres, angles in degrees.
struct tagSupRulerTickCont {
    int TYPE = TICK_LINE;

    CString FONTNAME = L"Batang";
    float TEXTHEIGHT = 4, TEXTWIDTH = 2;
    int TICKHWLOCK = 1;  // the tick dialog keeps the width at half the height
    float TEXTSPACE = 0, TEXTANGLE = 0;
    int TEXTALIGN = CFonts::ALIGN_CENTER;

    int TICKPEN = 0;
    int TICKACCOUNT = 20;
    float TICKPOSSTART = 0, TICKPOSINC = 5;
    float TICKLINEWIDTH = 0;  // anything but 0 makes a rectangle of the line
    float TICKVALUESTART = 0, TICKVALUEINC = 10;
    int TICKVALUELENINT = 3, TICKVALUELENDEC = 0;  // digits before and after the point
    float TICKPNTSTARTX = 0, TICKPNTSTARTY = 0, TICKPNTENDX = 0, TICKPNTENDY = 5;
    CString TICKTEXT = L"text";
    float TICKVFILESCALEX = 1, TICKVFILESCALEY = 1, TICKVFILEANGLE = 0;
    CString TICKVFILENAME;
    int TICKZNZ = 1;  // whole numbers have no decimals
    int TICKPADZERO = 0;

    int ENABLEFILL = 0, ENABLEFILLOUTLINE = 0, ENABLEFILLOBJOVERALL = 1;
    int ENABLEFILLAROUND = 0;  // stored, but without effect
    int FILLMODEL = FILL_ONE_WAY;
    int FILLPEN = 0;
    float FILLLINESPACE = 0.1f, FILLMARGIN = 0, FILLANGLE = 0;

    float Position(int tick) const { return TICKPOSSTART + static_cast<float>(tick) * TICKPOSINC; }
    float Value(unsigned tick) const { return static_cast<float>(tick) * TICKVALUEINC + TICKVALUESTART; }

    SettingsTable TemplateKeys();       // of the condition that the next new one starts from
    SettingsTable FileKeys(int index);  // of that condition in a ruler file
};

struct ConditionField {
    template <class Type>
    using Member = Type tagSupRulerTickCont::*;

    const wchar_t* fileKey;
    const wchar_t* templateKey;
    std::variant<Member<int>, Member<float>, Member<CString>> member;
};

// All fields, in the order in which they are stored.
std::span<const ConditionField> ConditionFields();

// What a value tick reads.
CString FormatValue(const tagSupRulerTickCont& cond, unsigned tick);
