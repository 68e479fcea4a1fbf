#pragma once

#include "frame/action_objects.h"
#include "host/draw/fonts.h"

// A drawing as the ring and text markers see it: items that each come under the lens in their turn. An item
// is a character of a text, or any other shape as a whole.

using CharLines = std::vector<std::vector<tagMarkDataPar>>;

// Which item, and where its centre lies in the drawing.
struct CharCenterRec {
    int nLine = 0;
    int nChar = 0;  // within the line
    float x = 0, y = 0;
};

bool LessCenterX(const CharCenterRec& a, const CharCenterRec& b);
bool GreaterCenterX(const CharCenterRec& a, const CharCenterRec& b);
bool LessCenterY(const CharCenterRec& a, const CharCenterRec& b);
bool GreaterCenterY(const CharCenterRec& a, const CharCenterRec& b);

// The items of one shape. Those that leave a mark have a record.
struct Characters {
    CharLines lines;
    std::vector<CharCenterRec> records;

    tagMarkDataPar& DataOf(const CharCenterRec& record) { return lines[record.nLine][record.nChar]; }
};

inline bool HasNoSize(const RectF& rect)
{
    return rect.Width == 0 && rect.Height == 0;
}

// Null for a shape that is one item.
CFonts* AsCharacterText(CBaseShape& shape);

// With the centre of the item's rectangle; for the lines, one record an item, blanks included.
CharCenterRec RecordOf(const tagMarkDataPar& item, int line = 0, int position = 0);
std::vector<CharCenterRec> RecordsOf(const CharLines& lines);

// Left to right along X, top down along Y; or `reversed`. Items that are level keep their order.
void SortInAxisOrder(std::vector<CharCenterRec>& records, int axisDir, bool reversed);

// Every point becomes (x - dx, y + dy).
void OffsetPaths(PathSet& paths, double dx, double dy);

// A text of nothing but that character of `text`; null when there is no such character.
std::unique_ptr<CFonts> OneCharacterText(const CFonts& text, const tagMarkDataPar& character);

// Gives a character that is only filled an outline for the red light, if its text allows that.
void AddRedLightOutline(CBaseShape& shape, tagMarkDataPar& character);
