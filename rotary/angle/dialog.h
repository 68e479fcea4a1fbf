/*
 * Declares the dialog for rotary angle marking: its control numbers, its settings and the steps
 * that it overrides in CSingleAxisDialog. The base class drives the overrides, while m_ctl holds
 * what the controls, the stored settings and the marker share.
 */
#pragma once

#include "frame/single_axis_dialog.h"
#include "rotary/angle/settings.h"

class CDlgRotAngleMark : public CSingleAxisDialog {
public:
    // These are the numbers of the controls in form 327, by which clicks and data exchange find
    // them, so a change here needs the same change in the form.
    enum Control {
        kMark = 1900,
        kRedLight = 1950,
        kStop = 20041,
        kAxisParam = 15,
        kExit = IDOK,
        kReset = 1072,
        kTotalCount = 1091,
        kContinuous = 1093,
        kSelectedOnly = 1094,
        kPortCheck = 1029,
        kPortList = 20025,
        kAxis = 1131,
        kAxisDir = 20076,
        kToZero = 1095,
        kByShape = 20035,
        kEqualSteps = 20033,
        kFullCircle = 20034,
        kAngleGapLabel = 1287,
        kAngleGap = 20028,
        kAngleCountLabel = 20119,
        kAngleCount = 20118,
        kCircleCountLabel = 20051,
        kCircleCount = 20031,
        kJogLeft = 1101,
        kJogRight = 1102,
        kMoveStep = 1242,
        kHome = 1533,
    };

    explicit CDlgRotAngleMark(CWnd* parent = nullptr);

    void ChangeRotType(int type);
    void OnBnClickedRadioShape();
    void OnBnClickedBtnLeft() { JogByDegrees(m_nMoveStep, BACKWARD); }
    void OnBnClickedBtnRight() { JogByDegrees(m_nMoveStep, FORWARD); }

private:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    SettingsTable Settings() override;
    bool CheckValues() override;
    bool ValidationBeforeMark() override;
    void StartMark() override;
    void StartRedLight() override;
    void OnRunEnded(const RunEnd& end) override;
    // Answers from the record, so a new choice in the list counts once the controls have been
    // read.
    int ChosenAxis() const override { return m_ctl.AxisId; }

    RotAngleMarkCtlData m_ctl;
    // Kept between sessions under "MoveStep" and limited to 0 to 360 by the data exchange.
    int m_nMoveStep = 10;  // degrees
};
