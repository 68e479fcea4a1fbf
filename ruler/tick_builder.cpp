#include "ruler/tick_builder.h"

#include "host/draw/filled_shape.h"
#include "host/draw/polyline.h"
#include "host/draw/vector_file.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kQuarterTurn = 90;

void CenterOn(CBaseShape& shape, tagPOINTF point)
{
    const tagPOINTF center = CenterOf(shape);
    shape.Move(point.x - center.x, point.y - center.y);
}

// A line, or the outline that reaches half the width to its left and to its right.
Polyline Stroke(tagPOINTF from, tagPOINTF to, float width)
{
    if (width == 0)
        return {from, to};
    const float half = width / 2;
    const tagPOINTF first{from.x - half, from.y};
    return {first, {to.x - half, to.y}, {to.x + half, to.y}, {from.x + half, from.y}, first};
}

Polyline Transposed(Polyline line)
{
    for (tagPOINTF& point : line)
        std::swap(point.x, point.y);
    return line;
}

// The same along a ray from the origin; `bearing` is in radians.
Polyline RadialStroke(float inner, float outer, double bearing, float width)
{
    const auto polar = [](double radius, double angle) {
        return Rounded({radius * std::cos(angle), radius * std::sin(angle)});
    };
    if (width == 0)
        return {polar(inner, bearing), polar(outer, bearing)};

    const auto corner = [&](float radius, double side) {
        const float half = width / 2;
        return polar(std::sqrt(radius * radius + half * half),
                     bearing + side * std::atan(width / (2 * radius)));
    };
    return {corner(inner, 1), corner(outer, 1), corner(outer, -1), corner(inner, -1), corner(inner, 1)};
}

}  // namespace

tagPOINTF CenterOf(const CBaseShape& shape)
{
    RectF rect;
    shape.GetRectangle(rect);
    return Center(rect);
}

TickBuilder::TickBuilder(const Ruler& ruler, const tagSupRulerTickCont& cond, Layout layout)
    : m_cond(cond), m_layout(layout), m_course(CourseOf(ruler)),
      m_unrolled(ruler.RULERTYPE == RULER_DISK && layout == Layout::Mark),
      m_straight(ruler.RULERTYPE == RULER_STRAIGHT), m_radius(ruler.DIAMETER * 0.5f)
{
    if (cond.TYPE == TICK_VECTOR_FILE && LoadVectorFileCore(cond.TICKVFILENAME, &m_vectorFile, 1))
        m_vectorFile->SetPen(cond.TICKPEN);
}

TickBuilder::Course TickBuilder::CourseOf(const Ruler& ruler)
{
    if (ruler.RULERTYPE == RULER_DISK)
        return Course::Round;
    return ruler.RunsAlongY() ? Course::AlongY : Course::AlongX;
}

int TickBuilder::TickCount() const
{
    const bool known = m_cond.TYPE == TICK_LINE || m_cond.TYPE == TICK_VALUE || m_cond.TYPE == TICK_TEXT;
    return known || m_vectorFile ? m_cond.TICKACCOUNT : 0;
}

// A disk is marked at the top, so each of its ticks is turned back there, and laid out along X by its angle.
// Built that way, what is marked is what is drawn, fill and all.
TickBuilder::Shape TickBuilder::Build(int tick) const
{
    Shape shape;
    switch (m_cond.TYPE) {
    case TICK_LINE: shape = BuildLine(tick); break;
    case TICK_VALUE: shape = BuildValue(tick); break;
    case TICK_TEXT: shape = BuildText(tick); break;
    default: shape = BuildVector(tick); break;
    }
    if (shape && m_unrolled) {
        const float angle = Position(tick);
        shape->Rotate(kQuarterTurn - angle, {});
        shape->Move(angle, 0);
    }
    return shape;
}

float TickBuilder::Position(int tick) const
{
    switch (m_course) {
    case Course::AlongX: return Place(tick).x;
    case Course::AlongY: return Place(tick).y;
    default: return m_cond.Position(tick) + m_cond.TICKPNTSTARTX;
    }
}

// The tick's start point. On a round disk every tick is built at the top, and then turned.
tagPOINTF TickBuilder::Place(int tick) const
{
    const float position = m_cond.Position(tick), x = m_cond.TICKPNTSTARTX, y = m_cond.TICKPNTSTARTY;
    switch (m_course) {
    case Course::AlongX: return {position + x, y};
    case Course::AlongY: return {x, position + y};
    default: return {x, y + m_radius};
    }
}

// Radians, on a round disk.
double TickBuilder::Bearing(int tick) const
{
    return Position(tick) * std::numbers::pi / 180;
}

void TickBuilder::TurnIntoPlace(CBaseShape& shape, int tick, tagPOINTF pivot) const
{
    if (m_course == Course::AlongY)
        shape.Rotate(kQuarterTurn, pivot);
    else if (m_course == Course::Round)
        shape.Rotate(Bearing(tick) * 180 / std::numbers::pi - kQuarterTurn, {});
}

Polyline TickBuilder::LinePoints(int tick) const
{
    const float at = Position(tick), width = m_cond.TICKLINEWIDTH;
    const tagPOINTF start{m_cond.TICKPNTSTARTX, m_cond.TICKPNTSTARTY};
    const tagPOINTF end{m_cond.TICKPNTENDX, m_cond.TICKPNTENDY};
    switch (m_course) {
    case Course::AlongX: {
        const bool maySlant = m_straight && m_layout == Layout::Draw;
        return Stroke({at, start.y}, {maySlant ? m_cond.Position(tick) + end.x : at, end.y}, width);
    }
    case Course::AlongY: return Transposed(Stroke({at, start.x}, {at, end.x}, width));
    default: return RadialStroke(start.y + m_radius, end.y + m_radius, Bearing(tick), width);
    }
}

