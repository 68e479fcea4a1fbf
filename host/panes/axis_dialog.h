#pragma once

#include "common/card_record.h"
#include "platform/dialog.h"

// Edits both axis rows of a card record. Its form belongs to the resource module "Setpane.dll".
class CDlgAxisCfg : public CDialogEx {
public:
    static constexpr int kOpenedByMode = 2;

    explicit CDlgAxisCfg(CWnd* parent = nullptr);

    void SetParam(tagQrdPar card);
    void GetParam(tagQrdPar& card) const;    // writes the axis rows alone
    void GetPartEditGayDialog(bool rotary);  // greys out what a rotary axis has no use for
    // Shows `inner` as the reversal of that axis, whatever SetParam brings; `locked` greys the box out.
    void SyncInnerToChkRevDialog(int axis, bool inner, bool locked);

    unsigned char m_nCaller = 0;

    // A control's number is that of its field, plus kAxisStride for the second axis.
    enum Field {
        IDC_PPR = 101,
        IDC_LPR,
        IDC_MINCOORD,
        IDC_MAXCOORD,
        IDC_RUNPPS,
        IDC_REVROT,
        IDC_REVERSED_ORDER,
        IDC_GAPCOMPENSATE,
        IDC_DISLOCCOMPENSATE,
        IDC_ZEROTYPE,
        IDC_BHREVROTATE,
        IDC_ZEROPPS,
        IDC_TIMEOUT,
    };
    static constexpr int kAxisStride = 100;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    struct Reversal {
        int axis = 0;
        bool inner = false, locked = false;
    };

    void ExchangeRow(CDataExchange* dx, int axis);

    std::array<tagAxisRow, kAxisCount> m_rows;
    bool m_rotary = false;
    std::optional<Reversal> m_reversal;
};
