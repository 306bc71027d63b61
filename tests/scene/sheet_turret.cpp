/*
 * Animates whichever named parts a tower model has. The parts are looked up once at the start, and
 * each update poses them through handles, skipping the missing ones. The arm and the shot share
 * one clock, so each wrap of it restarts the throw and pulses the model.
 */
#include "scene/sheet_turret.h"

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "presentation/models/building_animator.h"
#include "presentation/models/building_part_animator.h"

#include <cmath>

namespace {

constexpr float SweepDegrees = 50;
constexpr float SweepSpeed = 0.7f;
constexpr float ShotInterval = 2.2f;
constexpr float ThrowSeconds = 0.35f;
constexpr float ThrowDegrees = 75;
constexpr float BladeSpeed = 120;
constexpr float ShotPunch = 0.05f;

}  // namespace

void SheetTurret::OnStart() {
    SceneObject& self = Owner();
    head = self.Find("Visual/Head");
    arm = self.Find("Visual/Head/Arm");
    blades = self.Find("Visual/Blades");
    if (SceneObject* swing = self.FindDeep("Anim_Swing")) bell = swing->GetComponent<BuildingPartAnimator>();
    // Starting from the phase staggers the shots of towers that are given different phases.
    shotClock = phase;
}

void SheetTurret::OnUpdate() {
    const float dt = Time::Delta();
    if (dt <= 0) return;
    const float t = Time::Now() + phase;
    if (SceneObject* h = head.Get()) h->SetLocalEuler({0, SweepDegrees * std::sin(SweepSpeed * t), 0});
    if (SceneObject* b = blades.Get()) {
        bladeAngle = std::fmod(bladeAngle + BladeSpeed * dt, 360.0f);
        b->SetLocalEuler({0, 0, bladeAngle});
    }
    shotClock += dt;
    if (SceneObject* a = arm.Get()) {
        // The arm flings forward at the shot and winds back over the rest of the interval.
        const float since = std::fmod(shotClock, ShotInterval);
        // k rises from 0 to 1 in 0.35 s, then falls back over 1.85 s: at 1.275 s it is 0.5, a turn
        // of -37.5 degrees.
        const float k =
            since < ThrowSeconds ? since / ThrowSeconds : 1 - (since - ThrowSeconds) / (ShotInterval - ThrowSeconds);
        a->SetLocalEuler({-ThrowDegrees * k, 0, 0});
    }
    if (shotClock >= ShotInterval) {
        // Subtracting instead of zeroing carries the overshoot into the next interval, so the
        // shots do not drift.
        shotClock -= ShotInterval;
        if (BuildingAnimator* anim = animator.Get()) {
            if (head)
                anim->Punch(ShotPunch);
            else
                anim->Squash();
        }
        if (BuildingPartAnimator* b = bell.Get()) b->Kick();
    }
}
