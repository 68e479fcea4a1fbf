/*
 * Gives a polyline's bounds and its marking data, for which a closed line is copied and gets its
 * first point again at the end.
 */
#include "host/draw/polyline.h"

#include "host/draw/bounds.h"

void CPolyLine::GetRectangle(RectF& rect) const
{
    rect = Bounds(m_vecPoints).Rect();
}

bool CPolyLine::GetMarkData(tagMarkDataPar& data, const tagMarkCtlData*) const
{
    PathSet lines;
    if (!m_vecPoints.empty()) {
        Polyline& line = lines.emplace_back(m_vecPoints);
        if (m_bClosed && line.back() != line.front())
            line.push_back(line.front());
    }
    return SetOutlineData(data, std::move(lines));
}
