/*
 * Marks shapes in turn on a rotating part, or shows one item in red light. MarkShape sends axis
 * moves and other action objects their own way; a text is split into characters and another shape
 * becomes a single item, so both pass through the same ordering and marking. In red light the
 * first item found is held until the stop. Functions that return false end the run early, and then
 * SendMarkData skips EndRun.
 */
#include "rotary/text/marker.h"

#include "frame/messages.h"
#include "host/draw/action_shapes.h"
#include "rotary/text/snap.h"

// The control record must really be a RotMarkCtlData, as the cast does not check it.
CRotTextMarker::CRotTextMarker(CParaMgr* paraMgr, int qrdParIndex, tagMarkCtlData* control)
    : CCharacterMarker(paraMgr, qrdParIndex, control, SetupOf(static_cast<RotMarkCtlData&>(*control)))
{
}

CCharacterMarker::Setup CRotTextMarker::SetupOf(const RotMarkCtlData& ctl)
{
    return {ctl.AxisId, ctl.DIAMETER, ctl.AutoZero, L"IDC_RATE_TEXT_TITLE", WM_MSG_TOTAL_PULSE_NUM};
}

int CRotTextMarker::SendMarkData()
{
    // Held in a local until the function returns, so it outlives EndRun.
    const OutputGuard output = BeginRun();
    if (MarkDocuments())
        EndRun();
    return m_refusedAxisObject;
}

bool CRotTextMarker::MarkShape(const Shapes& shapes, size_t index)
{
    CBaseShape& shape = *shapes[index];
    // Tested before the other action objects, so an axis move reaches RunAxisObject whatever
    // IsActionObject says of it.
    if (shape.GetShapeKind() == SHAPE_AXIS_MOVE)
        return RunAxisObject(dynamic_cast<const CExeAxi&>(shape));
    if (IsActionObject(shape)) {
        RunActionObject(shapes, shape);
        return true;
    }
    return MarkItemByItem(shape, StartsPass(shapes, index)) && EndShape();
}

// To the item's left or lower edge, not to its centre.
float CRotTextMarker::FirstWay(const RectF& item) const
{
    return m_pCtlData->AxisDir == ALONG_Y ? -Bottom(item) : item.X;
}

bool CRotTextMarker::MarkItemByItem(CBaseShape& shape, bool startsPass)
{
    SelectPen(shape.GetPenIndex());
    const CFonts* text = AsCharacterText(shape);
    // Comes before the characters are read, so that they are those of the renewed text.
    if (!RenewText(shape))  // a text taken whole as well
        return false;
    Characters items = text ? CharactersOf(*text, IsRedLight()) : WholeShape(shape);
    ShowTurn();
    PutInOrder(items);
    if (!IsRedLight())
        return MarkItems(items, startsPass);

    // As the first character would be marked, even where shapes without one come before it.
    if (!items.records.empty()) {
        const CharCenterRec& first = items.records.front();
        TurnToShape(items.DataOf(first), first, startsPass);
        ShowUntilStopped(shape, items.DataOf(first), first);
    }
    return true;
}

// Static, so that the dialog can ask before a run exists. It reads characters through CharactersOf
// with the red light flag, just as the run does.
bool CRotTextMarker::HasRedLightItem(const Shapes& shapes)
{
    return std::ranges::any_of(shapes, [](CBaseShape* shape) {
        if (IsActionObject(*shape))
            return false;
        if (const CFonts* text = AsCharacterText(*shape)) {
            Characters items = CharactersOf(*text, true);
            return std::ranges::any_of(
                items.records, [&](const CharCenterRec& record) { return items.DataOf(record).HasPaths(); });
        }
        tagMarkDataPar data;
        data.bRedLight = true;
        shape->GetMarkData(data, nullptr);
        return data.HasPaths();
    });
}

Characters CRotTextMarker::CharactersOf(const CFonts& text, bool forRedLight)
{
    Characters items;
    text.GetCharsMarkData(items.lines, forRedLight);
    // Done before the records are built, so that they are made from the shortened lines. An item
    // goes only if it lacks both width and height: one of width 0 and height 3 stays.
    for (auto& line : items.lines)
        std::erase_if(
            line, [](const tagMarkDataPar& item) { return item.rect.Width <= 0 && item.rect.Height <= 0; });
    items.records = RecordsOf(items.lines);
    // With centres at x 10.00 and 10.05 in one line, the second becomes 10.00 and needs no turn of
    // its own.
    SnapCenters(items.records);
    return items;
}

// Wraps the shape as one line with one character, so the code for texts can take it unchanged.
Characters CRotTextMarker::WholeShape(CBaseShape& shape)
{
    Characters items;
    tagMarkDataPar& item = items.lines.emplace_back().emplace_back(GetShapeData(shape));
    items.records = RecordsOf(items.lines);
    if (HasNoSize(item.rect) && !IsRedLight())
        shape.GetRectangle(item.rect);
    return items;
}

void CRotTextMarker::ShowUntilStopped(CBaseShape& shape, tagMarkDataPar& item, const CharCenterRec& center)
{
    // Stays empty for any other outline type, and then the loop below runs without lines to draw.
    tagPathData shown;
    if (m_pQrdPar->redLight.OUTLINETYPE == OUTLINE_FRAME) {
        shown = {shape.GetPenIndex(), 1, {Outline(item.rect)}};
    } else if (m_pQrdPar->redLight.OUTLINETYPE == OUTLINE_PATHS) {
        AddRedLightOutline(shape, item);
        if (!item.outlines.empty())
            shown = item.outlines.front();
    }
    CenterInField(shown.lines, center);
    SetRedLightDutyByShare();
    while (!Stopped())
        MarkOnePath(shown);
}

bool CRotTextMarker::RunAxisObject(const CExeAxi& shape)
{
    // Set before anything can fail, because SendMarkData returns this flag. An axis that IsAxisRow
    // rejects also fails the run, but leaves the flag false and the result 0.
    m_refusedAxisObject = IsRedLight() || m_pCtlData->hostNoAxisObjects;
    const CCfgAxit object = shape.GetCfgAxi();
    if (m_refusedAxisObject || !IsAxisRow(object.nAxis))
        return Fail();

    if (!(object.bHoming ? HomeObjectAxis(object.nAxis) : MoveObjectAxis(object)))
        return false;
    SetDelayTime(m_pCurPen->nEndDelay);
    return true;
}

bool CRotTextMarker::MoveObjectAxis(const CCfgAxit& object)
{
    double move = ObjectPulses(object, m_pQrdPar->axes[object.nAxis]);
    // An absolute target becomes a distance from the present position: target 1000 with the axis
    // at 1500 gives -500, which is 500 pulses backward.
    if (object.nRelative != 1)
        move -= AxisPosition(object.nAxis);
    // Keeps an infinite or undefined distance from reaching Turn.
    if (!std::isfinite(move))
        return Fail();
    Turn(object.nAxis, std::abs(move), move < 0 ? BACKWARD : FORWARD);
    return true;
}

bool CRotTextMarker::HomeObjectAxis(int axis)
{
    if (Stopped() || !MoveAxisProcessToZero(axis, 1))
        return Stopped() || Fail();  // a stop is no failure: the run ends as after any other
    return true;
}
