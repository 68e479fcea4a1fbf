#pragma once

#include "common/geometry.h"
#include "platform/window.h"
#include "xytable/move/plan.h"

// The table from above. X runs to the right and Y upwards, each the other way when its axis is reversed.
class TablePreview {
public:
    struct Axis {
        float length = 0;  // mm
        bool reversed = false;
    };

    TablePreview() = default;
    TablePreview(CSize frame, Axis x, Axis y);

    PointF ToPixels(tagPOINTF position) const;  // by its distances from the origin, whatever their signs
    PointF FromCorner(tagPOINTF offset) const;  // from the top left of the travel area, Y down

    // Of a table without travel there is only the background.
    void DrawTable(Graphics& graphics) const;
    void DrawPoint(Graphics& graphics, tagPOINTF position, Color color) const;
    void DrawPlan(Graphics& graphics, tagPOINTF start, const tagMovePlan& plan) const;

private:
    void DrawAxes(Graphics& graphics, PointF origin) const;
    void DrawLabels(Graphics& graphics, PointF origin, PointF far) const;

    CSize m_frame;
    Axis m_x, m_y;
    double m_scale = 0;  // pixels a millimetre
};
