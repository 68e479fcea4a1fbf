/*
 * Breaks a drawing into the items that are marked one at a time, and puts them in the order in
 * which they come under the lens. RecordsOf notes where each item lies, and SortInAxisOrder
 * rearranges those records only, so their line and position still lead back to the unsorted items.
 * The other functions shift paths and build the outline of a single character for the red light.
 */
#include "rotary/characters/characters.h"

#include <algorithm>

namespace {

constexpr double kRedLightFlatness = 0.1;  // mm

}  // namespace

bool LessCenterX(const CharCenterRec& a, const CharCenterRec& b)
{
    // The comparison must stay strict, as stable_sort requires; with <= two level items would each
    // come before the other.
    return a.x < b.x;
}

bool GreaterCenterX(const CharCenterRec& a, const CharCenterRec& b)
{
    return a.x > b.x;
}

bool LessCenterY(const CharCenterRec& a, const CharCenterRec& b)
{
    return a.y < b.y;
}

bool GreaterCenterY(const CharCenterRec& a, const CharCenterRec& b)
{
    return a.y > b.y;
}

CFonts* AsCharacterText(CBaseShape& shape)
{
    auto* text = dynamic_cast<CFonts*>(&shape);
    return text && text->m_nTextType != CFonts::TEXT_AS_ONE ? text : nullptr;
}

CharCenterRec RecordOf(const tagMarkDataPar& item, int line, int position)
{
    const tagPOINTF center = Center(item.rect);
    return {line, position, center.x, center.y};
}

std::vector<CharCenterRec> RecordsOf(const CharLines& lines)
{
    std::vector<CharCenterRec> records;
    for (int line = 0; line < std::ssize(lines); ++line)
        for (int position = 0; position < std::ssize(lines[line]); ++position)
            records.push_back(RecordOf(lines[line][position], line, position));
    return records;
}

void SortInAxisOrder(std::vector<CharCenterRec>& records, int axisDir, bool reversed)
{
    // Y grows upwards here, so top down means the greatest y first. With any other axisDir the
    // records keep their order.
    if (axisDir == ALONG_X)
        std::ranges::stable_sort(records, reversed ? GreaterCenterX : LessCenterX);
    else if (axisDir == ALONG_Y)
        std::ranges::stable_sort(records, reversed ? LessCenterY : GreaterCenterY);
}

void OffsetPaths(PathSet& paths, double dx, double dy)
{
    for (Polyline& line : paths)
        for (tagPOINTF& point : line)
            point = {static_cast<float>(point.x - dx), static_cast<float>(point.y + dy)};
}

std::unique_ptr<CFonts> OneCharacterText(const CFonts& text, const tagMarkDataPar& character)
{
    // nCharIndex points into m_vecChars of the same text; an index outside it, such as -1, gives
    // null.
    if (character.nCharIndex < 0 || character.nCharIndex >= std::ssize(text.m_vecChars))
        return nullptr;
    auto single = std::make_unique<CFonts>();
    // The character is cloned because the new text owns what it holds, and `text` must keep its
    // own.
    single->m_vecChars.emplace_back(CloneFontsChar(*text.m_vecChars[character.nCharIndex]));
    return single;
}

void AddRedLightOutline(CBaseShape& shape, tagMarkDataPar& character)
{
    const auto* text = dynamic_cast<const CFonts*>(&shape);
    // Existing outlines are left alone, so a second call adds nothing.
    if (!character.outlines.empty() || !text || !text->m_bRedLightOutline)
        return;
    if (const auto single = OneCharacterText(*text, character)) {
        // The entry is added first with the shape's pen and no lines, and the flattened path is
        // then written straight into it.
        character.outlines.push_back({shape.GetPenIndex(), 1, {}});
        single->GetFlattenPathArrays(character.outlines.back().lines, kRedLightFlatness);
    }
}
