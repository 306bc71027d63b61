/*
 * Keeps one shared time window and works out activity, speed factor and remaining share from it
 * and the current time.
 */
#include "defence/towers/frenzy.h"

#include "engine/core/time.h"

#include <algorithm>

namespace {

/// Keeps the share finite for a span of no length.
constexpr float MinSpan = 0.01f;

}  // namespace

void Frenzy::Trigger(float seconds) {
    const float now = Time::Now();
    // Must come before until moves, because Active reads it.
    if (!Active()) started = now;
    // With 3 s left, 5 more make 8.
    until = std::max(until, now) + seconds;
}

void Frenzy::Reset() {
    started = Never;
    until = Never;
}

bool Frenzy::Active() {
    return Time::Now() < until;
}

float Frenzy::Multiplier() {
    return Active() ? SpeedFactor : 1.0f;
}

float Frenzy::Remaining01() {
    if (!Active()) return 0;
    return std::clamp((until - Time::Now()) / std::max(MinSpan, until - started), 0.0f, 1.0f);
}
