#pragma once

#include "common/mark_records.h"
#include "host/base/lang.h"

// 16 to 23 have no label and no value.
enum PenParType : int {
    PEN_ID,
    PEN_SWITCH,
    PEN_NAME,
    PEN_LOOP_COUNT,
    PEN_SPEED,
    PEN_POWER,
    PEN_POWER_ENABLE_TIME,
    PEN_CURRENT,
    PEN_FREQUENCY,
    PEN_DUTY_RATIO,
    PEN_OPEN_DELAY,
    PEN_SHUT_DELAY,
    PEN_END_DELAY,
    PEN_CORNER_DELAY,
    PEN_STEP_LENGTH,
    PEN_STEP_DELAY,
    PEN_VARIABLE_CORNER_DELAY = 24,
    PEN_PULSE_WIDTH,
    PEN_VOLTAGE_OUTPUT,
};

// One column of the host's pen table. Its members are carried by the module.
class PenParsInfo {
public:
    PenParType GetType() const;
    void SetType(const PenParType& type);
    int GetWidth() const;  // pixels; it follows the type

    static CString GetLabelName(const PenParType& type, CLang* lang);
    CString GetDescription(CLang* lang) const;
    CString GetValue(const tagPenPar& pen, int penIndex) const;

private:
    PenParType m_type = PEN_ID;
};
