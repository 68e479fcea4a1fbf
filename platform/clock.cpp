#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace std::chrono;

namespace {

std::atomic<bool> g_skipPauses = false;
std::atomic<long long> g_skippedMs = 0;

template <class Clock>
long long NowMs()
{
    return duration_cast<milliseconds>(Clock::now().time_since_epoch()).count() + g_skippedMs;
}

}  // namespace

DWORD GetTickCount()
{
    return static_cast<DWORD>(NowMs<steady_clock>());
}

std::time_t _time64()
{
    return NowMs<system_clock>() / 1000;
}

SYSTEMTIME GetLocalTime()
{
    const long long now = NowMs<system_clock>();
    const std::time_t seconds = now / 1000;
    std::tm t{};
    localtime_r(&seconds, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, int(now % 1000)};
}

void Sleep(DWORD ms)
{
    if (g_skipPauses)
        g_skippedMs += ms;
    else
        std::this_thread::sleep_for(milliseconds(ms));
}

void SkipPauses(bool skip)
{
    g_skipPauses = skip;
}
