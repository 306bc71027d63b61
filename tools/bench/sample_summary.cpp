/*
 * Summarises timings by sorting its own copy, so the caller's order stays, and measures elapsed
 * time monotonically.
 */
#include "sample_summary.h"

#include <algorithm>

namespace {

constexpr std::size_t Percentile = 95;

}  // namespace

SampleSummary SampleSummary::Of(std::vector<double> samples) {
    SampleSummary s;
    if (samples.empty()) return s;
    for (double v : samples) s.mean += v;
    s.mean /= static_cast<double>(samples.size());
    std::sort(samples.begin(), samples.end());
    // The index rounds down: 300 samples read index 285, while 20 or fewer read the maximum.
    s.p95 = samples[std::min(samples.size() - 1, samples.size() * Percentile / 100)];
    s.max = samples.back();
    return s;
}

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
