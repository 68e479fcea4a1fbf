#include "platform/data_exchange.h"

#include <cmath>
#include <limits>

namespace {

template <class Whole>
void ExchangeWhole(CDataExchange* dx, int id, Whole& value, Whole lowest, Whole highest,
                   const CString& complaint)
{
    const CControl control = dx->m_dialog.GetDlgItem(id);
    long long typed = 0;
    if (!dx->m_bSaveAndValidate)
        control.SetWindowText(Format(L"%d", value));
    else if (!ParseNumber(control.GetWindowText(), typed))
        dx->Fail(id, InUiLanguage(L"Please enter an integer.", L"请输入一个整数。"));
    else if (typed < lowest || typed > highest)
        dx->Fail(id, complaint);
    else
        value = static_cast<Whole>(typed);
}

template <class Real>
void ExchangeReal(CDataExchange* dx, int id, Real& value, double lowest, double highest)
{
    const CControl control = dx->m_dialog.GetDlgItem(id);
    const CString shown = Format(L"%.7g", value);
    if (!dx->m_bSaveAndValidate)
        return control.SetWindowText(shown);

    const CString text = control.GetWindowText();
    double typed = 0;
    if (!ParseNumber(text, typed) || !std::isfinite(static_cast<float>(typed)))
        dx->FailNotANumber(id);
    else if (static_cast<Real>(typed) < lowest || static_cast<Real>(typed) > highest)
        dx->Fail(id, Format(InUiLanguage(L"Please enter a number between %g and %g.",
                                         L"请输入一个 %g 到 %g 之间的数字。"),
                            lowest, highest));
    else if (text != shown)  // a field that nobody touched keeps the digits that it does not show
        value = static_cast<Real>(typed);
}

}  // namespace

void CDataExchange::Fail(int id, const CString& complaint)
{
    if (m_failedId == 0) {
        m_failedId = id;
        m_complaint = complaint;
    }
}

void CDataExchange::FailNotANumber(int id)
{
    Fail(id, InUiLanguage(L"Please enter a number.", L"请输入一个数字。"));
}

bool CDataExchange::Finish() const
{
    if (m_failedId == 0)
        return true;
    MessageBoxW(m_complaint);
    m_dialog.GetDlgItem(m_failedId).SetFocus();
    return false;
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    if (dx->m_bSaveAndValidate)
        value = dx->m_dialog.GetDlgItem(id).GetWindowText();
    else
        dx->m_dialog.GetDlgItem(id).SetWindowText(value);
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    DDX_Text(dx, id, value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

void DDX_Text(CDataExchange* dx, int id, int& value, int lowest, int highest)
{
    const wchar_t* format =
        InUiLanguage(L"Please enter an integer between %d and %d.", L"请输入一个 %d 到 %d 之间的整数。");
    ExchangeWhole(dx, id, value, lowest, highest, Format(format, lowest, highest));
}

void DDX_Text(CDataExchange* dx, int id, unsigned& value)
{
    ExchangeWhole(dx, id, value, 0u, std::numeric_limits<unsigned>::max(),
                  InUiLanguage(L"Please enter a positive integer.", L"请输入一个正整数。"));
}

void DDX_Text(CDataExchange* dx, int id, float& value)
{
    ExchangeReal(dx, id, value, -HUGE_VAL, HUGE_VAL);
}

void DDX_Text(CDataExchange* dx, int id, float& value, float lowest, float highest)
{
    ExchangeReal(dx, id, value, lowest, highest);
}

void DDX_Text(CDataExchange* dx, int id, double& value)
{
    ExchangeReal(dx, id, value, -HUGE_VAL, HUGE_VAL);
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    if (dx->m_bSaveAndValidate)
        value = dx->m_dialog.GetDlgItem(id).GetCheck();
    else
        dx->m_dialog.GetDlgItem(id).SetCheck(value != 0);
}

void DDX_Radio(CDataExchange* dx, std::initializer_list<int> group, int& index)
{
    if (dx->m_bSaveAndValidate)
        index = -1;
    int position = 0;
    for (int id : group) {
        const CControl radio = dx->m_dialog.GetDlgItem(id);
        if (!dx->m_bSaveAndValidate)
            radio.SetCheck(position == index);
        else if (radio.GetCheck())
            index = position;
        ++position;
    }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index)
{
    const CComboBox combo(dx->m_dialog, id);
    if (dx->m_bSaveAndValidate)
        index = combo.GetCurSel();
    else
        combo.SetCurSel(index);
}

void DDX_CBString(CDataExchange* dx, int id, CString& text)
{
    const CComboBox combo(dx->m_dialog, id);
    if (dx->m_bSaveAndValidate)
        text = combo.GetWindowText();
    else if (const int index = combo.FindStringExact(text); index >= 0)
        combo.SetCurSel(index);
    else
        combo.SetWindowText(text);  // a plain list keeps its entry
}
