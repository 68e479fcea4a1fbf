#include "frame/single_axis_dialog.h"

#include "common/numbers.h"
#include "host/panes/axis_dialog.h"

#include <utility>

namespace {

// The angle that a device's marker has left, in pulses within one revolution; it then shows 0. Markers turn
// by whole pulses, so rounding undoes what the way through degrees has cost.
double TakeShownTurn(CMarkAdaptor& device, const tagAxisRow& row)
{
    double degrees = 0;
    device.UpdateState([&](tagMarkerState& state) { degrees = std::exchange(state.fAxisPos, 0); });
    return std::fmod(RoundHalfAway(degrees * row.EAX_PPR / 360), row.EAX_PPR);
}

}  // namespace

CSingleAxisDialog::CSingleAxisDialog(const ModeTraits& traits, CWnd* parent) : CModeDialog(traits, parent)
{
    MapClick(traits.homeButton, [this] { OnBnClickedHome(); });
}

void CSingleAxisDialog::ChangeAxisParameters()
{
    RunAxisDialog([](CDlgAxisCfg& dialog) { dialog.GetPartEditGayDialog(true); });
    ShowHomeButton();
}

void CSingleAxisDialog::ShowHomeButton()
{
    ShowHomeButtonFor(ChosenAxis());
}

void CSingleAxisDialog::ShowHomeButtonFor(int axis)
{
    SetExtAxiBtnShowWindow(!IsAxisRow(axis) || Card().axes[axis].EAX_ZEROTYPE != ZERO_TURN_BACK);
}

void CSingleAxisDialog::OnCbnSelchangeAxis()
{
    UpdateData(true);
    ShowHomeButton();
}

bool CSingleAxisDialog::MayMoveAxis(AxisUse use)
{
    return IsIdle() && CheckEnableCard() && UpdateData(true) && RequireAxis(Card(), ChosenAxis(), use);
}

void CSingleAxisDialog::JogByDegrees(const int& degrees, TurnFlag flag)
{
    if (!MayMoveAxis())
        return;
    const long long wholePulses = Card().axes[ChosenAxis()].EAX_PPR * static_cast<long long>(degrees) / 360;
    ThreadMoveAxis(static_cast<double>(wholePulses), flag);
}

void CSingleAxisDialog::OnBnClickedHome()
{
    if (MayMoveAxis())
        ThreadCalGotoZero();
}

void CSingleAxisDialog::ThreadMoveAxis(double pulses, int flag, std::function<void(bool)> done)
{
    StartMove([=, axis = ChosenAxis()](const AxisMover& mover) { return mover.Move(axis, pulses, flag); },
              std::move(done));
}

void CSingleAxisDialog::ThreadCalGotoZero()
{
    if (!RequireHoming(Card(), ChosenAxis()))
        return;
    StartMove([axis = ChosenAxis()](
                  const AxisMover& mover) { return mover.Home(axis, HomingFlag(mover.Row(axis))); },
              [this](bool succeeded) { OnHomed(succeeded); });
}

void CSingleAxisDialog::TurnBackAfterRedLight(const RunEnd& end, const std::map<CString, int>& axisByDevice)
{
    if (end.kind != Activity::RedLight || !end.byOperator || end.emergency || end.byStopInput || !IsIdle())
        return;

    struct Turn {
        CString devNo;
        int axis = 0;
        double pulses = 0;
    };
    std::vector<Turn> turns;
    for (const auto& [devNo, axis] : axisByDevice) {
        if (std::ranges::count(end.devices, devNo) == 0)
            continue;
        const tagAxisRow& row = Manager().GetQrdParByDev(devNo)->axes.at(axis);
        if (const double pulses = TakeShownTurn(*Manager().GetDevAdaptor(devNo), row); pulses != 0)
            turns.push_back({devNo, axis, pulses});
    }
    if (turns.empty())
        return;
    StartMove([turns](const AxisMover& mover) {
        return std::ranges::all_of(turns, [&](const Turn& turn) {
            return mover.On(turn.devNo)
                .Move(turn.axis, std::abs(turn.pulses), turn.pulses > 0 ? BACKWARD : FORWARD);
        });
    });
}
