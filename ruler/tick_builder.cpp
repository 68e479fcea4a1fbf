/*
 * Turns one condition into shapes, one per tick index. The constructor settles the course (along
 * X, along Y or round a disk) and loads the vector file, and Build then picks a builder by TYPE. A
 * builder finds the tick's start with Place or Position, makes the shape there, and tilts and
 * turns it where its kind needs that. Text is filled before it is tilted, while outlines and
 * vector copies are wrapped by Filled as the last step. Callers take indices below TickCount and
 * must expect a null shape when a fill fails.
 */
#include "ruler/tick_builder.h"

#include "host/draw/filled_shape.h"
#include "host/draw/polyline.h"
#include "host/draw/vector_file.h"

#include <cmath>

namespace {

constexpr double kQuarterTurn = 90;
constexpr double kLeastDiskTilt = 0.001;  // degrees

// Moves by the difference between the two centres, so the shape may start out anywhere.
void CenterOn(CBaseShape& shape, tagPOINTF point)
{
    const tagPOINTF center = CenterOf(shape);
    shape.Move(point.x - center.x, point.y - center.y);
}

// A line, or the outline that reaches half the width to its left and to its right.
Polyline Stroke(tagPOINTF from, tagPOINTF to, float width)
{
    // BuildLine makes the same test on the width to decide whether the path is closed, so the two
    // must change together.
    if (width == 0)
        return {from, to};
    // The width is measured along X, not across the line. From (10, 0) to (10, 5) with width 2
    // this gives (9, 0), (9, 5), (11, 5), (11, 0) and (9, 0) again, which closes the outline.
    const float half = width / 2;
    const tagPOINTF first{from.x - half, from.y};
    return {first, {to.x - half, to.y}, {to.x + half, to.y}, {from.x + half, from.y}, first};
}

// Lets a ruler along Y reuse Stroke: with X and Y swapped, the half widths spread along Y.
Polyline Transposed(Polyline line)
{
    for (tagPOINTF& point : line)
        std::swap(point.x, point.y);
    return line;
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
      m_straight(ruler.RULERTYPE == RULER_STRAIGHT), m_radius(ruler.DIAMETER * 0.5f)
{
    if (cond.TYPE == TICK_VECTOR_FILE && LoadVectorFileCore(cond.TICKVFILENAME, &m_vectorFile, 1))
        m_vectorFile->SetPen(cond.TICKPEN);
}

TickBuilder::Course TickBuilder::CourseOf(const Ruler& ruler)
{
    if (ruler.RULERTYPE == RULER_DISK)
        return Course::Disk;
    return ruler.RunsAlongY() ? Course::AlongY : Course::AlongX;
}

int TickBuilder::TickCount() const
{
    // A vector tick counts only once its file is loaded. This keeps a loop up to TickCount away
    // from BuildVector while there is no file to copy.
    const bool known = m_cond.TYPE == TICK_LINE || m_cond.TYPE == TICK_VALUE || m_cond.TYPE == TICK_TEXT;
    return known || m_vectorFile ? m_cond.TICKACCOUNT : 0;
}

TickBuilder::Shape TickBuilder::Build(int tick) const
{
    switch (m_cond.TYPE) {
    case TICK_LINE: return BuildLine(tick);
    case TICK_VALUE: return BuildValue(tick);
    case TICK_TEXT: return BuildText(tick);
    default: return BuildVector(tick);
    }
}

// A disk's line stands at its angle alone; the start X moves the other ticks by degrees.
float TickBuilder::Position(int tick) const
{
    switch (m_course) {
    case Course::AlongX: return Place(tick).x;
    case Course::AlongY: return Place(tick).y;
    default: return m_cond.TYPE == TICK_LINE ? m_cond.Position(tick) : Place(tick).x;
    }
}

// The tick's start point. A disk's has its angle for X and its distance from the centre for Y.
tagPOINTF TickBuilder::Place(int tick) const
{
    const float position = m_cond.Position(tick), x = m_cond.TICKPNTSTARTX, y = m_cond.TICKPNTSTARTY;
    switch (m_course) {
    case Course::AlongX: return {position + x, y};
    case Course::AlongY: return {x, position + y};
    // With position 30, start X 5, start Y 2 and radius 10, a disk's tick lies at angle 35 and
    // distance 12.
    default: return {position + x, y + m_radius};
    }
}

void TickBuilder::TurnIntoPlace(CBaseShape& shape, tagPOINTF pivot) const
{
    if (m_course == Course::AlongY)
        shape.Rotate(kQuarterTurn, pivot);
}

Polyline TickBuilder::LinePoints(int tick) const
{
    const float at = Position(tick), width = m_cond.TICKLINEWIDTH;
    const tagPOINTF start{m_cond.TICKPNTSTARTX, m_cond.TICKPNTSTARTY};
    const tagPOINTF end{m_cond.TICKPNTENDX, m_cond.TICKPNTENDY};
    switch (m_course) {
    case Course::AlongX: {
        // Only the drawn straight ruler uses the end X. With position 20, start X 1 and end X 3
        // the line runs from 21 to 23 there, while in the mark layout both ends stay at 21.
        const bool maySlant = m_straight && m_layout == Layout::Draw;
        return Stroke({at, start.y}, {maySlant ? m_cond.Position(tick) + end.x : at, end.y}, width);
    }
    // Here the start and end X give the line's reach, and its place along Y comes from the
    // position plus the start Y. The end Y plays no part.
    case Course::AlongY: return Transposed(Stroke({at, start.x}, {at, end.x}, width));
    default: return Stroke({at, start.y + m_radius}, {at, end.y + m_radius}, width);
    }
}

TickBuilder::Shape TickBuilder::BuildLine(int tick) const
{
    auto line = std::make_unique<CPolyLine>();
    line->SetPen(m_cond.TICKPEN);
    line->m_bClosed = m_cond.TICKLINEWIDTH != 0;
    line->m_vecPoints = LinePoints(tick);
    // A line of zero width encloses no area, so it goes back unfilled even when filling is on.
    if (line->m_bClosed)
        return Filled(std::move(line));
    return line;
}

// A text hangs from its anchor, so a value's anchor lies one height away from the start point.
TickBuilder::Shape TickBuilder::BuildValue(int tick) const
{
    const bool onDisk = m_course == Course::Disk;
    // Takes the height as a parameter because a disk needs the anchor twice, for the nominal and
    // for the measured height. Along Y the height is added to X, as the text is turned by 90
    // degrees about this anchor afterwards.
    const auto anchorFor = [&, place = Place(tick)](float height) -> tagPOINTF {
        if (m_course == Course::AlongY)
            return {place.x + height, place.y};
        return {place.x, m_cond.TICKPNTSTARTY + height + (onDisk ? m_radius : 0)};
    };

    const CString value = FormatValue(m_cond, tick);
    auto text = NewText(value, anchorFor(m_cond.TEXTHEIGHT));
    // The first layout serves to measure the text, the second puts it where its real height wants
    // it. With radius 10, start Y 1, text height 3 and a measured height of 2.5, the anchor moves
    // from 14 to 13.5.
    if (onDisk) {
        RectF measured;
        text->GetRectangle(measured);
        text->InitFontsPath(anchorFor(measured.Height), value, m_cond.FONTNAME, false);
    }
    if (!FillText(*text))
        return nullptr;
    TiltText(*text);
    TurnIntoPlace(*text, text->m_ptAnchor);
    return text;
}

TickBuilder::Shape TickBuilder::BuildText(int tick) const
{
    const tagPOINTF place = Place(tick);
    auto text = NewText(m_cond.TICKTEXT, place);
    if (m_course == Course::Disk)
        text->m_bCharFill = m_cond.ENABLEFILL;
    if (!FillText(*text))
        return nullptr;
    // Centred before the tilt, because a tilted text generally has another bounding rectangle and
    // so another centre.
    CenterOn(*text, place);
    TiltText(*text);
    // The pivot is the tick's place, on which the text is centred; a value turns about its anchor
    // instead.
    TurnIntoPlace(*text, place);
    return text;
}

// Filled where it ends up, so that its lines keep their spacing and angle however the file is scaled or
// turned.
TickBuilder::Shape TickBuilder::BuildVector(int tick) const
{
    // The loaded shape stays as it was read, so a tick never inherits the moves and scaling of the
    // one before.
    Shape shape = m_vectorFile->Clone();
    const tagPOINTF place = Place(tick);
    CenterOn(*shape, place);
    // Scaling and turning about the place come after centring there, so the copy's middle stays on
    // the tick.
    shape->Zoom(place, m_cond.TICKVFILESCALEX, m_cond.TICKVFILESCALEY);
    if (IsTilted(m_cond.TICKVFILEANGLE))
        shape->Rotate(-m_cond.TICKVFILEANGLE, place);
    TurnIntoPlace(*shape, place);
    return Filled(std::move(shape));
}

std::unique_ptr<CFonts> TickBuilder::NewText(const CString& content, tagPOINTF anchor) const
{
    auto text = std::make_unique<CFonts>();
    text->m_nAlign = m_cond.TEXTALIGN;
    text->m_fCharSpace = m_cond.TEXTSPACE;
    text->m_fTextHeight = text->m_fCharHeight = m_cond.TEXTHEIGHT;
    // A percentage of the height: height 4 and width 2 give a ratio of 50, from which the next
    // line gets the character width 2 again.
    text->m_fWidthRatio = m_cond.TEXTWIDTH * 100 / m_cond.TEXTHEIGHT;
    text->m_fCharWidth = m_cond.TEXTHEIGHT * text->m_fWidthRatio / 100;
    text->InitFontsPath(anchor, content, m_cond.FONTNAME, false);
    text->SetPen(m_cond.TICKPEN);
    return text;
}

// A disk's text leans the other way, about the foot of its tick.
void TickBuilder::TiltText(CFonts& text) const
{
    const float angle = m_cond.TEXTANGLE;
    if (!IsTilted(angle))
        return;
    // For a value this pivot lies below the anchor by the text's measured height, at the start Y
    // plus the radius, so the foot keeps its distance from the centre.
    if (m_course == Course::Disk)
        text.Rotate(angle, {text.m_ptAnchor.x, m_cond.TICKPNTSTARTY + m_radius});
    else
        text.Rotate(-angle, text.m_ptAnchor);
}

// A disk's ticks ignore a hair of a turn.
bool TickBuilder::IsTilted(float angle) const
{
    // A tilt of 0.0005 degrees is dropped on a disk but carried out on the other rulers.
    return m_course == Course::Disk ? std::abs(double(angle)) > kLeastDiskTilt : angle != 0;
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
    // Values on a straight ruler get this gap in the mark layout alone; the drawn ruler and the
    // other kinds keep the default.
    if (m_straight && m_cond.TYPE == TICK_VALUE && m_layout == Layout::Mark)
        layer.fCircularGap = m_cond.FILLLINESPACE;
    return fill;
}

// True also when filling is off, so false means that a wanted fill could not be made.
bool TickBuilder::FillText(CFonts& text) const
{
    return !m_cond.ENABLEFILL || text.SetFontFill(FillSettings(), true, true);
}

// Takes the shape over. With filling off it comes straight back; otherwise it ends up inside a
// filled shape, and is destroyed with it when DoFill fails and null is returned.
TickBuilder::Shape TickBuilder::Filled(Shape shape) const
{
    if (!m_cond.ENABLEFILL)
        return shape;
    auto filled = std::make_unique<CFilledShape>();
    filled->m_shapes.push_back(std::move(shape));
    filled->SetParam(FillSettings());
    return filled->DoFill(0) ? std::move(filled) : nullptr;
}
