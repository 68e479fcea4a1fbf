#pragma once

#include "common/ini_file.h"
#include "common/mark_records.h"

// The lines at which the operator cuts a drawing into strips: [0] the upright ones, for strips along X, and
// [1] the level ones, for strips along Y. A line is kept as the point at which it was placed.
using CutLines = std::array<std::vector<tagPOINTF>, 2>;

inline size_t CutLineSet(int axisDir)
{
    return axisDir == ALONG_X ? 0 : 1;
}

inline float PlaceAlong(tagPOINTF point, int axisDir)
{
    return axisDir == ALONG_X ? point.x : point.y;
}

// From the left or from the top; none when no line lies strictly inside the extent.
std::vector<float> StripWidths(const RectF& extent, const CutLines& lines, int axisDir);

// Lines `step` apart, from the left or from the top. Nothing, rather than too many.
std::optional<std::vector<tagPOINTF>> EvenCutLines(const RectF& extent, int axisDir, float step);

// A document's lines are stored in the section that its id names.
bool HasCutLines(CIniFile& file, const CString& docId);
// False when a set was too large to read.
bool LoadCutLines(CIniFile& file, const CString& docId, CutLines& lines);
void WriteCutLines(CIniFile& file, const CString& docId, const CutLines& lines);
