#pragma once

#include <cstdint>
#include <ctime>

using DWORD = std::uint32_t;

struct SYSTEMTIME {
    int wYear = 0, wMonth = 0, wDay = 0;
    int wHour = 0, wMinute = 0, wSecond = 0, wMilliseconds = 0;
};

DWORD GetTickCount();  // milliseconds; wraps round, so only differences mean anything
SYSTEMTIME GetLocalTime();
std::time_t _time64();
void Sleep(DWORD milliseconds);

// The clock's seam. While pauses are skipped, Sleep puts the clock forward and returns at once.
void SkipPauses(bool skip);
