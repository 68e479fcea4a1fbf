#pragma once

#include "app/window/mounting.h"

#include <QFrame>
#include <QPixmap>
#include <deque>
#include <unordered_map>
#include <unordered_set>

// One device's workpiece as marked so far, with the red light over it. However long a run goes on, what
// the view keeps stays bounded.
class WorkpieceView : public QFrame {
public:
    WorkpieceView();

    void SetMounting(const Mounting& mounting);
    void SetAxes(const Mounting::Axes& pulses);
    void Add(const PathEvent& event);
    void PutRedLightOut();
    void Clear();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Mark {
        size_t hash = 0;
        PathSet lines;
    };
    struct RedPath {
        DWORD lastSeen = 0;
        PathSet lines;
    };

    void AddMark(size_t hash, PathSet lines);
    void Refit();
    void DrawLegend(QPainter& painter) const;

    Mounting m_mounting;
    QPointF m_lens;  // the centre of the field, on the workpiece
    std::deque<Mark> m_marks;
    std::unordered_set<size_t> m_markHashes;
    size_t m_points = 0;
    std::unordered_map<size_t, RedPath> m_redLight;  // by hash

    QRectF m_markBounds, m_redBounds;
    QRectF m_fitted;
    QTransform m_toPixels;
    QPixmap m_picture;
    size_t m_drawn = 0;  // so many of the marks are on the picture
};
