#pragma once

#include "frame/mode_dialog.h"
#include "rotary/projection/length_dialogs.h"
#include "rotary/projection/settings.h"

class CDlgProjectMark : public CModeDialog {
public:
    enum Control {
        kMark = 20310,
        kRedLight = 20309,
        kExit = 1076,
        kReset = 1072,
        kRunTime = 1185,
        kTotalTime = 1186,
        kTotalCount = 1091,
        kContinuous = 1093,
        kSelectedOnly = 1094,
        kAlongX = 20305,
        kAlongY = 20306,
        kFocusButton = 20241,
        kFocus = 20314,
        kDiameterButton = 20242,
        kDiameter = 20308,
    };

    explicit CDlgProjectMark(CWnd* parent = nullptr);

    void OnBnClickedButtonReset() override;
    void OnBnClickedBtnFocusLength() { AskFor(CDlgProjectFocusLength(), m_ctl.FOCUS); }
    void OnBnClickedBtnPartDiameter() { AskFor(CDlgProjectPartDiameter(), m_ctl.DIAMETER); }
    void OnBnClickedRadioX() { UpdateData(true); }

private:
    void DoDataExchange(CDataExchange* dx) override;
    SettingsTable Settings() override { return m_run.Keys() + m_ctl.Keys(); }
    bool CheckEnableCard() override;
    bool CheckValues() override;
    bool ValidationBeforeMark() override;
    void StartMark() override;
    void StartRedLight() override;
    void ShowRunState(Activity kind, int running) override;
    void AskFor(CDlgProjectLength&& dialog, float& length);

    ProjectMarkCtlData m_ctl;
};
