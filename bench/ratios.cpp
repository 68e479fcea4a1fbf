/*
 * Supplies the measuring tools and the main function of the benchmarks. The global new and delete
 * are replaced so that PeakBytesOf can follow the heap while a job runs; outside it they skip the
 * counting. Results become benchmark counters whose names carry the goal, and a missed goal shows
 * in the name without changing the exit code.
 */
#include "bench/ratios.h"

#include "tests/support/offscreen.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <malloc.h>

namespace {

std::atomic<bool> g_counting = false;
std::atomic<long long> g_bytes = 0, g_peak = 0;

void Count(void* block, int sign)
{
    if (!g_counting.load(std::memory_order_relaxed))
        return;
    // The usable size reads the same at allocation and release, so the two cancel out.
    const long long now = g_bytes += sign * static_cast<long long>(malloc_usable_size(block));
    // A failed exchange reloads peak, so the loop ends once this value is stored or another thread
    // has recorded one at least as high.
    for (long long peak = g_peak; now > peak && !g_peak.compare_exchange_weak(peak, now);) {
    }
}

void Report(benchmark::State& state, const std::string& name, double value, const std::string& goal)
{
    state.counters[name + " (" + goal + ")"] = value;
}

std::string Shortest(double goal)
{
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, goal).ptr};
}

}  // namespace

[[gnu::noinline]] void* operator new(size_t size)
{
    // A request for 0 bytes becomes 1, because malloc(0) may return null, which would look like a
    // failure.
    void* block = std::malloc(std::max<size_t>(size, 1));
    if (!block)
        throw std::bad_alloc();
    Count(block, 1);
    return block;
}

[[gnu::noinline]] void operator delete(void* block) noexcept
{
    // Counted before the release, since the size can be read only from a live block.
    Count(block, -1);
    std::free(block);
}

void operator delete(void* block, size_t) noexcept
{
    operator delete(block);
}

double SecondsFor(const std::function<void()>& job)
{
    using Clock = std::chrono::steady_clock;
    double best = HUGE_VAL, spent = 0;
    // Runs at least once and stops after 7 tries or 2 seconds: a job of 0.7 s runs three times.
    for (int tries = 0; tries < 7 && spent < 2; ++tries) {
        const auto start = Clock::now();
        job();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        best = std::min(best, seconds);
        spent += seconds;
    }
    return best;
}

double PeakBytesOf(const std::function<void()>& job)
{
    g_bytes = g_peak = 0;
    g_counting = true;
    job();
    g_counting = false;
    return static_cast<double>(g_peak);
}

double HeapBytes()
{
    const auto heap = mallinfo2();
    // glibc maps large blocks outside its arenas and counts them in hblkhd, so both figures are
    // needed.
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

void ReportAtLeast(benchmark::State& state, const std::string& name, double value, double goal)
{
    Report(state, name, value, "at least " + Shortest(goal) + (value >= goal ? "" : ": MISSED"));
}

void ReportAtMost(benchmark::State& state, const std::string& name, double value, double goal)
{
    Report(state, name, value, "at most " + Shortest(goal) + (value <= goal ? "" : ": MISSED"));
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Ends with 1 if no benchmark ran, as when a filter matches none.
    return RunOffscreen([] { return benchmark::RunSpecifiedBenchmarks() > 0 ? 0 : 1; });
}
