#pragma once

#include "platform/qt/dialog_window.h"
#include "platform/ui_thread.h"

#include <QScopedValueRollback>

// Hands the control's widget to `use` on the UI thread, with the dialog's handlers silenced. Without such
// a widget the result is the default of its type.
template <class Widget, class Use>
auto With(const CControl& control, Use use)
{
    using Result = decltype(use(std::declval<Widget&>()));
    return Ui::Call([&]() -> Result {
        DialogWindow* window = DialogWindow::Of(control.Dialog());
        auto* widget = window ? dynamic_cast<Widget*>(window->Control(control.Id())) : nullptr;
        if (!widget)
            return Result();
        const QScopedValueRollback quiet(window->m_quiet, true);
        return use(*widget);
    });
}
