/*
 * Runs a movement plan: a pass takes the table from position to position, marks the drawing found
 * for each, and ends by returning to the start or homing. m_x and m_y carry the state between
 * steps: position in mm, planned as the last target, and passPulses as the sum since the pass
 * began; whatever moves the table must keep them in step. A false result ends the run, for a limit
 * or failed text, while a stop returns true and is found through Stopped.
 */
#include "xytable/move/marker.h"

#include "frame/checks.h"
#include "xytable/move/travel.h"

// The static_cast is unchecked, so control must really be a tagMoveMarkCtlData. m_ctl has to be
// initialised before the axes, because AxisAlong reads it.
CMoveMarker::CMoveMarker(CParaMgr* paraMgr, int qrdParIndex, tagMarkCtlData* control)
    : CModeMarker(paraMgr, qrdParIndex, control), m_ctl(static_cast<tagMoveMarkCtlData&>(*control)),
      m_x(AxisAlong(ALONG_X, m_ctl.NOWX)), m_y(AxisAlong(ALONG_Y, m_ctl.NOWY))
{
}

CMoveMarker::TableAxis CMoveMarker::AxisAlong(AxisDirection direction, float position) const
{
    // leftAt starts at the present position, so a run that moves nothing still leaves OnRunEnded a
    // position to take.
    const int index = m_ctl.AxisAlong(direction);
    (*m_ctl.leftAt)[direction] = position;
    return {direction, index, m_pQrdPar->axes.at(index), (*m_ctl.leftAt)[direction]};
}

int CMoveMarker::SendMarkData()
{
    const OutputGuard output(*this);
    FindDocuments();
    if (!RunPasses())
        return m_textFailed ? 0 : 1;

    OutputOff();
    SignalFinished();
    ClearCache();
    return 1;
}

void CMoveMarker::FindDocuments()
{
    for (const tagMovePlanItem& item : m_ctl.vecItems)
        m_itemDocs.push_back(DrawingOf(item, Docs()));
}

tagAxisState CMoveMarker::StateOf(const TableAxis& axis)
{
    std::vector<tagAxisState> states;
    GetAdaptor()->GetAxisStates(m_pQrdPar, states, 0);
    return states.at(axis.index);
}

bool CMoveMarker::RunPasses()
{
    int passesDone = 0;
    for (bool another = true; another && !Stopped();) {
        if (!RunPass())
            return false;
        another = EndPass(passesDone);
        // A stopped pass is not reported, or it would count as done.
        if (!Stopped())
            ReportPass(another);
    }
    return true;
}

bool CMoveMarker::RunPass()
{
    for (TableAxis* axis : {&m_x, &m_y}) {
        axis->passStart = axis->position;
        axis->planned = m_ctl.ABSPOS ? axis->position : 0;
        axis->passPulses = 0;
    }
    for (int item = 0; item < std::ssize(m_ctl.vecItems) && !Stopped(); ++item)
        if (!Visit(item))
            return false;

    if (IsRedLight() || Stopped())
        return true;
    if (m_ctl.TOZERO == RETURN_TO_START)
        return ReturnTo(m_x, m_ctl.STARTX) && ReturnTo(m_y, m_ctl.STARTY);
    return HomeMovedAxes();
}

bool CMoveMarker::Visit(int item)
{
    const tagMovePlanItem& place = m_ctl.vecItems[item];
    const tagDocShape* doc = m_itemDocs[item];
    const Shapes shapes = doc ? doc->shapes : Shapes();
    // Each document has its own pens, so the last one sent says nothing about this one.
    m_nLastSentPen = -1;
    if (doc)
        UseDocument(*doc);

    if (!IsRedLight()) {
        if (!Advance(m_x, place.fX) || !Advance(m_y, place.fY))
            return false;
        if (Stopped())
            return true;
        // Set after both axes have been moved, because OnPoll takes NOWX and NOWY from this
        // position.
        GetAdaptor()->UpdateState([item](tagMarkerState& state) {
            state.nPlanItem = item;
            state.nState = MARK_MARKING;
        });
    }

    OutputOn();
    if (place.MarksHere() && !shapes.empty())
        for (int time = 0; time < place.nTimes && !Stopped(); ++time)
            if (!MarkShapes(shapes))
                return false;
    ParkBeam(GetShapesRectf(shapes), true);
    return true;
}

bool CMoveMarker::MarkShapes(const Shapes& shapes)
{
    for (int i = 0; i < std::ssize(shapes) && !Stopped(); ++i) {
        m_textFailed = !RenewText(*shapes[i]);
        if (m_textFailed)
            return false;
        MarkOneShapeKeepText(shapes, shapes[i]);
        GetAdaptor()->UpdateState([i](tagMarkerState& state) { state.nShapesDone = i + 1; });
    }
    ExeDataCmd(true);
    // The table may move as soon as this method returns, so the marking has to be over.
    WaitForFinish();
    return true;
}

