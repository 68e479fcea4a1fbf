#pragma once

#include "platform/window.h"

class DialogWindow;
class QWidget;

// The layer's books on its top-level windows and on the event loops that the UI thread is inside.

HWND RegisterWindow(QWidget* window);
void UnregisterWindow(HWND handle);
void SetTitle(HWND handle, const CString& title);
HWND TopWindow();
HWND TopDialog();
QWidget* OwnerWidget();  // for a window that is about to open

// Stands for one nested event loop: a dialog's own, or with null one in which a handler waits.
class NestedLoop {
public:
    explicit NestedLoop(const DialogWindow* dialog);
    NestedLoop(const NestedLoop&) = delete;
    ~NestedLoop();
};

void StartUiThread();
