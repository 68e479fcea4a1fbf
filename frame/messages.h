#pragma once

#include "platform/window.h"

// What a mode's dialog can be sent.
enum : UINT {
    WM_CUSTOM_REDLIGHT = WM_USER + 301,
    WM_CUSTOM_MARK = WM_USER + 302,
    WM_CUSTOM_PARAMS = WM_USER + 303,
    WM_CUSTOM_QUIT = WM_USER + 304,
    WM_CUSTOM_UPDATE_REDLIGHT_STATE_UI = WM_USER + 305,  // lParam points to an int: 1 running, 0 idle
    WM_CUSTOM_UPDATE_MARK_STATE_UI = WM_USER + 306,      // likewise
    WM_CUSTOM_UPDATE_UI = WM_USER + 307,  // a mode's own refresh of its controls; the parameters are its own
    WM_CUSTOM_UPDATE_MOVE_STATE_UI = WM_USER + 10001,  // lParam points to an int: 0 moving, 1 at rest

    WM_MSG_TOTAL_PULSE_NUM = WM_USER + 100,  // from a rotary marker; lParam is its turn so far

    WM_START_INPUT_FIRED = WM_USER + 10002,  // from the input watcher
    WM_MOVE_ENDED = WM_USER + 10003,         // from an axis job
};

inline LPARAM PointerTo(const int& flag)
{
    return reinterpret_cast<LPARAM>(&flag);
}

inline int FlagAt(LPARAM pointer)
{
    return pointer ? *reinterpret_cast<const int*>(pointer) : 0;
}
