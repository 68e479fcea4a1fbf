#pragma once

#include "platform/data_exchange.h"

#include <cmath>

// A dialog in which part of a ruler is edited. Neither Enter nor Esc ends it.
class CRulerSubDialog : public CDialogEx {
protected:
    using CDialogEx::CDialogEx;

    bool PreTranslateMessage(MSG* message) override
    {
        return message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE;
    }

    void Enable(std::initializer_list<int> ids, bool enable) const
    {
        for (int id : ids)
            GetDlgItem(id).EnableWindow(enable);
    }
};

// A number shown in a printf format. What comes back is what the field shows, even if nobody has touched it.
template <std::floating_point Real>
void DDXEx_Text(CDataExchange* dx, int id, Real& value, const wchar_t* format)
{
    const CControl field = dx->m_dialog.GetDlgItem(id);
    double typed = 0;
    if (!dx->m_bSaveAndValidate)
        field.SetWindowText(Format(format, value));
    else if (ParseNumber(field.GetWindowText(), typed) && std::isfinite(static_cast<Real>(typed)))
        value = static_cast<Real>(typed);
    else
        dx->FailNotANumber(id);
}
