#include "ruler/marker.h"

#include "ruler/tick_builder.h"

namespace {

enum Result { RUN_ENDED = 0, RUN_HIT_LIMIT = 1 };

}  // namespace

CSupRulerMarker::CSupRulerMarker(CParaMgr* paraMgr, int qrdParIndex, tagMarkCtlData* control)
    : CModeMarker(paraMgr, qrdParIndex, control), m_ctl(static_cast<SupRulerMarkCtlData&>(*control)),
      m_axis(m_pQrdPar->axes.at(m_ctl.AXIS))
{
}

int CSupRulerMarker::SendMarkData()
{
    if (Docs().empty())
        return RUN_ENDED;
    if (!RunToStart())
        return HitLimit() ? RUN_HIT_LIMIT : RUN_ENDED;

    const tagDocShape& doc = Docs().front();
    if (IsDisk())
        SortIntoSteps(doc.shapes);

    BeginDocument(doc);
    const OutputGuard output = BeginRun();
    int passesDone = 0;
    for (bool more = !Stopped(); more; more = EndPass(passesDone)) {
        if (IsRedLight())
            ShowRedLight(doc.shapes);
        else if (!MarkPass(doc.shapes))
            return RUN_HIT_LIMIT;
    }
    EndDocument();
    EndRun();
    return RUN_ENDED;
}

// Homes the axis as its homing button does, so that the ruler begins at home and no farther away than the
// axis may go to find it. Made here, and not by the dialog, so that all that stops a run stops this move too.
bool CSupRulerMarker::RunToStart()
{
    const bool wanted = !IsRedLight() && m_axis.EAX_ENABLE && m_axis.EAX_ZEROTYPE == ZERO_HOME_BEFORE_RUN;
    return !wanted ||
           Home(m_ctl.AXIS, static_cast<float>(HomingPulsesWithReserve(m_axis)), HomingFlag(m_axis));
}

// The first tick alone; the axis stands still.
void CSupRulerMarker::ShowRedLight(const Shapes& shapes)
{
    const Shapes& first = IsDisk() ? GetStepShapes(0) : shapes;
    if (first.empty())
        return;
    if (IsDisk()) {
        MarkAtOrigin(shapes, *first.front());
    } else {
        while (!Stopped())
            MarkOneShape(shapes, first.front(), 0, 0);
    }
    Execute();
}

bool CSupRulerMarker::MarkPass(const Shapes& shapes)
{
    m_carry = {};
    m_total = 0;
    return (IsDisk() ? MarkInSteps(shapes) : MarkShapeByShape(shapes)) && (!m_ctl.TOZERO || ReturnToZero());
}

// A ring stands where the dialog has said, which its shapes' centres in millimetres do not tell.
bool CSupRulerMarker::MarkShapeByShape(const Shapes& shapes)
{
    const bool told = !IsStraight() && m_ctl.angles.size() == shapes.size();
    float position = 0;
    for (size_t i = 0; i < shapes.size() && !Stopped(); ++i) {
        CBaseShape* shape = shapes[i];
        const float stop = told ? m_ctl.angles[i] : CenterAlongRuler(*shape);
        if (!Advance(stop - position))
            return false;
        position = stop;
        MarkAtOrigin(shapes, *shape);
        Execute();
        if (IsStraight() && HitLimit())
            return false;
    }
    return true;
}

// The disk turns after every step, the last one too.
bool CSupRulerMarker::MarkInSteps(const Shapes& shapes)
{
    const DiskSteps& steps = m_ctl.steps;
    if (steps.start != 0 && !Advance(steps.start))
        return false;
    for (int step = 0; step < steps.count && !Stopped(); ++step) {
        const Shapes& due = GetStepShapes(step);
        for (CBaseShape* shape : due)
            MarkAtOrigin(shapes, *shape);
        if (!due.empty())
            Execute();
        if (!Stopped() && !Advance(steps.step))
            return false;
    }
    return true;
}

// A value's centre may lie well beside its angle, by its alignment.
void CSupRulerMarker::SortIntoSteps(const Shapes& shapes)
{
    const bool told = m_ctl.angles.size() == shapes.size();
    for (size_t i = 0; i < shapes.size(); ++i) {
        const float angle = told ? m_ctl.angles[i] : CenterAlongRuler(*shapes[i]);
        m_angles[shapes[i]] = angle;
        m_shapesByStep[m_ctl.steps.StepOf(angle)].push_back(shapes[i]);
    }
}

const Shapes& CSupRulerMarker::GetStepShapes(int step) const
{
    static const Shapes kNone;
    const auto found = m_shapesByStep.find(step);
    return found == m_shapesByStep.end() ? kNone : found->second;
}

float CSupRulerMarker::PositionOf(const CBaseShape& shape) const
{
    const auto found = m_angles.find(&shape);
    return found == m_angles.end() ? CenterAlongRuler(shape) : found->second;
}

float CSupRulerMarker::CenterAlongRuler(const CBaseShape& shape) const
{
    const tagPOINTF center = CenterOf(shape);
    return RunsAlongY() ? center.y : center.x;
}

void CSupRulerMarker::MarkAtOrigin(const Shapes& shapes, CBaseShape& shape)
{
    if (Stopped())
        return;
    const float position = PositionOf(shape);
    const tagPOINTF away = RunsAlongY() ? tagPOINTF{0, position} : tagPOINTF{position, 0};
    shape.Move(-away.x, -away.y);
    MarkOneShapeKeepText(shapes, &shape);
    shape.Move(away.x, away.y);
}

void CSupRulerMarker::Execute()
{
    ExeDataCmd(true);
    WaitForFinish();
}

bool CSupRulerMarker::Advance(float way)
{
    PreventLeak();
    m_total += Turn(m_ctl.AXIS, m_carry.Step(PulsesFor(way, m_axis, IsStraight()), PulseCarry::FromOne));
    return !HitLimit();
}

// After an ordinary stop too, but not after a failure.
bool CSupRulerMarker::ReturnToZero()
{
    if (GetAdaptor()->GetState().nState == MARK_FAILED)
        return true;

    if (m_axis.EAX_ZEROTYPE == ZERO_TURN_BACK) {
        MoveEvenIfStopped(m_ctl.AXIS, IsStraight() ? m_total : std::fmod(m_total, m_axis.EAX_PPR), BACKWARD);
    } else {
        const HomingGuard homing(m_pQrdPar->axes[m_ctl.AXIS]);
        MoveEvenIfStopped(m_ctl.AXIS, std::trunc(HomingPulsesWithReserve(m_axis)),
                          IsDisk() ? HomingFlag(m_axis) : BACKWARD);
    }
    WaitForFinish();
    return !HitLimit();
}
