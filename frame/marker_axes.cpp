#include "frame/mode_marker.h"

#include "frame/checks.h"
#include "host/base/lang.h"
#include "platform/prompts.h"

#include <algorithm>
#include <cmath>
#include <utility>

int CModeMarker::LimitPositionCheck()
{
    std::vector<tagAxisState> states;
    GetAdaptor()->GetAxisStates(m_pQrdPar, states, 0);
    const bool hit = std::ranges::any_of(states, &tagAxisState::OnLimit);
    if (hit)
        Fail();
    return hit;
}

bool CModeMarker::HitLimit(const CString& caption)
{
    if (!LimitPositionCheck())
        return false;
    FailAndTell(L"IDS_MSG_LIMIT", caption);
    return true;
}

bool CModeMarker::FailAndTell(const CString& key, const CString& caption)
{
    Fail();
    if (!std::exchange(m_bFailureTold, true))
        MessageBoxW(Tr(key), caption);
    return false;
}

void CModeMarker::PreventLeak()
{
    if (m_pQrdPar->ports.LeakPro && !IsRedLight()) {
        SetMoDelay(false);
        ExeDataCmd(true);
    }
}

// A move that the machine cut short or refused, unless for a stop: mostly a limit switch.
bool CModeMarker::Checked(bool moved)
{
    if (!moved && !Stopped())
        FailAndTell(LimitPositionCheck() ? L"IDS_MSG_LIMIT" : L"IDS_MOVE_NOT_MADE");
    return moved;
}

// Told in a box, since the run then ends as failed with nothing on the screen to say why.
bool CModeMarker::CanCount(double pulses)
{
    return RequireCardCount(pulses) || Fail();
}

bool CModeMarker::MoveEvenIfStopped(int axis, double pulses, int flag)
{
    return CanCount(pulses) && Checked(MoveAxis(axis, pulses, 1, flag));
}

bool CModeMarker::Move(int axis, double pulses, int flag)
{
    return !Stopped() && MoveEvenIfStopped(axis, pulses, flag);
}

bool CModeMarker::Move(std::array<int, 2> axes, std::array<double, 2> pulses, std::array<int, 2> flags)
{
    return !Stopped() && CanCount(pulses[0]) && CanCount(pulses[1]) &&
           Checked(MoveAxis(axes.data(), pulses.data(), 1, flags.data()));
}

bool CModeMarker::Home(int axis, double pulses, int flag)
{
    const HomingGuard homing(m_pQrdPar->axes.at(axis));
    const bool homed = Move(axis, pulses, flag);
    WaitForFinish();
    return homed;
}

double CModeMarker::Turn(int axis, double pulses, TurnFlag flag)
{
    if (Stopped() || !CanCount(pulses))
        return 0;
    const double turned = MoveEvenIfStopped(axis, pulses, flag) ? pulses : GetLastMovePulses();
    WaitForFinish();
    return flag == FORWARD ? turned : -turned;
}

void CModeMarker::TurnBack(int axis, double total)
{
    MoveEvenIfStopped(axis, std::fmod(total, m_pQrdPar->axes.at(axis).EAX_PPR), BACKWARD);
    WaitForFinish();
    ShowAxisPos(0);
}

void CModeMarker::AutoZero(int axis, double total)
{
    const tagAxisRow& row = m_pQrdPar->axes.at(axis);
    if (row.EAX_ZEROTYPE == ZERO_TURN_BACK)
        TurnBack(axis, total);
    else if (row.EAX_ZEROTYPE == ZERO_HOME || row.EAX_ZEROTYPE == ZERO_HOME_BEFORE_RUN)
        Home(axis, HomingPulses(row), HomingFlag(row));
    ShowAxisPos(0);
}

void CModeMarker::ShowAxisPos(double value)
{
    GetAdaptor()->UpdateState([=](tagMarkerState& state) { state.fAxisPos = static_cast<float>(value); });
}

void CModeMarker::ShowAngle(int axis, double totalPulses)
{
    ShowAxisPos(totalPulses * 360 / m_pQrdPar->axes.at(axis).EAX_PPR);
}

// Where the axis stands, in pulses from its home, whatever has moved or homed it: this run's moves and
// objects, a run before, a dialog. Read from the card's count of what the axis has travelled, homing
// included, which nothing in the module takes.
double CModeMarker::AxisPosition(int axis)
{
    WaitForFinish();
    std::vector<tagAxisState> states;
    GetAdaptor()->GetAxisStates(m_pQrdPar, states, 0);
    return states.at(axis).nPulses;
}

bool CModeMarker::RequireAxisObjectHere(const CBaseShape& shape)
{
    const auto* axisObject = dynamic_cast<const CExeAxi*>(&shape);
    if (!axisObject || IsRedLight())  // a red light passes over them
        return true;
    const CCfgAxit object = axisObject->GetCfgAxi();
    if (!RequireAxis(*m_pQrdPar, object.nAxis, AxisUseOf(object)))
        return Fail();
    if (object.bHoming)
        return RequireHoming(*m_pQrdPar, object.nAxis) || Fail();
    double pulses = ObjectPulses(object, m_pQrdPar->axes[object.nAxis]);
    if (object.nRelative != 1)
        pulses -= AxisPosition(object.nAxis);
    return CanCount(pulses) && FollowObject(object, pulses);
}
