#include "rotary/ring/marker.h"

#include "rotary/ring/messages.h"

CRotRingMarker::CRotRingMarker(CParaMgr* paraMgr, int qrdParIndex, tagMarkCtlData* control)
    : CCharacterMarker(paraMgr, qrdParIndex, control, SetupOf(static_cast<RingMarkCtlData&>(*control))),
      m_ctl(static_cast<RingMarkCtlData&>(*control))
{
}

CCharacterMarker::Setup CRotRingMarker::SetupOf(const RingMarkCtlData& ctl)
{
    return {ctl.AxisId, ctl.DIAMETER, ctl.AutoZero, kRingTitleKey, WM_MSG_RING_TOTAL_PULSE_NUM};
}

int CRotRingMarker::SendMarkData()
{
    const OutputGuard output = BeginRun();
    if (IsRedLight() ? RunRedLight() : MarkDocuments())
        EndRun();
    return 0;
}

bool CRotRingMarker::MarkShape(const Shapes& shapes, size_t index)
{
    CBaseShape& shape = *shapes[index];
    SelectPen(shape.GetPenIndex());
    if (IsActionObject(shape)) {
        RunActionObject(shapes, shape);
        return true;
    }
    CFonts* text = AsCharacterText(shape);
    return (text ? MarkText(*text, StartsPass(shapes, index)) : MarkWholeShape(shape)) && EndShape();
}

float CRotRingMarker::FirstWay(const RectF& item) const
{
    return m_ctl.AxisDir == ALONG_X ? Center(item).x : -Center(item).y;
}

bool CRotRingMarker::AnnounceItem(const CharCenterRec& center)
{
    const float coordinate = m_ctl.AxisDir == ALONG_X ? center.x : center.y;
    return PostToDialog(kRingTitleKey, WM_MSG_CURRENT_COORDINATE, coordinate * kCoordinateUnitsPerMm);
}

bool CRotRingMarker::MarkText(CFonts& text, bool startsPass)
{
    if (!RenewText(text))
        return false;
    Characters items;
    text.GetCharsMarkData(items.lines, false);
    ShowTurn();
    for (auto& line : items.lines)
        for (tagMarkDataPar& item : line)
            if (const auto single = HasNoSize(item.rect) ? OneCharacterText(text, item) : nullptr)
                single->GetRectangle(item.rect);
    items.records = RecordsOf(items.lines);
    PutInOrder(items);
    return MarkItems(items, startsPass);
}

bool CRotRingMarker::MarkWholeShape(CBaseShape& shape)
{
    if (!RenewText(shape))  // a text that is never taken apart
        return false;
    tagMarkDataPar item = GetShapeData(shape);
    const CharCenterRec center = RecordOf(item);
    if (!AnnounceItem(center))
        return false;
    TurnTo(center);
    MarkItem(item, center);
    if (!Stopped()) {
        PreventLeak();
        ExeDataCmd(true);
        WaitForFinish();
    }
    return true;
}
