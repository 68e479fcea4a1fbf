#pragma once

#include "platform/dialog.h"
#include "rotary/ring/messages.h"

// Steps the ring's red light from item to item. It tells its owner by WM_MSG_REDLIGHT_MARK_ORDER.
class CDlgRedLight : public CDialogEx {
public:
    enum Control { kPrevious = 20041, kNext = 20042, kIndex = 20083 };
    static constexpr int kTemplate = 20028;

    explicit CDlgRedLight(CWnd* parent = nullptr);

    int m_nCount = 0;  // of items; set it before DoModal

private:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnCancel() override;
    void Step(RedLightCommand command, int index);

    int m_nIndex = 0;
};
