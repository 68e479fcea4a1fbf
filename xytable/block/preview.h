#pragma once

#include "host/draw/shape.h"
#include "platform/window.h"
#include "xytable/block/grid.h"

// The work area from above, X to the right and Y upwards. It lies to one side of the origin along each.
class PlanPreview {
public:
    struct Axis {
        float length = 0;  // mm
        bool positive = false;

        float FarEnd() const { return positive ? length : -length; }
    };

    PlanPreview() = default;
    PlanPreview(CSize frame, Axis x, Axis y);

    bool IsEmpty() const { return m_scale <= 0; }  // a work area without a size cannot be shown
    double Scale() const { return m_scale; }       // pixels a millimetre
    PointF ToPixels(tagPOINTF point) const;
    // A negative column or row gives the whole extent.
    RectF BlockRect(const RectF& extent, const Division& division, BlockGrid grid, BlockPos block) const;

    void DrawWorkArea(Graphics& graphics) const;
    void DrawShapes(Graphics& graphics, const Shapes& shapes) const;
    void DrawExtent(Graphics& graphics, const RectF& extent) const;
    void DrawBlocks(Graphics& graphics, const RectF& extent, const Division& division, const BlockGrid& grid,
                    BlockPos current, int selectedPlace) const;
    void DrawSegment(Graphics& graphics, const Pen& pen, tagPOINTF from, tagPOINTF to) const;

private:
    Axis m_x, m_y;
    PointF m_origin;
    double m_scale = 0;
};
