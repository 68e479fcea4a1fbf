/*
 * Stores movement plans in one INI section and matches their positions to a run's documents. A
 * plan's place in the semicolon-separated name list is its number, which builds the keys of its
 * count and of its positions. Reading and writing share these key builders and a five-field line,
 * so a change to the format must be made on both sides.
 */
#include "xytable/move/plan.h"

#include "common/text.h"
#include "platform/files.h"

#include <algorithm>

namespace {

constexpr wchar_t kNamesKey[] = L"PLANS";
constexpr wchar_t kSeparator[] = L";";
constexpr wchar_t kNoFile[] = L"null";
constexpr size_t kLongestUncutPath = 8;
constexpr int kLongestGap = 1000;  // this many unreadable positions in a row: the count itself is damaged

CString CountKey(int plan)
{
    return Format(L"ITEMNUM%d", plan);
}

CString ItemKey(int plan, int item)
{
    return Format(L"ITEM%d_%d", plan, item);
}

std::vector<CString> Split(const CString& text)
{
    std::vector<CString> pieces;
    SplitString(text, pieces, kSeparator);
    return pieces;
}

// Coordinates are rounded to hundredths, so a plan read back can compare unequal to the one in
// memory.
CString FormatItem(const tagMovePlanItem& item)
{
    return Format(L"%.02f;%.02f;%d;%d;%s", item.fX, item.fY, item.nMark, item.nTimes,
                  item.strFile.empty() ? kNoFile : item.strFile.c_str());
}

// "10.00;-5.50;1;2;null" gives five pieces. A semicolon inside the path would make six, and the
// position would be dropped.
std::optional<tagMovePlanItem> ParseItem(const CString& text)
{
    const std::vector<CString> pieces = Split(text);
    if (pieces.size() != 5)
        return std::nullopt;
    return tagMovePlanItem{static_cast<float>(_wtof(pieces[0])), static_cast<float>(_wtof(pieces[1])),
                           _wtoi(pieces[2]), _wtoi(pieces[3]), pieces[4] == kNoFile ? CString() : pieces[4]};
}

std::vector<tagMovePlanItem> ReadItems(CIniFile& file, int plan)
{
    std::vector<tagMovePlanItem> items;
    const int count = file.GetInt(kMoveSection, CountKey(plan), 0);
    // The gap restarts at each position read: after item 4, items 5 to 1004 are tried, and if all
    // are unreadable the loop ends.
    for (int i = 0, lastRead = -1; i < count && i - lastRead <= kLongestGap; ++i) {
        if (const auto item = ParseItem(file.GetString(kMoveSection, ItemKey(plan, i), {}))) {
            items.push_back(*item);
            lastRead = i;
        }
    }
    return items;
}

}  // namespace

CString DocIdOf(const CString& path)
{
    std::error_code ignored;
    return FromNativePath(std::filesystem::absolute(ToNativePath(path), ignored).lexically_normal());
}

const tagDocShape* DrawingOf(const tagMovePlanItem& item, const std::vector<tagDocShape>& docs)
{
    // Compared without case, since DocIdOf leaves the case as typed. The result points into docs
    // and lasts only as long as its elements stay in place.
    const CString id = DocIdOf(item.strFile);
    const auto doc =
        std::ranges::find_if(docs, [&](const tagDocShape& each) { return each.docId.EqualsNoCase(id); });
    return doc == docs.end() ? nullptr : &*doc;
}

CString ShortFileName(const CString& path)
{
    if (path.size() <= kLongestUncutPath)
        return path;
    // Without a separator npos + 1 wraps to 0, which keeps the whole text.
    const CString name = path.substr(path.find_last_of(kPathSeparators) + 1);
    return name.substr(0, name.rfind(L'.'));
}

bool IsStorable(const CString& text)
{
    return text.find(kSeparator) == text.npos;
}

std::vector<tagMovePlan> ReadPlans(CIniFile& file)
{
    std::vector<tagMovePlan> plans;
    // The size before the push is the new plan's number, 0 for the first name.
    for (const CString& name : Split(file.GetString(kMoveSection, kNamesKey, {})))
        plans.push_back({name, ReadItems(file, static_cast<int>(plans.size()))});
    return plans;
}

void WritePlans(CIniFile& file, const std::vector<tagMovePlan>& plans)
{
    CString names;
    for (int p = 0; p < std::ssize(plans); ++p) {
        const auto& [name, items] = plans[p];
        names += p == 0 ? name : CString(kSeparator + name);
        file.WriteInt(kMoveSection, CountKey(p), static_cast<int>(items.size()));
        for (int i = 0; i < std::ssize(items); ++i)
            file.WriteString(kMoveSection, ItemKey(p, i), FormatItem(items[i]));
    }
    file.WriteString(kMoveSection, kNamesKey, names);
}

// Removes only as many positions as the given plan holds, so pass it as it was stored. The name
// list is left alone, and later plans keep their numbers.
void DeletePlanKeys(CIniFile& file, int index, const tagMovePlan& plan)
{
    file.DeleteKey(kMoveSection, CountKey(index));
    for (int i = 0; i < std::ssize(plan.vecItems); ++i)
        file.DeleteKey(kMoveSection, ItemKey(index, i));
}
