#pragma once

#include "platform/wide_string.h"

#include <cstdint>

using UINT = unsigned;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// A top-level window. A handle is never used twice, so one that outlives its window is harmless.
enum class HWND : std::uintptr_t { None = 0 };

enum : UINT { WM_CLOSE = 0x10, WM_KEYDOWN = 0x100, WM_COMMAND = 0x111, WM_USER = 0x400 };
enum : WPARAM { VK_RETURN = 0x0D, VK_ESCAPE = 0x1B, VK_F1 = 0x70, VK_F2, VK_F3, VK_F4, VK_F5 };
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

struct MSG {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

struct CPoint {
    int x = 0, y = 0;
};

struct CSize {
    int cx = 0, cy = 0;
};

class CWnd {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd() = default;
};

CWnd* AfxGetMainWnd();
void AfxSetMainWnd(CWnd* window);

// These three may be called from any thread. WM_COMMAND carries the control's number in wParam.
HWND FindWindowW(const CString& title);
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// False when the window is gone. A message to no window at all is dropped, and counts as posted.
bool PostMessageW(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// The hourglass, for as long as the object lives.
class CWaitCursor {
public:
    CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    ~CWaitCursor();
};
