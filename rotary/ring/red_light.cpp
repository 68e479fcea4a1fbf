/*
 * Shows one item of the chosen document in red light, over and over, until another index is asked
 * for or the run stops. RunRedLight lists the items once and then follows the shared command and
 * index: it announces the item's centre, turns the axis there if the item is new, and leaves the
 * redrawing to ShowWhileChosen. After the loop it turns the axis back.
 */
#include "rotary/ring/marker.h"
#include "rotary/ring/messages.h"
#include "rotary/ring/red_items.h"

#include <algorithm>
#include <utility>

namespace {

constexpr DWORD kRedrawPauseMs = 50;

}  // namespace

bool CRotRingMarker::RunRedLight()
{
    const auto doc = std::ranges::find(Docs(), CString(m_ctl.pRedDocId), &tagDocShape::docId);
    if (doc == Docs().end())
        return Fail();
    const std::vector<RedItem> items = RedItemsOf(doc->shapes);
    if (items.empty())
        return Fail();
    UseDocument(*doc);

    // Points into items, which stays unchanged during the loop, so the address is enough to tell
    // one item from another.
    const RedItem* lastItem = nullptr;
    while (!Stopped()) {
        const int index = m_ctl.nRedLightIndex;
        // An index outside the list shows the first item: with 4 items, both -1 and 4 lead to item
        // 0.
        const RedItem& item = items[index >= 0 && index < std::ssize(items) ? index : 0];
        if (m_ctl.nRedLightCmd == RED_CANCEL)
            SetStopMark(true);
        if (!AnnounceItem(item.center))
            return false;
        // The index may have gone and come back; a turn of no way would still add the gap.
        if (std::exchange(lastItem, &item) != &item)
            TurnEitherWay(GoTo(item.center), GapPulses());
        // Gets the index as it was read, not the corrected one, because it is compared with the
        // shared value; a corrected one would differ at once and nothing would be drawn.
        ShowWhileChosen(item, index);
    }

    StartMarkCMD();
    TurnBack(m_ctl.AxisId, PassTotal());
    StopMarkCMD(1);
    return true;
}

// Shape by shape and line by line, and within a line as the characters come under the lens.
std::vector<CRotRingMarker::RedItem> CRotRingMarker::RedItemsOf(const Shapes& shapes)
{
    std::vector<RedItem> items;
    for (CBaseShape* shape : shapes) {
        if (const CFonts* text = AsCharacterText(*shape)) {
            Characters characters = RedLightCharacters(*text);
            PutInOrder(characters);
            // The sort has to be stable to keep the order that PutInOrder gave the characters
            // within a line.
            std::ranges::stable_sort(characters.records, {}, &CharCenterRec::nLine);
            for (const CharCenterRec& record : characters.records)
                items.push_back({shape, std::move(characters.DataOf(record)), record});
        } else if (!IsActionObject(*shape)) {
            tagMarkDataPar data = GetShapeData(*shape);
            // Must be taken before data is moved into the list.
            const CharCenterRec center = RecordOf(data);
            items.push_back({shape, std::move(data), center});
        }
    }
    return items;
}

// Takes a copy of the item, since it adds an outline and shifts the paths; the listed item must
// stay as it was for the next visit.
std::vector<tagPathData> CRotRingMarker::RedPathsOf(RedItem item) const
{
    if (!item.data.HasPaths())
        return {};
    if (m_pQrdPar->redLight.OUTLINETYPE == OUTLINE_FRAME)
        item.data.outlines.push_back({item.shape->GetPenIndex(), 1, {Outline(item.data.rect)}});
    else if (m_pQrdPar->redLight.OUTLINETYPE == OUTLINE_PATHS)
        AddRedLightOutline(*item.shape, item.data);
    for (tagPathData& path : item.data.outlines)
        CenterInField(path.lines, item.center);
    return std::move(item.data.outlines);
}

void CRotRingMarker::ShowWhileChosen(const RedItem& item, int index)
{
    const std::vector<tagPathData> paths = RedPathsOf(item);
    SelectPen(item.shape->GetPenIndex());
    SetRedLightDutyByShare();
    while (!Stopped() && m_ctl.nRedLightIndex == index) {
        for (const tagPathData& path : paths) {
            MarkOnePath(path);
            ExeDataCmd(true);
        }
        if (paths.empty())
            WaitForFinish();  // keeps in step with the card all the same
        Pause(kRedrawPauseMs);
    }
    ClearCache();
}
