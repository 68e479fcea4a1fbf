#pragma once

#include "rotary/characters/dialog.h"
#include "rotary/ring/field_shift.h"
#include "rotary/ring/settings.h"

class CDlgRotRingMark : public CCharacterDialog {
public:
    enum Control {
        kMark = 1912,
        kRedLight = 1962,
        kStop = 20042,
        kHome = 20041,
        kTotalCount = 1091,
        kRunTime = 1185,
        kTotalTime = 1186,
        kCoordinate = 1187,
        kSecondCoordinate = 1190,
        kDiameter = 1277,
        kThickness = 1095,
        kAxisLength = 1096,
        kAngle = 1097,
        kInner = 1278,
        kRefresh = 20088,
        kReversedOrder = 20064,
        kJogStep = 1276,
        kJogLeft = 1101,
        kJogRight = 1102,
        // These five have no effect.
        kJogDown = 1103,
        kJogUp = 1104,
        kSpare1 = 1023,
        kSpare2 = 1024,
        kSpare3 = 1025,
    };

    explicit CDlgRotRingMark(CWnd* parent = nullptr);

    void OnBnClickedButtonReset() override;
    void OnBnClickedBtnLeft() { Jog(BACKWARD); }
    void OnBnClickedBtnRight() { Jog(FORWARD); }

    // What the dialog writes into the host's records (laser_offset.cpp).
    void OnBnClickedBtnRefresh();
    void OnBnClickedChkEnable();
    void SetLaserOffset();    // works it out from the ring's dimensions
    void GetLaserOffset();    // shifts the card's field by it
    void ResetLaserOffset();  // takes the shift back
    void UpdateCheckRingInner();
    void SetWorkSpace();

    static std::atomic<float> m_fTotalPulse;  // as the marker told it last; for the host to read

    // Exported, but nothing in the module calls them.
    static tagPOINTF GetRectFCenter(const RectF& rect) { return Center(rect); }
    void SetRingInnerCheckStatus(int checked) { GetDlgItem(kInner).SetCheck(checked); }

private:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    SettingsTable Settings() override;
    bool CheckValues() override;
    bool ValidationBeforeMark() override;
    void StartMark() override;
    void StartRedLight() override;
    void UpdateRedLightStateUI(int running) override;
    void OnRunEnded(const RunEnd& end) override;
    void OnClosed() override { ResetLaserOffset(); }
    void ChangeAxisParameters() override;

    void OnRedLightPressed();
    void OnMSGRedLightMarkOrder(WPARAM command, LPARAM index);
    void OnMSGTurrentCoordinate(LPARAM coordinate);
    void Jog(TurnFlag flag);
    void PrepareCard();
    void ShowOrderOfAxis();
    tagAxisRow* ChosenRow() const;  // null while no axis is chosen
    void ShowNumber(int id, float value);

    RingMarkCtlData m_ctl;
    std::shared_ptr<RingMarkCtlData> m_redLight;  // the record of the last red light
    int m_bRingInner = 0;
    float m_fJogStep = 5;  // mm
    std::array<float, 3> m_spares{};
    float m_fLaserOffset = 0;  // mm
    std::optional<FieldShift> m_fieldShift;
};
