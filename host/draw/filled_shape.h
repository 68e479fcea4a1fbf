#pragma once

#include "host/draw/fill_records.h"
#include "host/draw/shape.h"

// Shapes together with the fill of their closed outlines. The fill follows every move, turn and zoom.
class CFilledShape : public CBaseShape {
public:
    int GetShapeKind() const override { return SHAPE_FILLED; }
    std::unique_ptr<CBaseShape> Clone() const override;
    void GetRectangle(RectF& rect) const override;
    void Move(float dx, float dy) override;
    void Rotate(double degrees, tagPOINTF center) override;
    void Zoom(tagPOINTF center, double scaleX, double scaleY) override;
    bool GetMarkData(tagMarkDataPar& data, const tagMarkCtlData* control) const override;
    void GetOutLinePath(std::vector<tagPathData>& paths) const override;
    void SetPen(unsigned char pen) override;  // of the outlines; the fill has its own

    void SetParam(FILLED_PARS fill);
    // Fills the shapes as they now stand, and takes the first one's pen. False, with no fill, when the
    // figures are impossible or would make an absurd number of lines.
    bool DoFill(int reserved);

    OwnedShapes m_shapes;

private:
    std::shared_ptr<const FILLED_PARS> m_fill = std::make_shared<FILLED_PARS>();  // shared with clones
    std::vector<tagPathData> m_fillPaths;
};
