/*
 * Checks the figures of a ruler before it is made. Small helpers test one value or group and
 * complain by its name key; the public functions join them with &&, so checking ends at the first
 * refusal and later tests can rely on earlier ones.
 */
#include "ruler/checks.h"

#include "frame/checks.h"
#include "host/base/lang.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "ruler/generator.h"

#include <algorithm>

namespace {

constexpr int kMostConditions = 1000;
constexpr int kMostDigits = 20;
constexpr float kFinestFill = 0.0001f;  // mm

// Both limits are allowed. A NaN fails both comparisons and is refused too.
bool RequireBetween(double value, double lowest, double highest, const CString& nameKey)
{
    if (value >= lowest && value <= highest)
        return true;
    MessageBoxW(Format(Tr(L"IDS_RULER_OUT_OF_RANGE"), Tr(nameKey), lowest, highest), kTip);
    return false;
}

// A negative count is as good as none.
bool RequireCount(double count, int most, const CString& nameKey)
{
    // With most at 1000, -5 and 1000 pass and 1001 is refused.
    return count < 0 || RequireBetween(count, 0, most, nameKey);
}

bool RequireFiniteFields(const tagSupRulerTickCont& cond)
{
    return std::ranges::all_of(ConditionFields(), [&](const ConditionField& field) {
        // Null for a field that is not a float, which then passes untested.
        const auto* real = std::get_if<ConditionField::Member<float>>(&field.member);
        return !real || RequireFinite(cond.**real, field.fileKey);
    });
}

bool RequireValues(const tagSupRulerTickCont& cond)
{
    // Tests the value of the last tick: tick 9 for 10 ticks, and tick 0 when the count is zero or
    // negative.
    return RequireBetween(cond.TICKVALUELENINT, 0, kMostDigits, L"IDC_TICK_DOT_BEFORE") &&
           RequireBetween(cond.TICKVALUELENDEC, 0, kMostDigits, L"IDC_TICK_DOT_AFTER") &&
           RequireFinite(cond.Value(std::max(cond.TICKACCOUNT, 1) - 1), L"IDC_TICK_DEGREE_INC");
}

bool RequireArray(const ARRAY_PAR_RECT& array)
{
    // The distance must be in range even when the array is off; the count matters only when it is
    // on.
    return RequireBetween(array.fDistenceY, -kFarthestTick, kFarthestTick, L"IDC_STATIC_INC") &&
           (!array.bEnabled || RequireCount(array.nCountY, kMostCopies, L"IDC_STATIC_NUM"));
}

}  // namespace

bool RequireConditionCount(long long count)
{
    return RequireCount(static_cast<double>(count), kMostConditions, L"IDC_SUPRULER_TERM");
}

// What is tested depends on the type: a height for values and texts, digits for values alone. Fill
// spacing counts only when filling is on, and its lower limit keeps out zero.
bool RequireCondition(const tagSupRulerTickCont& cond)
{
    const bool hasText = cond.TYPE == TICK_VALUE || cond.TYPE == TICK_TEXT;
    return RequireFiniteFields(cond) && RequireCount(cond.TICKACCOUNT, kMostTicks, L"IDC_TICK_DEGREE_NUM") &&
           (!hasText || RequirePositive(cond.TEXTHEIGHT, L"IDC_TICK_HEIGHT")) &&
           (cond.TYPE != TICK_VALUE || RequireValues(cond)) &&
           (!cond.ENABLEFILL ||
            RequireBetween(cond.FILLLINESPACE, kFinestFill, kFarthest, L"IDC_TICK_LINE_DISTANCE"));
}

bool RequireRingDiameter(const Ruler& ruler)
{
    return RequireBetween(ruler.DIAMETER, kThinnestRing, kWidestRing, L"IDC_PARAM_DIAMETER");
}

bool RefuseUnloadedFile(const tagSupRulerTickCont& cond, size_t index)
{
    // Looks for the file now, to tell a missing one from one that is there but did not load.
    const bool missing = !FileExists(cond.TICKVFILENAME);
    const CString key = missing ? L"IDS_RULER_VECTOR_MISSING" : L"IDS_RULER_VECTOR_UNREADABLE";
    // Conditions are numbered from 1 for the user, so index 0 is reported as 1.
    return RefuseWithText(Format(Tr(key), static_cast<int>(index) + 1, cond.TICKVFILENAME), kTip);
}

// A disk's diameter need only be finite here; its range is left to RequireRingDiameter.
bool RequireRuler(const Ruler& ruler)
{
    return RequireConditionCount(std::ssize(ruler.conditions)) && RequireArray(ruler.array) &&
           (ruler.RULERTYPE != RULER_DISK || RequireFinite(ruler.DIAMETER, L"IDC_PARAM_DIAMETER")) &&
           std::ranges::all_of(ruler.conditions, RequireCondition);
}
