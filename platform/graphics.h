#pragma once

#include "platform/wide_string.h"

#include <cstdint>
#include <memory>
#include <vector>

struct Color {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color&) const = default;
};

namespace Colors {
constexpr Color Black{0, 0, 0}, White{255, 255, 255}, Red{255, 0, 0}, Green{0, 128, 0}, Blue{0, 0, 255};
}

// Pixels, Y down.
struct PointF {
    float X = 0, Y = 0;
};

// The corner (X, Y) is the top left one, in pixels (Y down) and in millimetres (Y up) alike.
struct RectF {
    float X = 0, Y = 0, Width = 0, Height = 0;
    bool operator==(const RectF&) const = default;
};

enum class DashStyle { Solid, Dot, Dash };

// One pixel wide.
struct Pen {
    Color color;
    DashStyle style = DashStyle::Solid;
};

struct Font {
    CString family = L"Arial";
    float points = 8;
};

// A picture in memory, row after row from the top, each pixel 0xAARRGGBB.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

class CCanvas;

// Draws over the picture that a canvas control keeps; the control shows it when the object goes.
// UI thread only. Coordinates far outside the canvas, or not finite, are harmless.
class Graphics {
public:
    explicit Graphics(const CCanvas& canvas);
    ~Graphics();

    void Clear(Color color);
    void DrawLine(const Pen& pen, PointF from, PointF to);
    void DrawLines(const Pen& pen, std::span<const PointF> points);
    void DrawRectangle(const Pen& pen, const RectF& rect);
    void FillRectangle(Color color, const RectF& rect);
    void FillEllipse(Color color, const RectF& box);
    // Degrees, clockwise from +X.
    void FillPie(Color color, const RectF& box, float startAngle, float sweepAngle);
    void DrawString(const CString& text, const Font& font, Color color, PointF topLeft);
    void DrawCenteredString(const CString& text, const Font& font, Color color, const RectF& box);
    void DrawImage(const Bitmap& bitmap, const RectF& box);
    float MeasureString(const CString& text, const Font& font) const;  // the width

    // What has been drawn so far, to be laid under later drawings with DrawImage.
    Bitmap Snapshot() const;

private:
    struct Surface;
    std::unique_ptr<Surface> m_surface;
};

std::vector<CString> EnumFontFamilies();
