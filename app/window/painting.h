#pragma once

#include "common/geometry.h"
#include "host/base/lang.h"
#include "platform/qt/application.h"

#include <QTransform>

class QPainter;

// What the program's windows share. Their rectangles in millimetres have Y up: top() is the lower edge.

inline QString Text(const wchar_t* key)
{
    return ToQString(Tr(key));
}

// Never empty unless there is no point, so that a dot or a level line counts in a union.
QRectF BoundsOf(const PathSet& lines);

// From millimetres to pixels, with the whole of `area` in the middle of the view and `margin` of the view
// left free on each side.
QTransform FitInto(const QRectF& area, QSizeF view, double margin);

void DrawLines(QPainter& painter, const QTransform& toPixels, const PathSet& lines, const QColor& color);
