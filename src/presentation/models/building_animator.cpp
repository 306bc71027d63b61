/*
 * Layers a building's pulses into one pose per frame. Squash, Shake, Punch and Collapse only set
 * timers and parameters; OnLateUpdate advances the timers, combines their scales, offsets and
 * tilt, and writes the result over the stored base pose, so no pulse leaves drift behind. A pulse
 * timer runs from 0 to 1, and 1 means idle. Nothing moves until TakeBasePose has run.
 */
#include "presentation/models/building_animator.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "presentation/models/building_status.h"
#include "presentation/models/model_bounds.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float PhaseRange = 10;
constexpr float MinHeight = 0.2f;
constexpr float PunchSpeed = 2;
constexpr float PunchWaves = 2.5f;
constexpr float PunchWidthShare = 0.8f;
constexpr float SquashDuration = 0.2f;
constexpr float SquashDepth = 0.12f;
constexpr float ShakeSpeed = 4;
constexpr float ShakeReach = 0.06f;
constexpr float CollapseDuration = 0.7f;
constexpr float CollapseTilt = 22;
constexpr float CollapseShrink = 0.15f;
constexpr float CollapseSink = 0.9f;
constexpr float Pi = 3.14159265f;

}  // namespace

float BuildingAnimator::EaseOutBack(float x) {
    const float u = x - 1;
    return 1 + 2.70158f * u * u * u + 1.70158f * u * u;
}

void BuildingAnimator::Init(BuildingStatus* status) {
    building = status;
    const float draw = Random::Value();
    phase = draw * PhaseRange;
    // Must come before the scale is set to zero, or the model would measure as flat.
    height = MeasureHeight();
    Owner().SetLocalScale(Vec3(0));
}

void BuildingAnimator::SkipPop() {
    popT = 1;
    // Written here too, because the late update skips the pop once popT is 1 and does not run its
    // body before the start or while paused.
    Owner().SetLocalScale(Vec3(1));
}

void BuildingAnimator::Squash() {
    squashT = 0;
}

void BuildingAnimator::Shake() {
    shakeT = 0;
}

void BuildingAnimator::Punch(float amount) {
    // Compares with what is left of the running punch: 0.2 at half time counts as 0.1, so a new
    // 0.05 restarts at 0.1.
    if (punchT < 1) amount = std::max(amount, (1 - punchT) * punchAmp);
    punchAmp = amount;
    punchT = 0;
}

void BuildingAnimator::Collapse(std::function<void()> done) {
    if (collapsing) return;
    onCollapsed = std::move(done);
    collapsing = true;
    collapseT = 0;
    const float a = Random::Range(0.0f, 2 * Pi);
    // A random horizontal axis, so buildings tip over in different directions.
    tiltAxis = Vec3(std::cos(a), 0, std::sin(a));
}

float BuildingAnimator::MeasureHeight() const {
    const std::optional<Bounds> bounds = ModelBounds::Of(Owner());
    if (!bounds) return 1;
    return std::max(bounds->max.y - Owner().Position().y, MinHeight);
}

void BuildingAnimator::OnStart() {
    // A pose taken before the start (a restored building) stays: by now the island may have moved the model.
    if (!started) TakeBasePose();
}

void BuildingAnimator::TakeBasePose() {
    basePosition = Owner().LocalPosition();
    baseRotation = Owner().LocalRotation();
    started = true;
}

void BuildingAnimator::OnLateUpdate() {
    const float dt = Time::Delta();
    if (!started || dt <= 0) return;

    Vec3 s(1);
    Vec3 o(0);
    Quat r = baseRotation;

    if (popT < 1) {
        popT = std::min(1.0f, popT + dt / popDuration);
        s *= EaseOutBack(popT);
    }
    if (punchT < 1) {
        punchT = std::min(1.0f, punchT + PunchSpeed * dt);
        // The swing decays over 0.5 s. With an amplitude of 0.1, p is 0.08 at punchT = 0.2, making
        // the model 8 % taller and 6.4 % wider.
        const float p = (1 - punchT) * std::sin(PunchWaves * Pi * punchT) * punchAmp;
        s *= Vec3(1 + PunchWidthShare * p, 1 + p, 1 + PunchWidthShare * p);
    }
    if (squashT < 1) {
        squashT = std::min(1.0f, squashT + dt / SquashDuration);
        const float q = std::sin(Pi * squashT) * SquashDepth;
        s *= Vec3(1 + q, 1 - q, 1 + q);
    }
    const BuildingStatus* status = building.Get();
    if (!collapsing && status != nullptr && status->IsWorking()) {
        // The phase keeps neighbouring buildings from breathing in step; the width moves by half
        // as much the opposite way.
        const float b = std::sin(Time::Now() * breathSpeed + phase);
        s *= Vec3(1 - 0.5f * breathAmount * b, 1 + breathAmount * b, 1 - 0.5f * breathAmount * b);
    }
    if (shakeT < 1) {
        shakeT = std::min(1.0f, shakeT + ShakeSpeed * dt);
        const float m = (1 - shakeT) * ShakeReach;
        const float dx = Random::Range(-m, m);
        o.x += dx;
        const float dz = Random::Range(-m, m);
        o.z += dz;
    }
    if (collapsing) {
        collapseT = std::min(1.0f, collapseT + dt / CollapseDuration);
        // Squaring makes the fall start slowly: at half time c is 0.25, a tilt of 5.5 degrees and
        // a sink of 22.5 % of the height.
        const float c = collapseT * collapseT;
        r = Math::AngleAxis(CollapseTilt * c, tiltAxis) * baseRotation;
        s *= 1 - CollapseShrink * c;
        o.y -= CollapseSink * height * c;
    }

    SceneObject& self = Owner();
    self.SetLocalPosition(basePosition + o);
    self.SetLocalRotation(r);
    self.SetLocalScale(s);

    if (collapsing && collapseT >= 1) {
        // Disabled before the callback, and no member is touched after it, since this component
        // may be gone by then.
        SetEnabled(false);
        if (onCollapsed) {
            // Taken out first: the callback usually destroys this object.
            std::function<void()> done = std::move(onCollapsed);
            onCollapsed = nullptr;
            done();
        }
    }
}
