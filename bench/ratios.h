#pragma once

#include <benchmark/benchmark.h>
#include <functional>

// Times differ from machine to machine, so a benchmark here reports a ratio, with its goal beside it.

// Registers a benchmark that does its own measuring, once.
#define RATIO(...) BENCHMARK_CAPTURE(__VA_ARGS__)->Iterations(1)->Unit(benchmark::kMillisecond)

// The best of a few tries, in seconds; a slow job is tried only once.
double SecondsFor(const std::function<void()>& job);

// How far the heap grew, at its highest, while the job ran on any thread.
double PeakBytesOf(const std::function<void()>& job);
double HeapBytes();

void ReportAtLeast(benchmark::State& state, const std::string& name, double value, double goal);
void ReportAtMost(benchmark::State& state, const std::string& name, double value, double goal);
