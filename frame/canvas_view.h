#pragma once

#include "common/mark_records.h"
#include "platform/controls.h"

// Between lengths and pixels, with the origin at the pixel (ox, oy). Only DP2LP turns the Y axis over.
PointF LP2DP(tagPOINTF point, float scale, float ox, float oy);
tagPOINTF DP2LP(CPoint pixel, float scale, float ox, float oy);

// The rectangle round all points. Without any, it is inside out: its width and height are negative.
RectF PathBounds(std::span<const Polyline> lines);

// How a drawing context turns whole units into pixels, one for one. At first it changes nothing.
struct DeviceMapping {
    enum Mode { YDown, YUp };

    Mode mode = YDown;
    CPoint origin;
};

// A drawing in millimetres, Y up, as a canvas shows it under a zoom and a pan. UI thread only.
class CanvasView {
public:
    static constexpr float kZoomStep = 1.5f;

    explicit CanvasView(CCanvas canvas) : m_canvas(canvas) {}

    const CCanvas& Canvas() const { return m_canvas; }
    PointF Origin() const;
    PointF ToPixel(tagPOINTF point) const;  // a whole pixel of the canvas
    tagPOINTF PointAt(CPoint dialogPoint) const;

    void ZoomIn() { m_fScale *= kZoomStep; }
    void ZoomOut() { m_fScale /= kZoomStep; }

    // Panning with the middle button; the points are those that the dialog's mouse handlers get.
    void BeginPan(CPoint dialogPoint);     // if the point is over the canvas
    bool ContinuePan(CPoint dialogPoint);  // true while panning: the view must then be drawn again
    void EndPan() { m_lastPanPoint.reset(); }

    // White, with red lines through the origin.
    void DrawBackground(Graphics& graphics, DashStyle axes) const;
    void DrawLines(Graphics& graphics, const PathSet& lines, Color color) const;
    void DrawPaths(Graphics& graphics, const std::vector<tagPathData>& paths,
                   const std::vector<tagPenPar>& pens) const;

    // Y up, from (ox, oy) right of and above the canvas's centre. Returns the mode that `dc` had.
    DeviceMapping::Mode SetMapMode(DeviceMapping& dc, float ox, float oy) const;
    // Only the whole units of the scaled point go through `dc`. Without one, they count from the centre, Y
    // up.
    PointF LP2DP(const DeviceMapping* dc, tagPOINTF point, float scale, float ox, float oy) const;

    float m_fScale = 1;  // pixels a millimetre
    int m_nPanX = 0;     // pixels by which the drawing is shifted to the left
    int m_nPanY = 0;     // and upwards

private:
    const CCanvas m_canvas;
    std::optional<CPoint> m_lastPanPoint;
};

// Black for an index outside the table.
Color PenColor(const std::vector<tagPenPar>& pens, int index);
