#pragma once

#include "common/card_record.h"
#include "host/draw/shape.h"
#include "rotary/rot_mark_ctl_data.h"

#include <array>

// No part takes this many strips or cut lines; a slip of the finger or a damaged file does.
constexpr int kMostStrips = 100000;

// Both set `rect` to the extent of the shapes, dots and all, and are true when it has a width and a height.
bool GetShapesRect(const Shapes& shapes, RectF& rect, bool selectedOnly);
bool GetSelectedShapesRect(const Shapes& shapes, RectF& rect);  // locked shapes do not count

inline float SizeAlong(const RectF& rect, int axisDir)
{
    return axisDir == ALONG_X ? rect.Width : rect.Height;
}

int UniformStripCount(float size, float stepLen);

// Takes out what lies on or beside the lower or the right edge of a strip, since the neighbour marks that.
void RemoveCutEdgeSegments(tagPOINTF lowerLeft, tagPOINTF lowerRight, tagPOINTF upperRight, PathSet& lines);

// The strips of one drawing and the turns between them. Strips are numbered in marking order: from the left
// or from the top, unless the axis reverses that. Single precision, as the pulse counts depend on it.
class StripPlan {
public:
    StripPlan(const RectF& drawing, const RotMarkCtlData& ctl, const DocDivInfo& division,
              const tagAxisRow& axis);

    int Count() const { return m_count; }
    // The strip with its margins, as the red light shows it.
    RectF ClipRect(int strip) const;
    // What the paths are cut to: the same, reaching well beyond the drawing across the strips.
    RectF CutRect(int strip) const;
    // Its lower left, lower right and upper right corners, for RemoveCutEdgeSegments.
    std::array<tagPOINTF, 3> CutCorners(int strip) const;
    // From the drawing into the field: the strip's centre line comes to the origin, and the skew is made up.
    void MoveToField(int strip, PathSet& lines) const;

    // In pulses, not yet rounded; forward is positive.
    float FirstTurn() const;
    float TurnAfter(int strip) const;
    // False when a turn of the pass, either way, is not a number or larger than `most`.
    bool TurnsWithin(double most) const;

private:
    void TakeWidths(const std::vector<float>& widths);
    bool IsUniform() const { return m_widths.empty(); }
    bool IsLast(int strip) const { return strip == m_count - 1; }
    int Place(int strip) const { return m_reversed ? m_count - 1 - strip : strip; }  // from the left or top
    float Width(int strip) const;
    float Edge(int strip) const;     // the left or the upper one
    double Middle(int strip) const;  // what comes to the field's origin, along the strips
    float Pulses(float length) const;

    const RectF m_drawing;
    const bool m_alongX;
    const bool m_reversed;
    const float m_size;
    const float m_stepLen;
    const float m_diameter;
    const tagAxisRow m_axis;
    int m_count = 1;
    std::vector<float> m_widths;    // between cut lines, by place
    std::vector<double> m_offsets;  // the sum of the widths before each
};
