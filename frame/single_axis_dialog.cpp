#include "frame/single_axis_dialog.h"

#include "host/panes/axis_dialog.h"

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
    StartMove([axis = ChosenAxis()](
                  const AxisMover& mover) { return mover.Home(axis, HomingFlag(mover.Row(axis))); },
              [this](bool succeeded) { OnHomed(succeeded); });
}
