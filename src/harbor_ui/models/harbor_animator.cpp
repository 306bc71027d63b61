/*
 * Animates a creature by moving two child objects by small sine offsets. OnStart looks the
 * children up and stores their rest positions; OnUpdate advances the clock and fade, then Pose
 * writes the positions. State changes only set fields and show at the next update.
 */
#include "harbor_ui/models/harbor_animator.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

#include <cmath>

namespace {
constexpr float WalkBobHeight = 0.012f;
constexpr float WalkBobRate = 14.0f;
constexpr float GrazeDip = 0.06f;
constexpr float GrazeNibbleRate = 5.0f;
constexpr float GrazeNibble = 0.008f;
constexpr float BreathHeight = 0.004f;
constexpr float BreathRate = 2.2f;
}  // namespace

// Wraps round every StateSeconds: 5 seconds of play is 1 second into the third round, so 0.5.
float HarborAnimator::NormalizedTime() const {
    return Math::Repeat(stateTime, StateSeconds) / StateSeconds;
}

void HarborAnimator::CrossFade(std::string_view name, float seconds) {
    if (state == name) return;
    state = std::string(name);
    stateTime = 0;
    fadeSeconds = seconds;
    // The old state is not blended: a fade starts from the rest pose and grows into the new
    // motion. Without a fade time the state has full weight at once.
    weight = seconds > 0 ? 0.0f : 1.0f;
}

void HarborAnimator::Restart(float normalizedTime) {
    // Moves the clock only; a fade under way carries on.
    stateTime = Math::Clamp01(normalizedTime) * StateSeconds;
}

void HarborAnimator::SetBool(std::string_view name, bool value) {
    auto it = bools.find(name);
    if (it == bools.end())
        bools.emplace(std::string(name), value);
    else
        it->second = value;
}

bool HarborAnimator::GetBool(std::string_view name) const {
    auto it = bools.find(name);
    return it != bools.end() && it->second;
}

void HarborAnimator::OnStart() {
    if (SceneObject* b = Owner().Find("Body")) {
        body = Handle<SceneObject>(b);
        // Pose adds its offset to this stored position; adding to the current one would make the
        // body drift.
        bodyRest = b->LocalPosition();
    }
    if (SceneObject* h = Owner().Find("Head")) {
        head = Handle<SceneObject>(h);
        headRest = h->LocalPosition();
    }
}

void HarborAnimator::OnUpdate() {
    const float dt = Time::Delta();
    // With no time passing, the last pose stays as it is.
    if (dt <= 0) return;
    stateTime += dt * speed;
    weight = fadeSeconds > 0 ? Math::MoveTowards(weight, 1, dt / fadeSeconds) : 1.0f;
    Pose();
}

// A character's "Moving" flag walks it whatever the state, so the avatar bobs while it walks.
void HarborAnimator::Pose() {
    const float t = stateTime;
    const bool walking = state == "Walk" || GetBool("Moving");
    float bodyLift = BreathHeight * std::sin(BreathRate * t);
    float headDrop = 0;
    // The absolute value makes each step a lift, never a dip below rest. Walking is tested first,
    // so "Moving" also overrides grazing.
    if (walking)
        bodyLift = WalkBobHeight * std::abs(std::sin(WalkBobRate * t));
    else if (state == "Graze")
        headDrop = GrazeDip + GrazeNibble * std::sin(GrazeNibbleRate * t);
    bodyLift *= weight;
    headDrop *= weight;
    if (SceneObject* b = body.Get()) b->SetLocalPosition(bodyRest + Vec3(0, bodyLift, 0));
    // The head rides on the body's lift, so the two stay together.
    if (SceneObject* h = head.Get()) h->SetLocalPosition(headRest + Vec3(0, bodyLift - headDrop, 0));
}
