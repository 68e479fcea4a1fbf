/*
 * Moves the table on the operator's request. A handler checks that a move is allowed and describes
 * it as one or two legs; MoveTable hands them to an axis job, where MoveLeg drives the axis and
 * counts its pulses. The outcome of a leg goes back through Ui::Call to TakeLeg, which updates
 * NOWX or NOWY, the position from which the next move is worked out.
 */
#include "xytable/move/dialog.h"

namespace {

constexpr UINT kHomingBoxMs = 1500;

}  // namespace

// The exchange has said why it refused a step; the field then shows the step that the next jog makes.
void CDlgMoveMark::OnEnKillfocusEditMovestep()
{
    UpdateData(true);
    UpdateData(false);
}

void CDlgMoveMark::Jog(AxisDirection direction, bool positive)
{
    if (!MayMoveTable())
        return;
    const tagAxisRow row = Row(direction);
    // The sign serves the target alone; the leg gets the unsigned count and its direction
    // separately. EAX_PPR 10000, EAX_LPR 5 and a step of 0.5 give 1000 pulses.
    const float step = positive ? MOVESTEP : -MOVESTEP;
    const float target = Now(direction) + step;
    if (RequireOnTable(direction, target, Travel(row)))
        MoveTable({{direction, m_ctl.AxisAlong(direction), target, row.EAX_PPR * MOVESTEP / row.EAX_LPR,
                    positive, Leg::Jog}});
}

void CDlgMoveMark::OnBnClickedBtnSetzero()
{
    if (!MayMoveTable() || !RequireTableHoming())
        return;
    MoveTable({LegTo(ALONG_X, 0, Leg::Home), LegTo(ALONG_Y, 0, Leg::Home)},
              [this](bool succeeded) { ReportHoming(succeeded, kHomingBoxMs); });
}

void CDlgMoveMark::OnBnClickedMovePlanPos()
{
    if (!MarkedItem())
        Refuse(L"IDS_NO_OBJECT");
    m_itemList.SetFocus();
    if (!MayMoveTable() || !RequireMarkedItem())
        return;
    const tagPOINTF target{MarkedItem()->fX, MarkedItem()->fY};
    if (RequireFinitePosition(Now(), L"IDC_STATIC_NOW") &&
        RequireFinitePosition(target, L"IDC_STATIC_TARGET"))
        MoveTable({LegTo(ALONG_X, target.x, Leg::GoTo), LegTo(ALONG_Y, target.y, Leg::GoTo)});
}

// Splits the signed distance into count and direction: from 10 to 4 at 100 pulses per mm gives 600
// pulses, with positive false.
CDlgMoveMark::Leg CDlgMoveMark::LegTo(AxisDirection direction, float target, Leg::Purpose purpose) const
{
    const float pulses = (target - Now(direction)) * PulsesPerMm(Row(direction));
    return {direction, m_ctl.AxisAlong(direction), target, std::abs(pulses), pulses >= 0, purpose};
}

// One axis after the other, for as long as each arrives.
void CDlgMoveMark::MoveTable(std::vector<Leg> legs, std::function<void(bool)> done)
{
    StartMove(
        [this, legs = std::move(legs)](const AxisMover& mover) {
            // all_of stops at the first leg that fails, so Y stays put when X has not arrived.
            return std::ranges::all_of(legs, [&](const Leg& leg) { return MoveLeg(mover, leg); });
        },
        std::move(done));
}

// On the axis job's thread.
bool CDlgMoveMark::MoveLeg(const AxisMover& mover, const Leg& leg)
{
    const auto pulseCount = [&]() -> double { return mover.AxisStates().at(leg.axis).nPulses; };
    // Read before the move, as the difference tells how far an interrupted leg came.
    const double before = pulseCount();
    const bool arrived = leg.purpose == Leg::Home
                             ? mover.Home(leg.axis, TableHomingFlag(leg.direction, mover.Row(leg.axis)))
                             : mover.Move(leg.axis, leg.pulses, TableFlag(leg.direction, leg.positive));
    const double pulsesMade = pulseCount() - before;
    // Done before the limit message, so the position is already current while the box is open.
    Ui::Call([&] { TakeLeg(leg, arrived, pulsesMade); });
    // The box is this thread's own: inside a Ui::Call, an exit that waits for this thread would never end.
    if (Ui::Call([&] { return EndedOnLimit(leg); }))
        Refuse(L"IDS_MSG_LIMIT", kError);
    return arrived;
}

void CDlgMoveMark::TakeLeg(const Leg& leg, bool arrived, double pulsesMade)
{
    float& now = leg.direction == ALONG_X ? m_ctl.NOWX : m_ctl.NOWY;
    now = arrived ? leg.target : PartWay(now, leg.target, pulsesMade, Row(leg.direction));
    SendMessageW(WM_UPDATE_DATA);
}

bool CDlgMoveMark::EndedOnLimit(const Leg& leg)
{
    if (leg.purpose == Leg::Home || IsClosing() || !LimitPositionCheck())
        return false;
    // A jog asks about the switch it was heading for, so jogging off a switch brings no message.
    return leg.purpose == Leg::Jog ? IsSwitchAhead(leg.axis, leg.positive) : Switches()[leg.axis].OnLimit();
}

void CDlgMoveMark::SetStart(tagPOINTF start)
{
    m_ctl.STARTX = start.x;
    m_ctl.STARTY = start.y;
    OnUpdateData();
}
