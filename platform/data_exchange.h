#pragma once

#include "platform/dialog.h"

// One pass of values between a dialog's members and its controls. A member whose control holds
// nonsense keeps its value; the first such control is complained about and takes the focus.
class CDataExchange {
public:
    CDataExchange(CDialogEx& dialog, bool saveAndValidate)
        : m_dialog(dialog), m_bSaveAndValidate(saveAndValidate)
    {
    }

    void Fail(int id, const CString& complaint);
    void FailNotANumber(int id);
    bool Finish() const;  // shows the complaint, if there is one

    CDialogEx& m_dialog;
    const bool m_bSaveAndValidate;

private:
    int m_failedId = 0;
    CString m_complaint;
};

void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, unsigned& value);
void DDX_Text(CDataExchange* dx, int id, float& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Text(CDataExchange* dx, int id, int& value, int lowest, int highest);
void DDX_Text(CDataExchange* dx, int id, float& value, float lowest, float highest);

void DDX_Check(CDataExchange* dx, int id, int& value);
void DDX_Radio(CDataExchange* dx, std::initializer_list<int> group, int& index);  // -1: none
void DDX_CBIndex(CDataExchange* dx, int id, int& index);                          // -1: none
void DDX_CBString(CDataExchange* dx, int id, CString& text);
