/*
 * Animates a tower's model: the head's aim and recoil, the blades, the throwing arm and the fire
 * light. Find looks up the parts and stores the head's rest pose, which the recoil and the idle
 * scan build on, so it has to run before them. The update methods take the time step from their
 * caller and let the spin, arm kick and recoil kept in the rig settle towards rest. A part the
 * model lacks stays null and its step is skipped.
 */
#include "defence/towers/tower_rig.h"

#include "defence/monsters/enemy.h"
#include "engine/core/noise.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/render/light.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

constexpr float ScanPhaseSpan = 10;
constexpr float BladeAcceleration = 360;
constexpr float ArmFall = 1.6f;
constexpr float ArmThrowShare = 0.75f;
constexpr float ArmTop = 100;
constexpr float ArmSwing = 120;
constexpr float ArmRest = -20;
constexpr float RecoilFall = 6;
constexpr float RecoilDistance = 0.12f;
constexpr float RecoilSwell = 0.14f;
constexpr float FireFlickerBase = 0.85f;
constexpr float FireFlicker = 0.3f;
constexpr float FireFlickerRate = 6;
constexpr float FireDayGlow = 0.4f;
constexpr float FireNightGlow = 2.6f;
constexpr float FireFade = 6;
constexpr float ScanDegrees = 50;
constexpr float ScanRate = 0.55f;
constexpr float ScanTurn = 2.5f;
constexpr float AimTurn = 12;
constexpr float SmallestAimSquared = 0.01f;

}  // namespace

void TowerRig::Find(SceneObject& tower) {
    // The search goes from narrow to wide: the exact path, then a direct child, then any depth. A
    // deeply nested Head is used only if the first two fail.
    SceneObject* h = tower.Find("Visual/Head");
    if (h == nullptr) {
        for (const auto& child : tower.Children())
            if (child->Name() == "Head") {
                h = child.get();
                break;
            }
    }
    if (h == nullptr) h = tower.FindDeep("Head");
    head = h;
    if (h != nullptr) {
        headBase = h->LocalPosition();
        headScale = h->LocalScale();
        headYaw = h->Euler().y;
    }
    // A random phase keeps towers from sweeping in step while they scan.
    scanPhase = Random::Value() * ScanPhaseSpan;
    blades = tower.FindDeep("Blades");
    arm = tower.FindDeep("Arm");
}

void TowerRig::AddFireLight(SceneObject& tower, float range) {
    SceneObject& object = tower.CreateChild("FireLight");
    object.SetLocalPosition(Vec3(0, FireLightHeight, 0));
    auto& light = object.AddComponent<Light>(Light::Type::Point);
    light.color = FireColor;
    light.range = range;
    light.castShadows = false;
    fireLight = &light;
}

void TowerRig::SetFireRange(float range) {
    if (Light* light = fireLight.Get()) light->range = range;
}

// The kick falls from 1 to 0, so the first quarter whips the arm from -20 to 100 degrees and the
// rest lowers it again. Both branches give 100 at 0.75, so there is no jump; 0.875 gives 40.
float TowerRig::ArmPitch(float kick) {
    if (kick > ArmThrowShare) return ArmTop - ArmSwing * Math::Clamp01((kick - ArmThrowShare) * 4);
    return ArmSwing * Math::Clamp01(kick / ArmThrowShare) + ArmRest;
}

void TowerRig::UpdateParts(float dt) {
    bladeSpin = Math::MoveTowards(bladeSpin, RestingBladeSpin, BladeAcceleration * dt);
    if (SceneObject* b = blades.Get())
        b->SetLocalRotation(b->LocalRotation() * Math::AngleAxis(dt * bladeSpin, Vec3(0, 0, 1)));
    armKick = Math::MoveTowards(armKick, 0, ArmFall * dt);
    if (SceneObject* a = arm.Get()) a->SetLocalRotation(Math::Euler(ArmPitch(armKick), 0, 0));
}

void TowerRig::UpdateRecoil(float dt) {
    recoil = Math::MoveTowards(recoil, 0, RecoilFall * dt);
    SceneObject* h = head.Get();
    if (h == nullptr) return;
    // Position and scale are computed from the stored rest pose, not from the current one, so
    // repeated recoils do not add up. A recoil of 0.5 moves the head back 0.06 and swells it by
    // 3.5%.
    h->SetLocalPosition(headBase + (h->LocalRotation() * Vec3(0, 0, -1)) * RecoilDistance * recoil);
    h->SetLocalScale(headScale * (1 + RecoilSwell * recoil * recoil));
}

void TowerRig::UpdateFireLight(float time, float x, float nightBlend) {
    Light* light = fireLight.Get();
    if (light == nullptr) return;
    const float flicker = FireFlickerBase + FireFlicker * Noise::Perlin(FireFlickerRate * time, x);
    // Before flicker the glow runs from 0.4 by day to 3 at full night.
    light->intensity = flicker * (FireDayGlow + FireNightGlow * Math::Clamp01(nightBlend));
}

void TowerRig::FadeFireLight(float dt) {
    if (Light* light = fireLight.Get()) light->intensity = Math::MoveTowards(light->intensity, 0, FireFade * dt);
}

void TowerRig::Aim(float dt, float time, const Enemy* target, bool scans) {
    SceneObject* h = head.Get();
    if (h == nullptr) return;
    if (target == nullptr) {
        if (!scans) return;
        const Quat wanted = Math::Euler(0, headYaw + ScanDegrees * std::sin(ScanRate * time + scanPhase), 0);
        // The exponential makes the turn nearly independent of frame rate: two short steps cover
        // as much of the gap as one long one.
        h->SetRotation(Math::Slerp(h->Rotation(), wanted, 1 - std::exp(-ScanTurn * dt)));
        return;
    }
    Vec3 to = target->Owner().Position() - h->Position();
    to.y = 0;
    // Within 0.1 units horizontally there is no steady direction to look in, so the head keeps its
    // rotation.
    if (glm::dot(to, to) <= SmallestAimSquared) return;
    h->SetRotation(Math::Slerp(h->Rotation(), Math::LookRotation(to), 1 - std::exp(-AimTurn * dt)));
}
