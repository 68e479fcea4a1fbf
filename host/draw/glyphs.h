#pragma once

#include "common/geometry.h"

// A character's outline, Y up from the start of its base line. The unit is the height of the font's capitals.
struct Glyph {
    PathSet contours;
    double advance = 0;
};

// From any thread, though one that has not been asked for before is fetched by the UI thread. Glyphs are kept
// until the program ends. A font that is not installed, or lacks the character, falls back on another.
const Glyph& FindGlyph(const CString& fontName, bool bold, wchar_t character);
