/*
 * Draws into the QImage behind a canvas widget, which the widget then paints on screen. A Graphics
 * opens a painter on that image through its Surface, its drawing methods turn platform types into
 * Qt ones and hold back coordinates that are too large, and its destructor asks the widget to
 * repaint. The CCanvas methods reach the same widget through With. When a canvas has no widget,
 * the drawing goes to a one-pixel image and leaves no trace.
 */
#include "platform/graphics.h"

#include "platform/qt/application.h"
#include "platform/qt/widgets.h"
#include "platform/qt/with_widget.h"

#include <QFontDatabase>
#include <QPainter>

namespace {

constexpr float kFarthest = 1e8f;  // pixels; Qt's own clipping copes with anything nearer

// Infinity fails this test, and so does NaN, because a comparison with NaN is false.
bool IsSane(PointF point)
{
    return std::abs(point.X) < kFarthest && std::abs(point.Y) < kFarthest;
}

// A rectangle with a bad number becomes an empty one at (-10, -10), outside the picture, so a
// filled shape simply disappears.
QRectF ToQRect(const RectF& rect)
{
    const bool sane = IsSane({rect.X, rect.Y}) && IsSane({rect.Width, rect.Height});
    return sane ? QRectF(rect.X, rect.Y, rect.Width, rect.Height) : QRectF(-10, -10, 0, 0);
}

QPen ToQPen(const Pen& pen)
{
    constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DotLine, Qt::DashLine};
    // Width 0 makes a cosmetic pen, one pixel wide at any scale. The style's enum value indexes
    // kStyles, so the two orders have to agree.
    return {ToQColor(pen.color), 0, kStyles[static_cast<int>(pen.style)]};
}

QFont ToQFont(const Font& font)
{
    QFont face(ToQString(font.family));
    // The size is kept within 1 to 500 points: 0.4 becomes 1 and 900 becomes 500. NaN fails the
    // comparison and becomes 1.
    face.setPointSizeF(font.points >= 1 ? std::min(font.points, 500.0f) : 1);
    return face;
}

}  // namespace

// The order of the members matters: picture is chosen by looking at widget and nowhere, and
// painter opens on picture. Destruction runs backwards, so the painter closes before nowhere goes.
struct Graphics::Surface {
    CanvasWidget* widget = nullptr;
    QImage nowhere{1, 1, QImage::Format_RGB32};  // while the dialog has no window
    QImage& picture = widget ? widget->Picture() : nowhere;
    QPainter painter{&picture};

    QPainter& Filling(Color color)
    {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToQColor(color));
        return painter;
    }

    void Write(const CString& text, const Font& font, Color color, const RectF& box, Qt::Alignment alignment)
    {
        // TextDontClip lets text spill out of its box, so the empty rectangle from ToQRect would
        // not hide it. A bad corner has to stop the drawing here.
        if (!IsSane({box.X, box.Y}))
            return;
        painter.setFont(ToQFont(font));
        painter.setPen(ToQColor(color));
        painter.drawText(ToQRect(box), static_cast<int>(alignment) | Qt::TextDontClip, ToQString(text));
    }
};

Graphics::Graphics(const CCanvas& canvas)
    : m_surface(new Surface{With<CanvasWidget>(canvas, [](CanvasWidget& widget) { return &widget; })})
{
}

Graphics::~Graphics()
{
    // This only schedules a repaint, so one request covers everything drawn through this object.
    if (m_surface->widget)
        m_surface->widget->update();
}

void Graphics::Clear(Color color)
{
    m_surface->painter.fillRect(m_surface->picture.rect(), ToQColor(color));
}

void Graphics::DrawLine(const Pen& pen, PointF from, PointF to)
{
    DrawLines(pen, std::array{from, to});
}

void Graphics::DrawLines(const Pen& pen, std::span<const PointF> points)
{
    QList<QLineF> lines;
    // A segment needs two good ends. One NaN in the middle of a curve drops the two segments that
    // touch it and leaves a gap, while the rest is still drawn. Fewer than two points give no
    // line.
    for (size_t i = 1; i < points.size(); ++i)
        if (IsSane(points[i - 1]) && IsSane(points[i]))
            lines.emplace_back(points[i - 1].X, points[i - 1].Y, points[i].X, points[i].Y);
    m_surface->painter.setPen(ToQPen(pen));
    m_surface->painter.drawLines(lines);
}

void Graphics::DrawRectangle(const Pen& pen, const RectF& rect)
{
    const float right = rect.X + rect.Width, bottom = rect.Y + rect.Height;
    // The first corner comes again at the end to close the outline. For {10, 20, 30, 40} the path
    // runs through (10, 20), (40, 20), (40, 60), (10, 60) and back to (10, 20).
    const PointF corners[] = {
        {rect.X, rect.Y}, {right, rect.Y}, {right, bottom}, {rect.X, bottom}, {rect.X, rect.Y}};
    DrawLines(pen, corners);
}

