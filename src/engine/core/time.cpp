/*
 * Advances the shared game clocks once per frame and measures real time separately from a fixed
 * starting point, which Reset leaves alone.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <chrono>

namespace {
const auto startedAt = std::chrono::steady_clock::now();
}

void Time::SetScale(float value) {
    scale = std::max(0.0f, value);
}

double Time::Realtime() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt).count();
}

void Time::Advance(float rawSeconds) {
    // The cap comes before the scale: 2 raw seconds at scale 0.5 give 1/3 unscaled and 1/6 scaled.
    unscaledDelta = std::clamp(rawSeconds, 0.0f, MaxDelta);
    delta = unscaledDelta * scale;
    now += static_cast<double>(delta);
    unscaledNow += static_cast<double>(unscaledDelta);
    ++frameCount;
}

void Time::Reset() {
    delta = unscaledDelta = 0;
    now = unscaledNow = 0;
    scale = 1;
    frameCount = 0;
}
