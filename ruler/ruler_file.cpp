/*
 * Reads and writes a ruler as keys of one section. Head's table ties each leading key to a
 * variable and its default, and serves loading, saving and recognising alike; the rows follow,
 * each with keys made from its index. CONDNUM tells how many rows to read.
 */
#include "ruler/ruler_file.h"

#include <algorithm>

namespace {

constexpr wchar_t kSection[] = L"CONDS";

// What the file's first keys hold beside the ruler's own members.
struct Head {
    int conditionCount = 0;
    int arrayEnabled = 0;
    int GRADNUM = 360;  // these two belong to the format, but mean nothing
    float GRADUNIT = 1;

    // The table refers to members of this Head and of the ruler, so both must outlive it; loading
    // through it fills them.
    SettingsTable Keys(Ruler& ruler)
    {
        return {
            {L"RULERTYPE", ruler.RULERTYPE, RULER_STRAIGHT},
            {L"CYLINDER_AXIS", ruler.CYLINDER_AXIS, ALONG_X},
            {L"GRADNUM", GRADNUM, GRADNUM},
            {L"GRADUNIT", GRADUNIT, GRADUNIT},
            {L"CONDNUM", conditionCount, 0},
            {L"ARRENABLE", arrayEnabled, 0},
            {L"ARRCOUNT", ruler.array.nCountY, 1},
            {L"ARRDIST", ruler.array.fDistenceY, 10},
            {L"ARRMODE", ruler.array.iDirectionBase, 0},
        };
    }
};

// Returns the number of conditions that follow.
int ReadHead(CIniFile& file, Ruler& ruler)
{
    Head head;
    LoadSettings(file, kSection, head.Keys(ruler));
    ruler.array.bEnabled = head.arrayEnabled != 0;
    return head.conditionCount;
}

}  // namespace

// Takes its own copy of the ruler, since Keys needs one that may be changed.
bool WriteRuler(CIniFile& file, Ruler ruler)
{
    Head head{static_cast<int>(ruler.conditions.size()), ruler.array.bEnabled};
    return file.Commit([&] {
        WriteSettings(file, kSection, head.Keys(ruler));
        for (int i = 0; i < head.conditionCount; ++i)
            WriteSettings(file, kSection, ruler.conditions[i].FileKeys(i));
    });
}

bool HoldsRuler(CIniFile& file)
{
    Head head;
    Ruler ruler;
    // One leading key with a value is enough.
    return std::ranges::any_of(head.Keys(ruler), [&](const Setting& setting) {
        return !file.GetString(kSection, setting.key, {}).empty();
    });
}

int StoredConditionCount(CIniFile& file)
{
    Ruler ruler;
    return ReadHead(file, ruler);
}

Ruler ReadRuler(CIniFile& file)
{
    Ruler ruler;
    const int count = ReadHead(file, ruler);
    // A count of 0 or less reads no rows.
    for (int i = 0; i < count; ++i)
        LoadSettings(file, kSection, ruler.conditions.emplace_back().FileKeys(i));
    return ruler;
}
