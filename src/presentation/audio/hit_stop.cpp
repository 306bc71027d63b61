#include "presentation/audio/hit_stop.h"

#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

namespace {

// Close enough to count as the scale a stop set: a float that went through no arithmetic compares equal,
// and this forgives the last bit of one that did.
constexpr float ScaleTolerance = 1e-5f;
constexpr float NotStopping = -1.0f;
constexpr float NormalSpeed = 1.0f;

}  // namespace

void HitStop::OnCreate() {
    instance = this;
}

void HitStop::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void HitStop::Request(float seconds) {
    if (instance == nullptr) return;
    ++Requests;
    instance->Accept(seconds);
}

void HitStop::Accept(float seconds) {
    const float now = Time::UnscaledNow();
    if (seconds < BigStop && (Stopping() || now < nextSmall)) return;
    if (!Stopping()) {
        const float scale = Time::Scale();
        if (scale < NormalScale) return;
        saved = scale;
        Time::SetScale(SlowScale);
        ++Stops;
    }
    until = std::max(until, now + seconds);
}

float HitStop::ScaleToRestore() const {
    // The clock takes double speed back to normal at dusk, but during a stop it sees only the slow scale;
    // the rule is kept here instead, or the night would run at double speed with no way to slow it.
    const bool night = nightHasFallen && nightHasFallen();
    return night && saved > FastScale ? NormalSpeed : saved;
}

void HitStop::OnUpdate() {
    if (!Stopping()) return;
    const float now = Time::UnscaledNow();
    if (now < until) return;
    if (std::abs(Time::Scale() - SlowScale) <= ScaleTolerance) Time::SetScale(ScaleToRestore());
    saved = NotStopping;
    nextSmall = now + SmallGap;
}
