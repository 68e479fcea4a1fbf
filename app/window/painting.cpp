/*
 * Fits paths in millimetres into a view in pixels: the bounds of the paths feed the transform,
 * which DrawLines applies to each point.
 */
#include "app/window/painting.h"

#include <QPainter>

QRectF BoundsOf(const PathSet& lines)
{
    // QRectF's union skips a null rectangle, so a bare point needs some size to count.
    constexpr double kDotSize = 1e-3;
    QRectF bounds;
    for (const Polyline& line : lines)
        for (const auto [x, y] : line)
            bounds |= QRectF(x, y, kDotSize, kDotSize);
    return bounds;
}

QTransform FitInto(const QRectF& area, QSizeF view, double margin)
{
    constexpr double kSmallestSide = 1;  // mm
    const QSizeF size = area.size().expandedTo({kSmallestSide, kSmallestSide});
    const double scale =
        (1 - 2 * margin) * std::min(view.width() / size.width(), view.height() / size.height());
    // Takes effect from the last call back: centre to the origin, scale with Y flipped, then to
    // the middle of the view.
    return QTransform::fromTranslate(view.width() / 2, view.height() / 2)
        .scale(scale, -scale)
        .translate(-area.center().x(), -area.center().y());
}

void DrawLines(QPainter& painter, const QTransform& toPixels, const PathSet& lines, const QColor& color)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 0));
    QPolygonF points;
    for (const Polyline& line : lines) {
        points.clear();
        for (const auto [x, y] : line)
            points << toPixels.map(QPointF(x, y));
        // One point has no segment to draw as a polyline.
        if (points.size() == 1)
            painter.drawPoints(points);
        else
            painter.drawPolyline(points);
    }
}
