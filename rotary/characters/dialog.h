#pragma once

#include "frame/single_axis_dialog.h"

// What the ring and text dialogs share.
class CCharacterDialog : public CSingleAxisDialog {
public:
    enum SharedControl {
        kAxisParam = 15,
        kExit = 1076,
        kContinuous = 1093,
        kSelectedOnly = 1094,
        kPortCheck = 1029,
        kPortList = 20025,
        kAxis = 20051,
        kAxisDir = 20053,
        kAutoZero = 20068,
    };

protected:
    // `totalPulse` is the dialog class's own exported total: `message` from its marker sets it, a homing
    // clears it.
    CCharacterDialog(const ModeTraits& traits, CWnd* parent, std::atomic<float>& totalPulse, UINT message);

    // The keys and the controls of the fields that both control records have.
    template <class Record>
    SettingsTable AxisKeys(Record& ctl);
    template <class Record>
    void ExchangeShared(CDataExchange* dx, int totalCountField, Record& ctl);

    bool OnInitDialog() override;
    bool ValidationBeforeMark() override;
    void OnRunEnded(const RunEnd& end) override;
    // From the list: the record lags behind it until the controls are next read.
    int ChosenAxis() const override { return CComboBox(*this, kAxis).GetCurSel(); }
    void OnHomed(bool) override { m_totalPulse = 0; }

    bool MayMark();  // false also when the press has only armed the start input
    // Once the shapes are known: whether a part of this diameter can be turned from item to item.
    bool RequireCountableTurns(const tagAxisRow& axis, float diameter, const CString& diameterKey) const;
    bool ClearCount();

private:
    static constexpr int kMostParts = 10000;

    void OnMSGTotalPulseNum(LPARAM pulses) { m_totalPulse = static_cast<float>(pulses); }

    std::atomic<float>& m_totalPulse;
};

template <class Record>
SettingsTable CCharacterDialog::AxisKeys(Record& ctl)
{
    return {{L"AxisId", ctl.AxisId, 0}, {L"AxisDir", ctl.AxisDir, ALONG_X}, {L"AutoZero", ctl.AutoZero, 0}};
}

template <class Record>
void CCharacterDialog::ExchangeShared(CDataExchange* dx, int totalCountField, Record& ctl)
{
    CSingleAxisDialog::DoDataExchange(dx);
    DDX_Text(dx, totalCountField, m_run.TOTALCOUNT, 1, kMostParts);
    DDX_Check(dx, kContinuous, m_run.ContinuousMark);
    DDX_Check(dx, kSelectedOnly, m_run.SelectMark);
    DDX_CBIndex(dx, kAxis, ctl.AxisId);
    DDX_CBIndex(dx, kAxisDir, ctl.AxisDir);
    DDX_Check(dx, kAutoZero, ctl.AutoZero);
}
