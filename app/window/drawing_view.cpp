/*
 * Draws a copy of the active document and turns mouse input into selection and zoom. Reload fills
 * the figures, the work area and the document id from the frame; painting and hit tests use this
 * copy, through the transform that ToPixels derives from the shown area. Selecting writes to the
 * document instead, by index, and the view shows the result after the next Reload. The index of a
 * figure must therefore match that of its shape.
 */
#include "app/window/drawing_view.h"

#include "app/window/painting.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <numeric>
#include <utility>

namespace {

constexpr double kMargin = 0.05;
constexpr double kPickPixels = 4;
constexpr double kZoomPerNotch = 1.25, kWheelNotch = 120;
constexpr double kSmallestArea = 1, kLargestArea = 1e5;  // mm across
constexpr QColor kSurround(214, 217, 222), kBorder(120, 125, 135), kAxesColor(190, 196, 206);
constexpr QColor kSelection(0, 120, 215);

QRectF Grown(const QRectF& rect, double by)
{
    return rect.adjusted(-by, -by, by, by);
}

}  // namespace

// Collects the lines of one shape with their pen colours. A shape that yields no mark data gives
// an empty figure, which still takes its place in the list so that the indexes hold.
DrawingView::Figure DrawingView::FigureOf(const CBaseShape& shape, const std::vector<tagPenPar>& pens)
{
    Figure figure;
    figure.selected = shape.IsSelected();
    const tagMarkCtlData control;
    tagMarkDataPar data;
    if (!shape.GetMarkData(data, &control))
        return figure;
    for (auto* paths : {&data.fills, &data.outlines}) {
        for (tagPathData& path : *paths) {
            // Pen numbers past the end wrap round: number 258 among 256 pens is drawn as pen 2.
            // There must be at least one pen.
            const Color color = pens[static_cast<size_t>(path.nPen) % pens.size()].color;
            // Measured first, because the next line moves the lines away.
            figure.bounds |= BoundsOf(path.lines);
            figure.paths.emplace_back(QColor(color.r, color.g, color.b), std::move(path.lines));
        }
    }
    return figure;
}

void DrawingView::Reload()
{
    const RectF& area = m_frame.m_pParaMgr->m_rcWorkArea;
    m_workArea = {area.X, area.Y, area.Width, area.Height};
    // Taken outside the condition below, where || could skip it and leave the flag set for the
    // next call.
    const bool areaChanged = std::exchange(m_frame.m_bWorkAreaChanged, false);
    if (std::exchange(m_docId, m_frame.GetActiveDocId()) != m_docId || areaChanged)
        m_zoomedTo.reset();

    m_figures.clear();
    if (const CBaseDoc* doc = m_frame.GetActiveDoc())
        for (const CBaseShape* shape : doc->GetShapes())
            m_figures.push_back(FigureOf(*shape, doc->m_vecPens));
    update();
}

void DrawingView::ShowWorkArea()
{
    m_zoomedTo.reset();
    update();
}

void DrawingView::ZoomToDrawing()
{
    if (!DrawingBounds().isNull())
        m_zoomedTo = DrawingBounds();
    update();
}

void DrawingView::SelectAll(bool selected)
{
    std::vector<size_t> picked(selected ? m_figures.size() : 0);
    std::iota(picked.begin(), picked.end(), 0);
    Select(picked, false);
}

QRectF DrawingView::DrawingBounds() const
{
    QRectF bounds;
    for (const Figure& figure : m_figures)
        bounds |= figure.bounds;
    return bounds;
}

QRectF DrawingView::ShownArea() const
{
    // Without a zoom, shapes outside the work area widen the view, so that they are not cut off.
    return m_zoomedTo.value_or(m_workArea | DrawingBounds());
}

QTransform DrawingView::ToPixels() const
{
    return FitInto(ShownArea(), size(), kMargin);
}

void DrawingView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kSurround);
    if (m_docId.empty()) {
        painter.setPen(Qt::black);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, Text(L"IDS_APP_WELCOME"));
        return;
    }

    DrawWorkArea(painter);
    const QTransform toPixels = ToPixels();
    for (const Figure& figure : m_figures)
        for (const auto& [color, lines] : figure.paths)
            DrawLines(painter, toPixels, lines, color);

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kSelection, 0, Qt::DashLine));
    // The frame stands 4 pixels off the figure, which is also the reach of a click.
    for (const Figure& figure : m_figures)
        if (figure.selected && !figure.bounds.isNull())
            painter.drawRect(Grown(toPixels.mapRect(figure.bounds), kPickPixels));
    if (m_drag)
        painter.drawRect(QRectF(m_drag->p1(), m_drag->p2()));
}

