/*
 * Tests values, axes and axis objects ahead of a move and reports what fails. Every refusal ends
 * in RefuseWithText, which shows a box at once or, while a HeldRefusals lives on the thread, files
 * it there for later. Checks are chained so that the first failure ends them, and one call gives
 * at most one box.
 */
#include "frame/checks.h"

#include "common/numbers.h"
#include "frame/homing.h"
#include "host/base/lang.h"
#include "host/draw/action_shapes.h"
#include "platform/prompts.h"

#include <algorithm>

namespace {

// The holder alive on this thread. There is room for one at a time, since its end sets this back
// to null.
thread_local HeldRefusals* g_held = nullptr;

bool RefuseValue(const CString& key, const FormatArg& name)
{
    return RefuseWithText(Format(Tr(key), name), kTip);
}

}  // namespace

bool Refuse(const CString& key, const CString& caption)
{
    return RefuseWithText(Tr(key), caption);
}

bool RefuseWithText(const CString& text, const CString& caption)
{
    if (g_held)
        g_held->m_boxes.emplace_back(text, caption);
    else
        MessageBoxW(text, caption);
    return false;
}

HeldRefusals::HeldRefusals()
{
    g_held = this;
}

HeldRefusals::~HeldRefusals()
{
    // Cleared before the boxes are shown: a refusal raised meanwhile on this thread would
    // otherwise be added to the list being walked.
    g_held = nullptr;
    for (const auto& [text, caption] : m_boxes)
        MessageBoxW(text, caption);
}

bool RequireFinite(double value, const CString& nameKey)
{
    return std::isfinite(value) || RefuseValue(L"IDS_VALUE_NOT_FINITE", Tr(nameKey));
}

bool RequirePositive(double value, const CString& nameKey)
{
    return IsPositiveFinite(value) || RefuseValue(L"IDS_VALUE_NOT_POSITIVE", Tr(nameKey));
}

bool IsCardCount(double pulses)
{
    return pulses >= -kMostPulses - 1 && pulses <= kMostPulses;  // false for a NaN as well
}

bool RequireCardCount(double pulses)
{
    return IsCardCount(pulses) || Refuse(L"IDS_MOVE_NOT_FINITE", kTip);
}

bool RequireCardCount(double pulses, const CString& nameKey)
{
    return IsCardCount(pulses) || RefuseValue(L"IDS_VALUE_MOVE_TOO_LARGE", Tr(nameKey));
}

double LongestWayAcross(const Shapes& shapes)
{
    // Starting from 0 takes in the origin: shapes from 10 to 30 give 30, not 20. X and Y share one
    // range, so the result is an upper bound: X from 0 to 50 with Y from -20 to 10 gives 70.
    double lowest = 0, highest = 0;
    for (const CBaseShape* shape : shapes) {
        RectF rect;
        shape->GetRectangle(rect);
        lowest = std::min({lowest, double(rect.X), double(rect.Y) - rect.Height});
        highest = std::max({highest, double(rect.X) + rect.Width, double(rect.Y)});
    }
    return highest - lowest;
}

bool RequireDirection(int axisDir)
{
    return axisDir == ALONG_X || axisDir == ALONG_Y || Refuse(L"IDS_DIRECTION_NOT_CHOSEN", kTip);
}

bool RequireAxis(const tagQrdPar& card, int axis, AxisUse use)
{
    if (!IsAxisRow(axis))
        return Refuse(L"IDS_AXIS_NOT_CHOSEN", kTip);

    const tagAxisRow& row = card.axes[axis];
    if (row.EAX_PPR == 0)
        return RefuseValue(L"IDS_AXIS_NO_PULSES", axis + 1);
    if (use == AxisUse::Linear && !IsPositiveFinite(row.EAX_LPR))
        return RefuseValue(L"IDS_AXIS_NO_DISTANCE", axis + 1);
    // A homing count that is not finite would fail the last check as well, but under the text for
    // one that is too long.
    for (float value : {row.EAX_GAPCOMPENSATE, row.EAX_DISLOCCOMPENSATE, HomingPulses(row)})
        if (!std::isfinite(value))
            return RefuseValue(L"IDS_AXIS_NOT_FINITE", axis + 1);
    // The reserve counts: 1,600,000,000 pulses would fit the card, but times 1.4 they are
    // 2,240,000,000 and are refused.
    return IsCardCount(HomingPulsesWithReserve(row)) || RefuseValue(L"IDS_AXIS_HOMING_TOO_LONG", axis + 1);
}

bool RequireAxisObject(const tagQrdPar& card, const CBaseShape& shape)
{
    const auto* axisObject = dynamic_cast<const CExeAxi*>(&shape);
    if (!axisObject)
        return true;
    const CCfgAxit object = axisObject->GetCfgAxi();
    // RequireAxis goes first, so ObjectPulses sees only a row with pulses and, for a move in
    // millimetres, a positive distance. It has also checked the homing count, which leaves only
    // the zero type to check for a homing.
    return !IsAxisRow(object.nAxis) ||
           (RequireAxis(card, object.nAxis, AxisUseOf(object)) &&
            (object.bHoming ? RequireHoming(card, object.nAxis)
                            : RequireCardCount(ObjectPulses(object, card.axes[object.nAxis]))));
}

AxisUse AxisUseOf(const CCfgAxit& object)
{
    return !object.bHoming && object.nUnit == CCfgAxit::UNIT_MM ? AxisUse::Linear : AxisUse::Turning;
}

bool RequireHoming(const tagQrdPar& card, int axis)
{
    return !IsAxisRow(axis) || card.axes[axis].EAX_ZEROTYPE != ZERO_TURN_BACK ||
           RefuseValue(L"IDS_AXIS_HAS_NO_HOMING", axis + 1);
}

bool RequireWithinTravel(AxisDirection axis, double position, double lowest, double highest)
{
    // A NaN fails this comparison and the next one too, so it is reported as above the highest
    // position.
    if (position >= lowest && position <= highest)
        return true;
    if (position < lowest)
        return Refuse(axis == ALONG_X ? L"IDS_XCOORD_ATMIN" : L"IDS_YCOORD_ATMIN", kError);
    return Refuse(axis == ALONG_X ? L"IDS_XCOORD_ATMAX" : L"IDS_YCOORD_ATMAX", kError);
}
