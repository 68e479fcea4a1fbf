#pragma once

#include "host/draw/array_records.h"
#include "ruler/sub_dialog.h"

// How often, and how far apart, a straight ruler is repeated.
class CDlgSupRulerArray : public CRulerSubDialog {
public:
    enum Control {
        kEnable = 20064,
        kCount = 1077,
        kCountSpin = 1107,
        kDistance = 1098,
        kDistanceSpin = 1109,
        kBetweenCenters = 20062,
        kAsGap = 20063,
    };

    explicit CDlgSupRulerArray(CWnd* parent = nullptr);

    void SetParam(const ARRAY_PAR_RECT& array) { m_array = array; }
    // From the controls into the record, or with `save` 0 the other way. 0 after a complaint.
    virtual int ExchangeArrayPar(int save);

    ARRAY_PAR_RECT m_array;

private:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    int m_bEnable = 1;
    unsigned m_nCount = 3;
    float m_fDistance = 10;  // mm
    int m_nMode = 0;         // the radio that is chosen; -1: neither
};