void DrawingView::DrawWorkArea(QPainter& painter) const
{
    const QRectF sheet = ToPixels().mapRect(m_workArea);
    const QPointF origin = ToPixels().map(QPointF());
    painter.fillRect(sheet, Qt::white);
    painter.setPen(kAxesColor);
    painter.drawLines(
        {QLineF(0, origin.y(), width(), origin.y()), QLineF(origin.x(), 0, origin.x(), height())});
    painter.setPen(kBorder);
    painter.drawRect(sheet);
    painter.drawText(
        rect().adjusted(6, 2, -6, -2), Qt::AlignTop | Qt::AlignRight,
        ToQString(Format(Tr(L"IDS_APP_WORK_AREA_SIZE"), m_workArea.width(), m_workArea.height())));
}

void DrawingView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_drag = QLineF(event->position(), event->position());
}

void DrawingView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drag) {
        m_drag->setP2(event->position());
        update();
    }
}

void DrawingView::mouseReleaseEvent(QMouseEvent* event)
{
    if (const auto drag = std::exchange(m_drag, std::nullopt))
        Select(FiguresPicked(*drag), event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
}

// A frame picks all that lies inside it, a click the smallest shape under it.
std::vector<size_t> DrawingView::FiguresPicked(const QLineF& drag) const
{
    const bool isClick = drag.length() < kPickPixels;
    const QRectF frame = QRectF(drag.p1(), drag.p2()).normalized();
    const QTransform toPixels = ToPixels();
    std::vector<size_t> picked;
    for (size_t i = 0; i < m_figures.size(); ++i) {
        const QRectF box = toPixels.mapRect(m_figures[i].bounds);
        // A straight level line has a box without height; growing the box by 4 pixels gives a
        // click something to hit.
        if (!box.isNull() && (isClick ? Grown(box, kPickPixels).contains(drag.p1()) : frame.contains(box)))
            picked.push_back(i);
    }
    // Size here is width plus height: a click on a 20 by 20 circle inside a 100 by 50 rectangle
    // compares 40 with 150 and picks the circle.
    const auto girth = [&](size_t i) { return m_figures[i].bounds.width() + m_figures[i].bounds.height(); };
    if (isClick && !picked.empty())
        return {std::ranges::min(picked, {}, girth)};
    return picked;
}

void DrawingView::Select(const std::vector<size_t>& picked, bool toggle)
{
    CBaseDoc* doc = m_frame.GetActiveDoc();
    // The document may have changed since the last Reload, and with another number of shapes the
    // indexes no longer fit.
    if (!doc || doc->m_shapes.size() != m_figures.size())
        return;
    if (!toggle)
        doc->DeleteSelShapeAll();
    // After the clearing above, flipping a flag can only select; with toggle it also deselects.
    for (size_t i : picked)
        doc->m_shapes[i]->m_bSelected = !doc->m_shapes[i]->IsSelected();
    doc->GetDocView()->Invalidate();
}

void DrawingView::wheelEvent(QWheelEvent* event)
{
    // One notch forward is 120 and gives 1 / 1.25 = 0.8, so the shown area shrinks and the drawing
    // grows.
    const double factor = std::pow(kZoomPerNotch, -event->angleDelta().y() / kWheelNotch);
    const QPointF pivot = ToPixels().inverted().map(event->position());
    // Keeps the point under the pointer in place: with x from 0 to 100, the pivot at 25 and a
    // factor of 0.8, the new area runs from 5 to 85, and 25 is still a quarter of the way in.
    const QRectF area(pivot + (ShownArea().topLeft() - pivot) * factor, ShownArea().size() * factor);
    const double across = std::max(area.width(), area.height());
    // Each direction is held to its own limit, so a view already beyond one of them can still be
    // brought back.
    if (factor < 1 ? across >= kSmallestArea : across <= kLargestArea)
        m_zoomedTo = area;
    update();
}
