/*
 * Declares the dialog of rotary text marking, which adds a diameter, jog buttons and a return
 * after the red light to the common character dialog.
 */
#pragma once

#include "rotary/characters/dialog.h"
#include "rotary/text/settings.h"

class CDlgRotTextMark : public CCharacterDialog {
public:
    enum Control {
        kMark = 1910,
        kRedLight = 1960,
        kStop = 20070,
        kTotalCount = 1203,
        kTurnBack = 20082,
        kDiameter = 1092,
        kHome = 1536,
        kJogLeft = 20041,
        kJogRight = 20078,
        kJogAngle = 20079,
    };

    explicit CDlgRotTextMark(CWnd* parent = nullptr);

    void OnBnClickedButtonReset() override;
    // Left turns backward and right turns forward, both by the same angle.
    void OnBnClickedButTextLeft() { JogByDegrees(m_nJogAngle, BACKWARD); }
    void OnBnClickedButTextRight() { JogByDegrees(m_nJogAngle, FORWARD); }

    static std::atomic<float> m_fTotalPulse;  // as the marker told it last; for the host to read

private:
    void DoDataExchange(CDataExchange* dx) override;
    SettingsTable Settings() override;
    bool CheckValues() override;
    bool ValidationBeforeMark() override;
    void StartMark() override;
    void StartRedLight() override;
    void OnRunEnded(const RunEnd& end) override;

    // The controls, the settings table, the checks and both kinds of run use this one record.
    RotMarkCtlData m_ctl;
    int m_nJogAngle = 10;  // degrees
};
