/*
 * Picks out and counts the places where the red light stops: a text gives one for each character
 * with something to draw, another shape gives one, and an action object gives none.
 */
#include "rotary/ring/red_items.h"

Characters RedLightCharacters(const CFonts& text)
{
    Characters items;
    text.GetCharsMarkData(items.lines, true);
    items.records = RecordsOf(items.lines);
    // Drops the records alone; the lines keep their characters.
    std::erase_if(items.records, [&](const CharCenterRec& record) {
        const tagMarkDataPar& item = items.DataOf(record);
        return item.fills.empty() && (item.outlines.empty() || item.outlines.front().lines.empty());
    });
    return items;
}

int CountRedLightItems(const Shapes& shapes)
{
    size_t count = 0;
    for (CBaseShape* shape : shapes) {
        const CFonts* text = AsCharacterText(*shape);
        count += text ? RedLightCharacters(*text).records.size() : !IsActionObject(*shape);
    }
    return static_cast<int>(count);
}
