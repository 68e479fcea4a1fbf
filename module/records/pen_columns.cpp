#include "host/panes/pen_columns.h"

#include <algorithm>

namespace {

constexpr int kUsualWidth = 80;

struct Column {
    PenParType type;
    const wchar_t* key;
    int width;
    int tagPenPar::*whole = nullptr;
    float tagPenPar::*real = nullptr;
};

constexpr Column kColumns[] = {
    {PEN_ID, L"IDS_PEN_ID", 40},
    {PEN_SWITCH, L"IDS_PEN_SWITCH", 40},
    {PEN_NAME, L"IDS_NAME", kUsualWidth},
    {PEN_LOOP_COUNT, L"IDC_STATIC_MACHINE_COUNT", 100, &tagPenPar::nLoopCount},
    {PEN_SPEED, L"IDC_STATIC_RUN_SPEED", 100, nullptr, &tagPenPar::fSpeed},
    {PEN_POWER, L"IDS_LASER_POWER", 60, &tagPenPar::nPower},
    {PEN_POWER_ENABLE_TIME, L"IDS_LASER_POWER_ENABLETIME", 40, &tagPenPar::nPowerEnableTime},
    {PEN_CURRENT, L"IDS_CURRENT", 40, nullptr, &tagPenPar::fCurrent},
    {PEN_FREQUENCY, L"IDC_STATIC_LASER_HZ", kUsualWidth, nullptr, &tagPenPar::fFrequency},
    {PEN_DUTY_RATIO, L"IDC_STATIC_ZKB", 100, nullptr, &tagPenPar::fDutyRatio},
    {PEN_OPEN_DELAY, L"IDC_STATIC_OPEN_DELAY", 100, &tagPenPar::nOpenDelay},
    {PEN_SHUT_DELAY, L"IDC_STATIC_SHUT_DELAY", 100, &tagPenPar::nShutDelay},
    {PEN_END_DELAY, L"IDC_STATIC_END_DELAY", 100, &tagPenPar::nEndDelay},
    {PEN_CORNER_DELAY, L"IDC_STATIC_CORNER_DELAY", 100, &tagPenPar::nCornerDelay},
    {PEN_STEP_LENGTH, L"IDS_STEP_MARK", 100, nullptr, &tagPenPar::fStepLength},
    {PEN_STEP_DELAY, L"IDC_STATIC_STEP_DELAY", 100, &tagPenPar::nStepDelay},
    {PEN_VARIABLE_CORNER_DELAY, L"IDS_LASER_CORNERDELAY_VARIABLE", 100},
    {PEN_PULSE_WIDTH, L"IDS_LASER_MOPA_PULSE_WIDTH", 100, &tagPenPar::nPulseWidth},
    {PEN_VOLTAGE_OUTPUT, L"IDS_LASER_ENABLE VOLTAGE OUTPUT", 100, &tagPenPar::nVoltageOutput},
};

const Column* FindColumn(PenParType type)
{
    const Column* found = std::ranges::find(kColumns, type, &Column::type);
    return found == std::end(kColumns) ? nullptr : found;
}

}  // namespace

PenParType PenParsInfo::GetType() const
{
    return m_type;
}

void PenParsInfo::SetType(const PenParType& type)
{
    m_type = type;
}

CString PenParsInfo::GetDescription(CLang* lang) const
{
    return GetLabelName(m_type, lang);
}

int PenParsInfo::GetWidth() const
{
    const Column* column = FindColumn(m_type);
    return column ? column->width : kUsualWidth;
}

CString PenParsInfo::GetLabelName(const PenParType& type, CLang* lang)
{
    const Column* column = FindColumn(type);
    return column ? lang->GetString(column->key) : CString();
}

CString PenParsInfo::GetValue(const tagPenPar& pen, int penIndex) const
{
    switch (m_type) {
    case PEN_ID: return Format(L"%d", penIndex);
    case PEN_SWITCH: return Tr(pen.bEnabled == 1 ? L"IDS_SWITCH_ON" : L"IDS_SWITCH_OFF");
    case PEN_NAME: return pen.strName;
    case PEN_VARIABLE_CORNER_DELAY: return pen.bVariableCornerDelay ? L"是" : L"否";
    default: break;
    }
    const Column* column = FindColumn(m_type);
    if (!column)
        return {};
    return column->whole ? Format(L"%d", pen.*column->whole) : Format(L"%0.2f", pen.*column->real);
}
