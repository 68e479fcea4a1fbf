#pragma once

#include "common/geometry.h"

#include <algorithm>
#include <cmath>

// The smallest rectangle round all that is added.
class Bounds {
public:
    Bounds() = default;
    template <class Points>
    explicit Bounds(const Points& points)
    {
        Add(points);
    }

    void Add(tagPOINTF point)
    {
        m_low = {std::min(m_low.x, point.x), std::min(m_low.y, point.y)};
        m_high = {std::max(m_high.x, point.x), std::max(m_high.y, point.y)};
    }
    void Add(const RectF& rect)
    {
        Add(tagPOINTF{rect.X, rect.Y});
        Add(tagPOINTF{Right(rect), Bottom(rect)});
    }
    template <class Element>
    void Add(const std::vector<Element>& elements)
    {
        for (const Element& element : elements)
            Add(element);
    }

    // All zero while nothing has been added.
    RectF Rect() const
    {
        return m_low.x > m_high.x ? RectF{}
                                  : RectF{m_low.x, m_high.y, m_high.x - m_low.x, m_high.y - m_low.y};
    }

private:
    tagPOINTF m_low{INFINITY, INFINITY}, m_high{-INFINITY, -INFINITY};
};
