/*
 * Feeds tests with a shape made of plain polylines, so that they choose the lines and the pen
 * themselves.
 */
#pragma once

#include "frame/canvas_view.h"
#include "host/draw/shape.h"

#include <atomic>

// Any number of polylines as one shape, which counts how often it is asked for them.
class LineShape : public CAffineShape {
public:
    explicit LineShape(PathSet lines) : m_lines(std::move(lines)) {}

    int GetShapeKind() const override { return SHAPE_VECTOR; }
    // The copy has its own lines and starts its own count at 0.
    std::unique_ptr<CBaseShape> Clone() const override { return std::make_unique<LineShape>(m_lines); }
    void GetRectangle(RectF& rect) const override { rect = PathBounds(m_lines); }
    bool GetMarkData(tagMarkDataPar& data, const tagMarkCtlData*) const override
    {
        ++m_fetches;
        return SetOutlineData(data, m_lines);
    }

    // Mutable because GetMarkData is const, atomic so that one thread can count while another
    // reads.
    mutable std::atomic<int> m_fetches = 0;

protected:
    void Transform(const Affine& map) override
    {
        for (Polyline& line : m_lines)
            map.Apply(line);
    }

private:
    PathSet m_lines;
};
