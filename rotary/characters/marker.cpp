/*
 * Carries out the passes of a run. MarkPass clears m_pass and hands the shapes one by one to
 * MarkShape, which the derived class supplies; MarkItems then marks a shape's items and turns the
 * part between them. The last centre, the pulse carry and the running total in m_pass go on from
 * shape to shape, so the shapes of a pass must be handled in their order.
 */
#include "rotary/characters/marker.h"

#include <algorithm>
#include <numbers>
#include <utility>

namespace {

constexpr DWORD kPauseAfterPassMs = 500;

}  // namespace

// An axis number outside the record's axes throws from at(), so no marker comes into being for it.
CCharacterMarker::CCharacterMarker(CParaMgr* paraMgr, int qrdParIndex, tagMarkCtlData* control,
                                   const Setup& setup)
    : CModeMarker(paraMgr, qrdParIndex, control), m_setup(setup), m_axis(m_pQrdPar->axes.at(setup.axis))
{
}

bool CCharacterMarker::MarkDocuments()
{
    return MarkEachDocument([this](const Shapes& shapes) { return MarkPass(shapes); }, kPauseAfterPassMs);
}

bool CCharacterMarker::MarkPass(const Shapes& shapes)
{
    m_pass = {};
    // A stop ends the loop but still returns true; only a MarkShape that fails gives false.
    for (size_t i = 0; i < shapes.size() && !Stopped(); ++i)
        if (!MarkShape(shapes, i))
            return false;
    if (m_setup.autoZero && !Stopped())
        AutoZero(m_setup.axis, m_pass.total);
    return true;
}

bool CCharacterMarker::StartsPass(const Shapes& shapes, size_t index)
{
    // An empty range counts as true, so index 0 starts the pass. With action objects at 0 and 1,
    // index 2 does too; one ordinary shape before it makes this false.
    return std::all_of(shapes.begin(), shapes.begin() + static_cast<std::ptrdiff_t>(index),
                       [](const CBaseShape* shape) { return IsActionObject(*shape); });
}

void CCharacterMarker::RunActionObject(const Shapes& shapes, CBaseShape& shape)
{
    if (!RequireAxisObjectHere(shape))
        return;
    MarkOneShape(shapes, &shape, 0, 0);
    WaitForFinish();
}

void CCharacterMarker::PutInOrder(Characters& items) const
{
    // MarkItems makes a turn for each record, so an item without paths must go before that or it
    // would cost a turn for nothing.
    std::erase_if(items.records,
                  [&](const CharCenterRec& record) { return !items.DataOf(record).HasPaths(); });
    SortInAxisOrder(items.records, m_pCtlData->AxisDir, m_axis.EAX_ENABLE);
}

bool CCharacterMarker::MarkItems(Characters& items, bool startsPass)
{
    const std::vector<CharCenterRec>& records = items.records;
    for (size_t i = 0; i < records.size() && !Stopped(); ++i) {
        tagMarkDataPar& item = items.DataOf(records[i]);
        if (!AnnounceItem(records[i]))
            return false;
        if (i == 0)
            TurnToShape(item, records[i], startsPass);
        MarkItem(item, records[i]);
        // The turn to the next item follows the marking of this one, so only the first item needs
        // a turn before it. The last one turns by 0, which still goes through PreventLeak and
        // refreshes the angle shown.
        if (i + 1 < records.size())
            TurnTo(records[i + 1]);
        else
            TurnOn(0);
    }
    return true;
}

void CCharacterMarker::MarkItem(tagMarkDataPar& item, const CharCenterRec& center)
{
    if (m_pCtlData->AxisDir != ALONG_X && m_pCtlData->AxisDir != ALONG_Y)
        return;
    const auto markAll = [&](std::vector<tagPathData>& paths) {
        for (tagPathData& path : paths) {
            if (Stopped())
                return;
            // This shifts the item's own paths, not a copy, so an item must come through here only
            // once.
            CenterInField(path.lines, center);
            MarkOnePath(path);
        }
    };
    markAll(item.bOutlineFirst ? item.outlines : item.fills);
    markAll(item.bOutlineFirst ? item.fills : item.outlines);
}

bool CCharacterMarker::EndShape()
{
    if (!Stopped())
        ExeDataCmd(true);
    // Keeps the total within one turn: at 10000 pulses per turn, 9000 + 3000 leaves 2000. A
    // backward total stays negative, as fmod keeps the sign.
    m_fTotalPulse =
        std::fmod(m_fTotalPulse + static_cast<float>(m_pass.total), static_cast<float>(m_axis.EAX_PPR));
    return PostToDialog(m_setup.dialogTitleKey, m_setup.totalPulseMessage, m_fTotalPulse);
}

void CCharacterMarker::CenterInField(PathSet& lines, const CharCenterRec& center) const
{
    // Only the coordinate along the turn is taken out; across it the item keeps its place.
    if (m_pCtlData->AxisDir == ALONG_X)
        OffsetPaths(lines, center.x, 0);
    else if (m_pCtlData->AxisDir == ALONG_Y)
        OffsetPaths(lines, 0, -center.y);
}

double CCharacterMarker::Pulses(double way) const
{
    // The way as a share of the circumference: at a diameter of 20 mm (62.83 mm around) and 10000
    // pulses per turn, 31.42 mm gives 5000 pulses. The diameter must not be 0.
    return way * m_axis.EAX_PPR / (std::numbers::pi * m_setup.diameter);
}

double CCharacterMarker::GoTo(const CharCenterRec& center)
{
    // The stored centre moves on with each call, so a second call for the same centre returns 0.
    // Along X, 10 to 25 is a way of 15; along Y, 25 down to 10 is also 15.
    const tagPOINTF from = std::exchange(m_pass.lastCenter, {center.x, center.y});
    switch (m_pCtlData->AxisDir) {
    case ALONG_X: return double(center.x) - from.x;
    case ALONG_Y: return double(from.y) - center.y;
    default: return 0;
    }
}

void CCharacterMarker::TurnTo(const CharCenterRec& center)
{
    TurnOn(m_pass.carry.Step(Pulses(GoTo(center)) + GapPulses(), PulseCarry::AboveOne));
}

void CCharacterMarker::TurnToShape(const tagMarkDataPar& item, const CharCenterRec& center, bool startsPass)
{
    if (startsPass) {
        TurnEitherWay(FirstWay(item.rect));
        // Called only to store the centre, as FirstWay has already given the distance. Without it
        // the next TurnTo would measure from the origin.
        GoTo(center);
    } else {
        TurnTo(center);
    }
}

void CCharacterMarker::TurnEitherWay(double way, double extraPulses)
{
    // The count is made from the size of the way, and its sign only picks the direction below, so
    // extraPulses lengthens the turn both ways.
    const double pulses = m_pass.carry.FirstStep(static_cast<float>(extraPulses + Pulses(std::abs(way))));
    if (pulses == 0)
        return;
    m_pass.total += Turn(m_setup.axis, pulses, way > 0 ? FORWARD : BACKWARD);
    ShowTurn();
}

void CCharacterMarker::TurnOn(double pulses)
{
    if (Stopped())
        return;
    PreventLeak();
    m_pass.total += Turn(m_setup.axis, pulses);
    ShowTurn();
}