void Graphics::FillRectangle(Color color, const RectF& rect)
{
    m_surface->painter.fillRect(ToQRect(rect) & QRectF(m_surface->picture.rect()), ToQColor(color));
}

void Graphics::FillEllipse(Color color, const RectF& box)
{
    m_surface->Filling(color).drawEllipse(ToQRect(box));
}

// The angles are in degrees, clockwise from three o'clock. A start of 90 and a sweep of 45 become
// -1440 and -720 for Qt.
void Graphics::FillPie(Color color, const RectF& box, float startAngle, float sweepAngle)
{
    // Qt counts sixteenths of a degree, counter-clockwise.
    m_surface->Filling(color).drawPie(ToQRect(box), qRound(-startAngle * 16), qRound(-sweepAngle * 16));
}

void Graphics::DrawString(const CString& text, const Font& font, Color color, PointF topLeft)
{
    // A box of one pixel is enough, because the text starts at its top left corner and may run
    // past it.
    m_surface->Write(text, font, color, {topLeft.X, topLeft.Y, 1, 1}, Qt::AlignLeft | Qt::AlignTop);
}

void Graphics::DrawCenteredString(const CString& text, const Font& font, Color color, const RectF& box)
{
    m_surface->Write(text, font, color, box, Qt::AlignCenter);
}

float Graphics::MeasureString(const CString& text, const Font& font) const
{
    // Measuring against the picture uses the resolution that the text is drawn with. The result is
    // the advance width, not the bounds of the ink.
    return static_cast<float>(
        QFontMetricsF(ToQFont(font), &m_surface->picture).horizontalAdvance(ToQString(text)));
}

void Graphics::DrawImage(const Bitmap& bitmap, const RectF& box)
{
    // The QImage borrows these bytes instead of copying them, so bitmap must hold width times
    // height pixels until drawImage returns.
    const auto* bytes = reinterpret_cast<const uchar*>(bitmap.pixels.data());
    m_surface->painter.drawImage(ToQRect(box),
                                 QImage(bytes, bitmap.width, bitmap.height, QImage::Format_ARGB32));
}

Bitmap Graphics::Snapshot() const
{
    const QImage& picture = m_surface->picture;
    const auto* first = reinterpret_cast<const std::uint32_t*>(picture.constBits());
    // The copy relies on RGB32 rows of four bytes per pixel, which leave no padding between them.
    // Pixel (5, 2) of a picture 200 wide lands at index 405.
    return {picture.width(), picture.height(), {first, first + picture.width() * picture.height()}};
}

std::vector<CString> EnumFontFamilies()
{
    return Ui::Call([] {
        std::vector<CString> names;
        for (const QString& family : QFontDatabase::families())
            names.push_back(ToCString(family));
        return names;
    });
}

CPoint CCanvas::FromDialog(CPoint point) const
{
    return With<CanvasWidget>(*this, [&](CanvasWidget& canvas) {
        // Taking off the frame makes (0, 0) the first pixel of the picture. With the canvas at
        // (100, 50) and a frame of 2, the dialog's (110, 60) becomes (8, 8).
        const QPoint at =
            canvas.mapFrom(canvas.window(), QPoint(point.x, point.y)) - canvas.contentsRect().topLeft();
        return CPoint{at.x(), at.y()};
    });
}

bool CCanvas::Contains(CPoint dialogPoint) const
{
    const CPoint at = FromDialog(dialogPoint);
    const CSize size = GetClientSize();
    // The far edges are outside: in a canvas 200 wide, x = 199 is in and x = 200 is not.
    return at.x >= 0 && at.y >= 0 && at.x < size.cx && at.y < size.cy;
}

void CCanvas::SetCursor(Cursor cursor) const
{
    constexpr Qt::CursorShape kShapes[] = {Qt::ArrowCursor, Qt::SizeHorCursor, Qt::SizeVerCursor};
    With<CanvasWidget>(*this,
                       [&](CanvasWidget& canvas) { canvas.setCursor(kShapes[static_cast<int>(cursor)]); });
}

Color CCanvas::GetPixel(int x, int y) const
{
    return With<CanvasWidget>(*this, [&](CanvasWidget& canvas) {
        // A position outside the picture reads as black, which the caller can't tell from a black
        // pixel.
        const QRgb rgb = canvas.Picture().valid(x, y) ? canvas.Picture().pixel(x, y) : 0;
        return Color{std::uint8_t(qRed(rgb)), std::uint8_t(qGreen(rgb)), std::uint8_t(qBlue(rgb))};
    });
}
