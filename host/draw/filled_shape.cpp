/*
 * Keeps a group of shapes together with the fill lines made from their outlines. DoFill gathers
 * the outlines and runs a Filler over them; the lines are then stored, and GetMarkData hands them
 * out with the outlines. Moves, turns and zooms change the shapes and the stored lines alike,
 * without filling again.
 */
#include "host/draw/filled_shape.h"

#include "host/draw/fill.h"

#include <algorithm>

std::unique_ptr<CBaseShape> CFilledShape::Clone() const
{
    auto clone = std::make_unique<CFilledShape>();
    static_cast<CBaseShape&>(*clone) = *this;
    // Sharing the settings is enough: they are const, and SetParam puts a new object in their
    // place instead of changing them.
    clone->m_fill = m_fill;
    clone->m_fillPaths = m_fillPaths;
    for (const auto& shape : m_shapes)
        clone->m_shapes.push_back(shape->Clone());
    return clone;
}

void CFilledShape::GetRectangle(RectF& rect) const
{
    Shapes shapes;
    for (const auto& shape : m_shapes)
        shapes.push_back(shape.get());
    rect = ShapesExtent(shapes);
}

void CFilledShape::Move(float dx, float dy)
{
    for (const auto& shape : m_shapes)
        shape->Move(dx, dy);
    Affine::Shift(dx, dy).Apply(m_fillPaths);
}

void CFilledShape::Rotate(double degrees, tagPOINTF center)
{
    for (const auto& shape : m_shapes)
        shape->Rotate(degrees, center);
    Affine::Turn(degrees).About(center).Apply(m_fillPaths);
}

void CFilledShape::Zoom(tagPOINTF center, double scaleX, double scaleY)
{
    for (const auto& shape : m_shapes)
        shape->Zoom(center, scaleX, scaleY);
    // The stored lines are scaled as they are, so their spacing grows or shrinks with the shapes
    // until the next DoFill.
    Affine::Scale(scaleX, scaleY).About(center).Apply(m_fillPaths);
}

bool CFilledShape::GetMarkData(tagMarkDataPar& data, const tagMarkCtlData*) const
{
    GetRectangle(data.rect);
    data.bOutlineFirst = m_fill->bOutLineFirst;
    data.outlines.clear();
    if (m_fill->bOutLine)
        GetOutLinePath(data.outlines);
    data.fills = m_fillPaths;
    return data.HasPaths();
}

void CFilledShape::GetOutLinePath(std::vector<tagPathData>& paths) const
{
    paths.clear();
    for (const auto& shape : m_shapes) {
        // Gathered in a list of its own, because GetOutLinePath may empty the list it is given, as
        // this one does.
        std::vector<tagPathData> own;
        shape->GetOutLinePath(own);
        std::ranges::move(own, std::back_inserter(paths));
    }
}

void CFilledShape::SetPen(unsigned char pen)
{
    CBaseShape::SetPen(pen);
    for (const auto& shape : m_shapes)
        shape->SetPen(pen);
}

// The stored lines stay as they were until DoFill is called.
void CFilledShape::SetParam(FILLED_PARS fill)
{
    m_fill = std::make_shared<FILLED_PARS>(fill);
}

bool CFilledShape::DoFill(int)
{
    if (!m_shapes.empty())
        CBaseShape::SetPen(m_shapes.front()->GetPenIndex());

    std::vector<tagPathData> outlines;
    GetOutLinePath(outlines);
    std::vector<PathSet> parts;
    for (tagPathData& outline : outlines)
        parts.push_back(std::move(outline.lines));

    m_fillPaths.clear();
    const bool filled = Filler(*m_fill, FillRule::EvenOdd).Fill(parts, m_fillPaths);
    // Fill may have added the paths of some layers before it failed.
    if (!filled)
        m_fillPaths.clear();
    return filled;
}
