#pragma once

#include "frame/mode_dialog.h"

// The dialog of a mode that works with one rotary or extended axis, which the operator can jog and home.
class CSingleAxisDialog : public CModeDialog {
public:
    void SetExtAxiBtnShowWindow(int show) { Show({m_traits.homeButton}, show); }

protected:
    CSingleAxisDialog(const ModeTraits& traits, CWnd* parent);

    virtual int ChosenAxis() const = 0;
    virtual void OnHomed(bool /*succeeded*/) {}

    void ChangeAxisParameters() override;
    virtual void ShowHomeButton();  // unless the chosen axis has no home
    void ShowHomeButtonFor(int axis);
    void OnCbnSelchangeAxis();  // for the list that chooses the axis

    // Idle, with a device, valid controls and a usable axis.
    bool MayMoveAxis(AxisUse use = AxisUse::Turning);
    // Takes the controls first, so `degrees` may be a member bound to one.
    void JogByDegrees(const int& degrees, TurnFlag flag);
    void OnBnClickedHome();

    // Each starts its move on the axis job's thread.
    void ThreadMoveAxis(double pulses, int flag, std::function<void(bool succeeded)> done = {});
    void ThreadCalGotoZero();
    // For the end of a run, or of a multi-device red light. If the operator has stopped a red light, turns
    // each of these devices' axes back by the angle that its marker showed last: so the marker shows what it
    // has really turned, and leaves that standing.
    void TurnBackAfterRedLight(const RunEnd& end, const std::map<CString, int>& axisByDevice);
};
