#pragma once

#include "common/card_record.h"
#include "platform/dialog.h"

// Edits both axis rows of a card record. Its form belongs to the resource module "Setpane.dll".
class CDlgAxisCfg : public CDialogEx {
public:
    static constexpr int kOpenedByMode = 2;

    explicit CDlgAxisCfg(CWnd* parent = nullptr);

    void SetParam(tagQrdPar card);
    void GetParam(tagQrdPar& card) const;
    void GetPartEditGayDialog(bool rotary);  // greys out what a rotary axis has no use for
    // Shows `inner` as the reversal of that axis, whatever SetParam brings; `locked` greys the box out.
    void SyncInnerToChkRevDialog(int axis, bool inner, bool locked);

    unsigned char m_nCaller = 0;
};
