#pragma once

#include "host/draw/shape.h"

class CPolyLine : public CAffineShape {
public:
    int GetShapeKind() const override { return SHAPE_POLYLINE; }
    std::unique_ptr<CBaseShape> Clone() const override { return std::make_unique<CPolyLine>(*this); }
    void GetRectangle(RectF& rect) const override;
    bool GetMarkData(tagMarkDataPar& data, const tagMarkCtlData* control) const override;

    int m_bClosed = 0;  // the line goes back to its first point, unless it ends there anyway
    Polyline m_vecPoints;

protected:
    void Transform(const Affine& map) override { map.Apply(m_vecPoints); }
};
