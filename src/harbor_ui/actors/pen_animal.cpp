/*
 * Alternates between two states kept in walking. While resting, OnUpdate runs timer down and then
 * calls Walk, which picks a target; on arrival it calls Rest, which draws a new timer. Both states
 * go through Fade, which does nothing without an active animator.
 */
#include "harbor_ui/actors/pen_animal.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "harbor_ui/models/harbor_animator.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float MinRest = 3;
constexpr float MaxRest = 9;
constexpr float GrazeChance = 0.6f;
constexpr float FadeSeconds = 0.25f;
constexpr float TurnSharpness = 4;
}  // namespace

void PenAnimal::OnStart() {
    // Looked up before Rest, whose Fade needs it to start the first motion.
    animator = Owner().GetComponentInChildren<HarborAnimator>();
    const float yaw = Random::Range(0.0f, 360.0f);
    Owner().SetLocalRotation(Math::AngleAxis(yaw, Vec3(0, 1, 0)));
    Rest();
    if (animator != nullptr) animator->Restart(Random::Value());
}

void PenAnimal::Fade(const char* state) {
    if (animator != nullptr && animator->IsActiveAndEnabled()) animator->CrossFade(state, FadeSeconds);
}

void PenAnimal::Rest() {
    walking = false;
    timer = Random::Range(MinRest, MaxRest);
    const float roll = Random::Value();
    Fade(roll < GrazeChance ? "Graze" : "Idle");
}

void PenAnimal::Walk() {
    const float x = Random::Range(areaMin.x, areaMax.x);
    // The area corners are Vec2, so their y holds the parent's z.
    const float z = Random::Range(areaMin.y, areaMax.y);
    // Keeps the present height, so the walk stays level.
    target = Vec3(x, Owner().LocalPosition().y, z);
    walking = true;
    Fade("Walk");
}

void PenAnimal::OnUpdate() {
    const float dt = Time::Delta();
    if (!walking) {
        timer -= dt;
        if (timer <= 0) Walk();
        return;
    }
    SceneObject& self = Owner();
    const Vec3 here = self.LocalPosition();
    const Vec3 toTarget = target - here;
    const float distance = glm::length(toTarget);
    // Tested before the division below, which therefore never sees a distance under 0.03.
    if (distance < Arrived) {
        Rest();
        return;
    }
    // Capped so that a long frame cannot overshoot: with 0.05 left, speed 0.2 and dt 0.5, the
    // stride of 0.1 is cut to 0.05, and the next update rests.
    const float stride = std::min(speed * dt, distance);
    self.SetLocalPosition(here + toTarget * (stride / distance));
    const Vec3 flat(toTarget.x, 0, toTarget.z);
    // A target straight above or below gives no heading, so the rotation is kept.
    if (glm::dot(flat, flat) > 0) {
        const Quat heading = Math::LookRotation(flat, Vec3(0, 1, 0));
        self.SetLocalRotation(
            Math::Slerp(self.LocalRotation(), heading, Math::Clamp01(1 - std::exp(-TurnSharpness * dt))));
    }
}