// With ABSPOS, a table at 50 and targets 10 and 30, the moves are -40 and 20 mm. Without it
// planned starts at 0, the moves are 10 and 20, and the table ends at 80. At 100 pulses per mm the
// first move is -4000 or 1000 pulses.
bool CMoveMarker::Advance(TableAxis& axis, float target)
{
    const double pulses = (static_cast<double>(target) - axis.planned) * PulsesPerMm(axis.row);
    axis.passPulses += pulses;
    axis.planned = target;
    const float position = m_ctl.ABSPOS ? target : axis.passStart + target;
    return MoveTo(axis, position, static_cast<float>(pulses), pulses >= 0);
}

bool CMoveMarker::ReturnTo(TableAxis& axis, float start)
{
    const double perMm = PulsesPerMm(axis.row);
    // Works from the pulses sent, not from position: with passStart 5, passPulses 4000, start 0
    // and 100 pulses per mm it is 4500, so the table goes back 4500 pulses in the negative
    // direction.
    const double beyondStart = axis.passStart * perMm + axis.passPulses - start * perMm;
    return MoveTo(axis, start, beyondStart, beyondStart < 0);
}

bool CMoveMarker::MoveTo(TableAxis& axis, float position, double pulses, bool positive)
{
    if (Stopped())
        return true;
    const double before = StateOf(axis).nPulses;
    const bool arrived = Move(axis.index, std::abs(pulses), TableFlag(axis.direction, positive));
    axis.position =
        arrived ? position : PartWay(axis.position, position, StateOf(axis).nPulses - before, axis.row);
    return !HitLimit();
}

// The homing count only bounds the search: a homing that has used it up without finding home leaves the
// table where the count has taken it, and the pass unhomed.
bool CMoveMarker::HomeMovedAxes()
{
    bool homed = true;
    for (TableAxis* axis : {&m_x, &m_y}) {
        // Pulses that cancel out, such as 500 there and 500 back, leave the axis where the pass
        // began, so it is not homed.
        if (axis->passPulses == 0 || Stopped())
            continue;
        const double before = StateOf(*axis).nPulses;
        Home(axis->index, HomingPulsesWithReserve(axis->row), TableHomingFlag(axis->direction, axis->row));
        const tagAxisState after = StateOf(*axis);
        axis->position = after.bHomed ? 0 : PartWay(axis->position, 0, after.nPulses - before, axis->row);
        homed &= after.bHomed;
    }
    if (HitLimit())
        return false;
    GetAdaptor()->UpdateState([homed = homed && !Stopped()](tagMarkerState& state) { state.bHomed = homed; });
    return true;
}

// The host keeps one state for each document, and is told of no more positions than it has documents.
void CMoveMarker::ReportPass(bool anotherFollows)
{
    const size_t told = std::min(Docs().size(), m_itemDocs.size());
    for (size_t item = 0; item < told; ++item)
        if (const tagDocShape* doc = m_itemDocs[item])
            SetDocMarkState(doc->docId, anotherFollows ? MARK_PREPARING : MARK_FINISHED);
    if (!m_ctl.bContinuous)
        GetAdaptor()->UpdateState(
            [told](tagMarkerState& state) { state.nPassesDone += static_cast<int>(told); });
}

// The host moves by the sign of the count, with flag 1 for a negative one; which way the table then goes
// depends on the axis, as for every table move. The plan goes on from where the object has left the table,
// and the way back takes the object's move back as well.
bool CMoveMarker::FollowObject(const CCfgAxit& object, double pulses)
{
    for (TableAxis* axis : {&m_x, &m_y}) {
        if (axis->index != object.nAxis)
            continue;
        // For -300 the host's flag is 1; if that is also this axis's flag for positive, the table
        // has gone 300 pulses in the positive direction.
        const bool positive = (pulses < 0 ? 1 : 0) == TableFlag(axis->direction, true);
        const double moved = positive ? std::abs(pulses) : -std::abs(pulses);
        const double target = axis->position + moved / PulsesPerMm(axis->row);
        const Travel travel(axis->row);
        if (!RequireWithinTravel(axis->direction, target, travel.lowest, travel.highest))
            return Fail();
        // Changed together, and after the travel check, so a refusal alters nothing. With planned
        // at 30, an object move of +2 mm leaves 18 mm to a target of 50.
        axis->position = static_cast<float>(target);
        axis->planned += static_cast<float>(moved / PulsesPerMm(axis->row));
        axis->passPulses += moved;
    }
    return true;
}
