#pragma once

#include "host/base/frame.h"

#include <QWidget>
#include <optional>

// The active drawing in the work area. A click or a dragged frame selects; the wheel zooms.
class DrawingView : public QWidget {
public:
    explicit DrawingView(CBaseFrame& frame) : m_frame(frame) {}

    // Painting never touches the document, whose shapes a marker may be changing: it shows this copy.
    void Reload();

    void ShowWorkArea();
    void ZoomToDrawing();
    void SelectAll(bool selected);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Figure {
        std::vector<std::pair<QColor, PathSet>> paths;
        QRectF bounds;
        bool selected = false;
    };

    static Figure FigureOf(const CBaseShape& shape, const std::vector<tagPenPar>& pens);

    QRectF DrawingBounds() const;
    QRectF ShownArea() const;
    QTransform ToPixels() const;
    void DrawWorkArea(QPainter& painter) const;
    std::vector<size_t> FiguresPicked(const QLineF& drag) const;
    void Select(const std::vector<size_t>& picked, bool toggle);

    CBaseFrame& m_frame;
    CString m_docId;
    std::vector<Figure> m_figures;  // one for each shape
    QRectF m_workArea;
    std::optional<QRectF> m_zoomedTo;
    std::optional<QLineF> m_drag;  // in pixels
};
