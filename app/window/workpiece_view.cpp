/*
 * Keeps the paths that a device has sent, placed on the workpiece by the current mounting, and
 * paints them. Add drops repeated marks by hash and holds red paths in a map that refreshes their
 * time. Painting first lets Refit decide whether the cached picture still serves, then adds the
 * marks it lacks, and lays red light, lens cross and legend over it. An empty m_fitted is the
 * signal for a fresh picture.
 */
#include "app/window/workpiece_view.h"

#include "app/window/painting.h"

#include <QPainter>
#include <cmath>
#include <utility>

namespace {

constexpr size_t kMostPoints = 2'000'000;  // beyond them the oldest marks are forgotten
constexpr DWORD kAfterglowMs = 2000;
constexpr double kMargin = 0.07;
constexpr QColor kMaterial(232, 234, 237), kMarkColor(25, 25, 30), kRedColor(235, 20, 20);
constexpr QColor kLensColor(0, 120, 215), kLegendColor(95, 100, 110);

// Each line's hash seeds the next, so the order of lines matters. Two sets with equal hashes are
// treated as the same path.
size_t HashOf(const PathSet& lines)
{
    size_t hash = 0;
    for (const Polyline& line : lines)
        hash = qHashBits(line.data(), line.size() * sizeof(tagPOINTF), hash);
    return hash;
}

size_t CountPoints(const PathSet& lines)
{
    size_t count = 0;
    for (const Polyline& line : lines)
        count += line.size();
    return count;
}

}  // namespace

WorkpieceView::WorkpieceView()
{
    setFrameStyle(QFrame::StyledPanel);
    setMinimumSize(260, 200);
}

void WorkpieceView::SetMounting(const Mounting& mounting)
{
    // The legend shows just these two values, so other changes need no repaint. Marks already
    // placed stay where they are; the new factors apply to later events.
    if (mounting.kind != m_mounting.kind || mounting.diameter != m_mounting.diameter)
        update();
    m_mounting = mounting;
}

void WorkpieceView::SetAxes(const Mounting::Axes& pulses)
{
    const auto [x, y] = m_mounting.Place({}, pulses);
    // exchange returns the former position, which is compared with the one just stored.
    if (std::exchange(m_lens, {x, y}) != m_lens)
        update();
}

void WorkpieceView::Add(const PathEvent& event)
{
    PathSet lines = event.path.lines;
    for (Polyline& line : lines) {
        for (tagPOINTF& point : line)
            point =
                m_mounting.Place({point.x + event.fieldOffset.x, point.y + event.fieldOffset.y}, event.axes);
        // The sum is not finite if either coordinate is not, infinities of opposite sign included.
        // Such a point would spoil the bounds and the scale.
        std::erase_if(line, [](tagPOINTF point) { return !std::isfinite(point.x + point.y); });
    }

    // Hashed after placing, so the same path at another axis position is a new mark.
    const size_t hash = HashOf(lines);
    if (event.red) {
        const DWORD now = GetTickCount();
        // Unsigned subtraction survives the wrap of the tick count: seen at 0xFFFFFFF0 and now 5
        // makes 21 ms.
        std::erase_if(m_redLight,
                      [&](const auto& path) { return now - path.second.lastSeen > kAfterglowMs; });
        // These bounds do not shrink when a red path fades, so the scale holds until
        // PutRedLightOut resets them.
        m_redBounds |= BoundsOf(lines);
        m_redLight[hash] = {now, std::move(lines)};
    } else if (m_markHashes.insert(hash).second) {
        AddMark(hash, std::move(lines));
    }
    update();
}

void WorkpieceView::AddMark(size_t hash, PathSet lines)
{
    m_markBounds |= BoundsOf(lines);
    m_points += CountPoints(lines);
    m_marks.push_back({hash, std::move(lines)});
    // The newest mark stays even if it alone exceeds the limit. A forgotten hash lets the same
    // path be added again, and m_drawn moves down with the indexes unless nothing was drawn yet.
    // The picture keeps the forgotten marks until it is next made anew.
    while (m_points > kMostPoints && m_marks.size() > 1) {
        m_points -= CountPoints(m_marks.front().lines);
        m_markHashes.erase(m_marks.front().hash);
        m_marks.pop_front();
        m_drawn -= m_drawn > 0;
    }
}

void WorkpieceView::PutRedLightOut()
{
    m_redLight.clear();
    m_redBounds = m_fitted = {};
    update();
}

void WorkpieceView::Clear()
{
    m_marks.clear();
    m_markHashes.clear();
    m_points = 0;
    // The null m_fitted makes the next Refit reset m_drawn, which may exceed the number of marks
    // until then.
    m_markBounds = m_fitted = {};
    update();
}

// Drawing all the marks again is slow, so the view is fitted anew only when they outgrow half its margin.
void WorkpieceView::Refit()
{
    const QRectF content = m_markBounds | m_redBounds;
    const QSize pixels = size() * devicePixelRatioF();
    // In a view 400 pixels wide a fresh fit leaves 28 pixels free on each side, and a new one is
    // due once the content comes within 14 of an edge.
    const QMarginsF edge = QMarginsF(width(), height(), width(), height()) * (kMargin / 2);
    const bool fits = !m_fitted.isNull() && (QRectF(rect()) - edge).contains(m_toPixels.mapRect(content));
    if (fits && m_picture.size() == pixels)
        return;

    m_fitted = content;
    m_toPixels = FitInto(content, size(), kMargin);
    m_picture = QPixmap(pixels);
    m_picture.setDevicePixelRatio(devicePixelRatioF());
    m_picture.fill(kMaterial);
    m_drawn = 0;
}

void WorkpieceView::paintEvent(QPaintEvent*)
{
    Refit();
    // Draws just the marks added since the last paint. The painter ends with the loop, before the
    // picture itself is drawn.
    for (QPainter onPicture(&m_picture); m_drawn < m_marks.size(); ++m_drawn)
        DrawLines(onPicture, m_toPixels, m_marks[m_drawn].lines, kMarkColor);

    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
    for (const auto& [hash, path] : m_redLight)
        DrawLines(painter, m_toPixels, path.lines, kRedColor);
    if (!m_fitted.isNull()) {
        const QPointF lens = m_toPixels.map(m_lens), across(6, 0), up(0, 6);
        painter.setPen(kLensColor);
        painter.drawLines({QLineF(lens - across, lens + across), QLineF(lens - up, lens + up)});
    }
    DrawLegend(painter);
    drawFrame(&painter);
}

void WorkpieceView::DrawLegend(QPainter& painter) const
{
    // The order of the names must follow Mounting::Kind, whose value is the index.
    const wchar_t* kind = std::array{L"IDS_APP_FLAT", L"IDS_APP_UNROLLED", L"IDS_APP_DISK"}[m_mounting.kind];
    const QRect inside = rect().adjusted(6, 2, -6, -2);
    painter.setPen(kLegendColor);
    painter.drawText(inside, Qt::AlignTop | Qt::AlignLeft, ToQString(Format(Tr(kind), m_mounting.diameter)));
    if (!m_marks.empty()) {
        const CString size = Format(L"%.1f × %.1f mm", m_markBounds.width(), m_markBounds.height());
        painter.drawText(inside, Qt::AlignTop | Qt::AlignRight, ToQString(size));
    } else if (m_redLight.empty()) {
        painter.drawText(inside, Qt::AlignCenter, Text(L"IDS_APP_NOTHING_MARKED"));
    }
}
