/*
 * Keeps the register of open top-level windows and passes messages to them. A window gets a handle
 * on registration, and other code, worker threads included, names it by that handle. SendMessageW
 * and PostMessageW both end in Deliver on the UI thread, which looks the handle up again and
 * passes the message to the dialog. A second record, the stack of nested event loops, tells
 * IsUiIdle whether a handler is still busy.
 */
#include "platform/qt/windows.h"

#include "platform/qt/application.h"
#include "platform/qt/dialog_window.h"
#include "platform/ui_thread.h"

#include <QApplication>
#include <QPointer>
#include <mutex>

namespace {

struct TopLevel {
    QWidget* widget = nullptr;
    // A copy of the title, so FindWindowW can compare it on another thread without touching the
    // widget.
    CString title;
};

std::mutex g_mutex;
std::map<HWND, TopLevel> g_windows;  // handles count up, so the last one is the topmost
std::uintptr_t g_lastHandle = 0;

// No lock guards this stack, so it belongs to the UI thread. The innermost loop is at the back.
std::vector<const DialogWindow*> g_loops;
QPointer<QWidget> g_mainWidget;
std::atomic<CWnd*> g_mainWindow = nullptr;

QWidget* WidgetOf(HWND handle)
{
    const std::lock_guard lock(g_mutex);
    const auto found = g_windows.find(handle);
    return found == g_windows.end() ? nullptr : found->second.widget;
}

// The handle is resolved on delivery, so a posted message whose window has been unregistered
// meanwhile is dropped with result 0. A window that is not a dialog, such as a message box,
// understands only WM_CLOSE.
LRESULT Deliver(HWND handle, MSG message, bool posted)
{
    QWidget* widget = WidgetOf(handle);
    if (auto* dialog = dynamic_cast<DialogWindow*>(widget))
        return dialog->Deliver(message, posted);
    if (widget && message.message == WM_CLOSE)
        widget->close();
    return 0;
}

}  // namespace

void StartPlatform(const CString& applicationTitle)
{
    QApplication::setApplicationName(ToQString(applicationTitle));
    StartUiThread();
}

HWND RegisterWindow(QWidget* window)
{
    const std::lock_guard lock(g_mutex);
    // Handles start at 1 and are not used again, so an old one finds nothing rather than a newer
    // window.
    const HWND handle{++g_lastHandle};
    g_windows[handle] = {window, ToCString(window->windowTitle())};
    return handle;
}

void UnregisterWindow(HWND handle)
{
    const std::lock_guard lock(g_mutex);
    g_windows.erase(handle);
}

void SetTitle(HWND handle, const CString& title)
{
    if (QWidget* widget = WidgetOf(handle)) {
        widget->setWindowTitle(ToQString(title));
        // The lock is taken only now because WidgetOf locks the same mutex, which is not
        // recursive.
        const std::lock_guard lock(g_mutex);
        g_windows[handle].title = title;
    }
}

HWND TopWindow()
{
    const std::lock_guard lock(g_mutex);
    return g_windows.empty() ? HWND::None : g_windows.rbegin()->first;
}

// Message boxes are registered too and may lie above the dialog, so the search skips them.
HWND TopDialog()
{
    const std::lock_guard lock(g_mutex);
    for (auto each = g_windows.rbegin(); each != g_windows.rend(); ++each)
        if (dynamic_cast<DialogWindow*>(each->second.widget))
            return each->first;
    return HWND::None;
}

QWidget* TopDialogWidget()
{
    return WidgetOf(TopDialog());
}

// With no dialog open this is the main widget, or null if none was set or it has been destroyed.
QWidget* OwnerWidget()
{
    QWidget* dialog = TopDialogWidget();
    return dialog ? dialog : g_mainWidget.data();
}

void SetMainWidget(QWidget* window)
{
    g_mainWidget = window;
}

CDialogEx* DialogOf(QWidget* dialog)
{
    const auto* window = dynamic_cast<DialogWindow*>(dialog);
    return window ? &window->Dialog() : nullptr;
}

QWidget* FindControl(QWidget* dialog, int id)
{
    const auto* window = dynamic_cast<DialogWindow*>(dialog);
    return window ? window->Control(id) : nullptr;
}

NestedLoop::NestedLoop(const DialogWindow* dialog)
{
    g_loops.push_back(dialog);
}

NestedLoop::~NestedLoop()
{
    // Removes the last entry whichever object is destroyed, so NestedLoop objects have to end in
    // the reverse order of their creation, as local variables do.
    g_loops.pop_back();
}

// Only the innermost loop decides. A dialog still running there means idle. Null means that a
// handler waits, and a dialog that has ended but not yet left its loop counts as busy too.
bool IsUiIdle()
{
    return g_loops.empty() || (g_loops.back() && !g_loops.back()->HasEnded());
}

CWnd* AfxGetMainWnd()
{
    return g_mainWindow;
}

void AfxSetMainWnd(CWnd* window)
{
    g_mainWindow = window;
}

// The title must match exactly, and among equal titles the newest window wins.
HWND FindWindowW(const CString& title)
{
    const std::lock_guard lock(g_mutex);
    for (auto each = g_windows.rbegin(); each != g_windows.rend(); ++each)
        if (each->second.title == title)
            return each->first;
    return HWND::None;
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Ui::Call([&] { return Deliver(window, {message, wParam, lParam}, false); });
}

bool PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!WidgetOf(window))
        return window == HWND::None;
    // Captured by value, because the work may run after this function has returned.
    Ui::Post([=] { Deliver(window, {message, wParam, lParam}, true); });
    return true;
}

CWaitCursor::CWaitCursor()
{
    // Qt stacks override cursors, so these objects can be nested, and each destructor removes one
    // layer.
    Ui::Call([] { QApplication::setOverrideCursor(Qt::WaitCursor); });
}

CWaitCursor::~CWaitCursor()
{
    Ui::Call([] { QApplication::restoreOverrideCursor(); });
}
