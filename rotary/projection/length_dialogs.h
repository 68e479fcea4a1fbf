#pragma once

#include "host/base/lang.h"
#include "platform/data_exchange.h"

// Asks for one length. The caller takes m_fValue over only after OK.
class CDlgProjectLength : public CDialogEx {
public:
    float m_fValue = 0;

protected:
    CDlgProjectLength(int templateId, int editId) : CDialogEx(templateId), m_editId(editId) {}

private:
    bool OnInitDialog() override
    {
        TranslateCaptions(Tr);
        return CDialogEx::OnInitDialog();
    }

    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, m_editId, m_fValue); }

    const int m_editId;
};

class CDlgProjectFocusLength : public CDlgProjectLength {
public:
    static constexpr int kTemplate = 20232, kValue = 20315;
    CDlgProjectFocusLength() : CDlgProjectLength(kTemplate, kValue) {}
};

class CDlgProjectPartDiameter : public CDlgProjectLength {
public:
    static constexpr int kTemplate = 20233, kValue = 20316;
    CDlgProjectPartDiameter() : CDlgProjectLength(kTemplate, kValue) {}
};
