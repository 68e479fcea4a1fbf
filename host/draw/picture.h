#pragma once

#include "host/draw/shape.h"

// A picture, marked as one dot in the middle of each dark pixel; greys are dithered. Its marking data holds
// the dots as an outline path of one-point lines.
class CPicture : public CAffineShape {
public:
    CPicture(Bitmap bitmap, const RectF& rect);
    // Null when the file is no picture. A very large one is scaled down. UI thread only.
    static std::unique_ptr<CPicture> Load(const CString& path, const RectF& rect);

    int GetShapeKind() const override { return SHAPE_PICTURE; }
    std::unique_ptr<CBaseShape> Clone() const override { return std::make_unique<CPicture>(*this); }
    void GetRectangle(RectF& rect) const override;
    bool GetMarkData(tagMarkDataPar& data, const tagMarkCtlData* control) const override;

    // The dots in `rect`, with a type for each. Its left and top edges belong to it, the other two do not,
    // so rectangles that adjoin share no dot.
    void GetMarkBitmapPoints(Polyline& points, std::vector<unsigned char>& types, const RectF& rect) const;
    // Upright, between two opposite corners of `pixels`, whose sizes may be negative.
    void Draw(Graphics& graphics, const RectF& pixels, float originX, float originY) const;

protected:
    void Transform(const Affine& map) override { m_placement = m_placement.Then(map); }

private:
    template <class Visit>
    void ForEachDot(Visit visit) const;

    std::shared_ptr<const Bitmap> m_dots;  // black and white; shared with clones
    Affine m_placement;                    // from pixels to the document
};
