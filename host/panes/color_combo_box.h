#pragma once

#include "platform/controls.h"

// A list whose entries each show a colour, such as the pens.
class CColorComboBox : public CComboBox {
public:
    using CComboBox::CComboBox;

    void AddItem(const CString& text, Color color) const { AddString(text, color); }
};