TickBuilder::Shape TickBuilder::BuildLine(int tick) const
{
    auto line = std::make_unique<CPolyLine>();
    line->SetPen(m_cond.TICKPEN);
    line->m_bClosed = m_cond.TICKLINEWIDTH != 0;
    line->m_vecPoints = LinePoints(tick);
    if (line->m_bClosed)
        return Filled(std::move(line));
    return line;
}

// A text hangs from its anchor, so a value's anchor lies one height away from the start point.
TickBuilder::Shape TickBuilder::BuildValue(int tick) const
{
    const bool onDisk = m_course == Course::Round;
    const auto anchorFor = [&, place = Place(tick)](float height) -> tagPOINTF {
        if (m_course == Course::AlongY)
            return {place.x + height, place.y};
        return {place.x, m_cond.TICKPNTSTARTY + height + (onDisk ? m_radius : 0)};
    };

    const CString value = FormatValue(m_cond, tick);
    auto text = NewText(value, anchorFor(m_cond.TEXTHEIGHT));
    if (onDisk) {
        RectF measured;
        text->GetRectangle(measured);
        text->InitFontsPath(anchorFor(measured.Height), value, m_cond.FONTNAME, false);
    }
    if (!FillText(*text))
        return nullptr;
    TiltText(*text);
    TurnIntoPlace(*text, tick, text->m_ptAnchor);
    return text;
}

TickBuilder::Shape TickBuilder::BuildText(int tick) const
{
    const tagPOINTF place = Place(tick);
    auto text = NewText(m_cond.TICKTEXT, place);
    if (m_course == Course::Round)
        text->m_bCharFill = m_cond.ENABLEFILL;
    if (!FillText(*text))
        return nullptr;
    CenterOn(*text, place);
    TiltText(*text);
    TurnIntoPlace(*text, tick, place);
    if (m_course == Course::Round && m_cond.TEXTANGLE != 0)
        text->Rotate(-m_cond.TEXTANGLE, CenterOf(*text));
    return text;
}

// Filled where it ends up, so that its lines keep their spacing and angle however the file is scaled or
// turned.
TickBuilder::Shape TickBuilder::BuildVector(int tick) const
{
    Shape shape = m_vectorFile->Clone();
    const tagPOINTF place = Place(tick);
    CenterOn(*shape, place);
    shape->Zoom(place, m_cond.TICKVFILESCALEX, m_cond.TICKVFILESCALEY);
    if (m_cond.TICKVFILEANGLE != 0)
        shape->Rotate(-m_cond.TICKVFILEANGLE, place);
    TurnIntoPlace(*shape, tick, place);
    return Filled(std::move(shape));
}

std::unique_ptr<CFonts> TickBuilder::NewText(const CString& content, tagPOINTF anchor) const
{
    auto text = std::make_unique<CFonts>();
    text->m_nAlign = m_cond.TEXTALIGN;
    if (m_course != Course::Round)
        text->m_fCharSpace = m_cond.TEXTSPACE;
    text->m_fTextHeight = text->m_fCharHeight = m_cond.TEXTHEIGHT;
    text->m_fWidthRatio = m_cond.TEXTWIDTH * 100 / m_cond.TEXTHEIGHT;
    text->m_fCharWidth = m_cond.TEXTHEIGHT * text->m_fWidthRatio / 100;
    text->InitFontsPath(anchor, content, m_cond.FONTNAME, false);
    text->SetPen(m_cond.TICKPEN);
    return text;
}

void TickBuilder::TiltText(CFonts& text) const
{
    const float angle = m_cond.TEXTANGLE;
    if (m_course != Course::Round && angle != 0)
        text.Rotate(-angle, text.m_ptAnchor);
}

FILLED_PARS TickBuilder::FillSettings() const
{
    FILLED_PARS fill;
    fill.bOutLine = m_cond.ENABLEFILLOUTLINE;
    fill.bKeepSeperate = 1;
    SHAPE_FILLER_PARAM& layer = fill.layers[0];
    layer.nFillType = m_cond.FILLMODEL;
    layer.bWholeConsider = m_cond.ENABLEFILLOBJOVERALL;
    layer.nPenNum = m_cond.FILLPEN;
    layer.fLineSpacing = m_cond.FILLLINESPACE;
    layer.fMargin = m_cond.FILLMARGIN;
    layer.fAngle = m_cond.FILLANGLE;
    if (m_straight && m_cond.TYPE == TICK_VALUE && m_layout == Layout::Mark)
        layer.fCircularGap = m_cond.FILLLINESPACE;
    return fill;
}

bool TickBuilder::FillText(CFonts& text) const
{
    return !m_cond.ENABLEFILL || text.SetFontFill(FillSettings(), true, true);
}

TickBuilder::Shape TickBuilder::Filled(Shape shape) const
{
    if (!m_cond.ENABLEFILL)
        return shape;
    auto filled = std::make_unique<CFilledShape>();
    filled->m_shapes.push_back(std::move(shape));
    filled->SetParam(FillSettings());
    return filled->DoFill(0) ? std::move(filled) : nullptr;
}
