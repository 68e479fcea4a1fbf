/*
 * Turns cut lines into strip widths, lays evenly spaced lines, and keeps both sets of a document's
 * lines in its ini section as a count and numbered points. Strips along X run from the left and
 * the others from the top, where Y is largest. A set above kMostStrips is refused as a whole, not
 * shortened, both when it is made and when it is read.
 */
#include "rotary/extended/cut_lines.h"

#include "rotary/extended/strips.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const wchar_t* kSetNames[] = {L"X", L"Y"};

CString CountKey(size_t set)
{
    return Format(L"%sCutLineCount", kSetNames[set]);
}

CString PointKey(size_t set, const wchar_t* coordinate, int line)
{
    return Format(L"%sCutLine_%s%d", kSetNames[set], coordinate, line);
}

}  // namespace

std::vector<float> StripWidths(const RectF& extent, const CutLines& lines, int axisDir)
{
    const bool alongX = axisDir == ALONG_X;
    const float low = alongX ? extent.X : Bottom(extent), high = alongX ? Right(extent) : extent.Y;
    std::vector<float> cuts;
    // Lines on or beyond an edge are passed over, as they cut nothing off. For an extent from 0 to
    // 30, lines at 10, 20 and 40 give three strips of 10.
    for (tagPOINTF line : lines[CutLineSet(axisDir)])
        if (const float place = PlaceAlong(line, axisDir); place > low && place < high)
            cuts.push_back(place);
    if (cuts.empty())
        return {};

    cuts.insert(cuts.end(), {low, high});
    std::ranges::sort(cuts);
    std::vector<float> widths;
    // Two lines at the same place would make a strip of no width, so equal neighbours are skipped.
    for (size_t i = 1; i < cuts.size(); ++i)
        if (cuts[i] != cuts[i - 1])
            widths.push_back(cuts[i] - cuts[i - 1]);
    // The widths were gathered upwards from the bottom, but strips along Y start at the top.
    if (!alongX)
        std::ranges::reverse(widths);
    return widths;
}

std::optional<std::vector<tagPOINTF>> EvenCutLines(const RectF& extent, int axisDir, float step)
{
    const float size = SizeAlong(extent, axisDir);
    // A remainder makes a strip of its own: size 25 and step 10 give 3 strips, hence two lines. A
    // step of 0 or less gives no strips and an empty list, which is not a refusal. The count stays
    // a float, so a tiny step is caught below without overflowing an int.
    const float strips = step > 0 ? std::trunc(size / step) + (std::fmod(size, step) != 0 ? 1.0f : 0.0f) : 0;
    if (strips > kMostStrips)
        return std::nullopt;

    std::vector<tagPOINTF> lines;
    for (float i = 1; i < strips; ++i)
        lines.push_back(axisDir == ALONG_X ? tagPOINTF{extent.X + i * step, 0}
                                           : tagPOINTF{0, extent.Y - i * step});
    return lines;
}

bool HasCutLines(CIniFile& file, const CString& docId)
{
    // Asks whether a count is present, not how large it is: a stored 0 means that the operator
    // left the document without lines.
    return !file.GetString(docId, CountKey(0), {}).empty() || !file.GetString(docId, CountKey(1), {}).empty();
}

bool LoadCutLines(CIniFile& file, const CString& docId, CutLines& lines)
{
    bool whole = true;
    for (size_t set = 0; set < lines.size(); ++set) {
        // Cleared before the count is checked, so a set that is too large comes back empty while
        // the other is still read.
        lines[set].clear();
        const int count = file.GetInt(docId, CountKey(set), 0);
        if (count > kMostStrips) {
            whole = false;
            continue;
        }
        for (int i = 0; i < count; ++i)
            lines[set].push_back({file.GetFloat(docId, PointKey(set, L"X", i), 0),
                                  file.GetFloat(docId, PointKey(set, L"Y", i), 0)});
    }
    return whole;
}

void WriteCutLines(CIniFile& file, const CString& docId, const CutLines& lines)
{
    // Both counts are written even when 0, since HasCutLines looks for them. Points left from a
    // longer set stay in the section, but reading stops at the count.
    for (size_t set = 0; set < lines.size(); ++set)
        file.WriteInt(docId, CountKey(set), static_cast<int>(lines[set].size()));
    for (size_t set = 0; set < lines.size(); ++set) {
        for (int i = 0; i < std::ssize(lines[set]); ++i) {
            file.WriteFloat(docId, PointKey(set, L"X", i), lines[set][i].x);
            file.WriteFloat(docId, PointKey(set, L"Y", i), lines[set][i].y);
        }
    }
}
