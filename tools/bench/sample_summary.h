#pragma once

#include <chrono>
#include <vector>

/// Mean, 95th percentile and worst of a set of timings; all 0 for none.
struct SampleSummary {
    double mean = 0;
    double p95 = 0;
    double max = 0;

    static SampleSummary Of(std::vector<double> samples);
};

/// Milliseconds from a moment on the steady clock until now.
double MsSince(std::chrono::steady_clock::time_point start);
