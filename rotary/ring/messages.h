#pragma once

#include "platform/window.h"

// What the ring dialog can be sent besides the messages of all modes. WM_USER + 100 is the other rotary
// dialogs' WM_MSG_TOTAL_PULSE_NUM; this dialog never takes that one, and is told its turn by +101.
enum : UINT {
    WM_MSG_REDLIGHT_MARK_ORDER = WM_USER + 100,   // from the navigator: a RedLightCommand and an item's index
    WM_MSG_RING_TOTAL_PULSE_NUM = WM_USER + 101,  // from the marker: lParam is its turn so far
    WM_MSG_CURRENT_COORDINATE = WM_USER + 102,    // from the marker: lParam is where the item lies
};

enum RedLightCommand { RED_CANCEL = 0, RED_NEXT = 1, RED_PREVIOUS = 2 };

constexpr float kCoordinateUnitsPerMm = 100000;
constexpr wchar_t kRingTitleKey[] = L"IDC_RATE_RING_TITLE";
