#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"

class Enemy;
class Light;
class SceneObject;

/// The moving parts of a tower's model and their state: the head that scans, aims and recoils, the
/// windmill's blades, the catapult's arm and the brazier's fire light. Each part is optional; a missing one
/// is simply not moved.
class TowerRig {
public:
    static constexpr float RestingBladeSpin = 60;
    static constexpr float GustBladeSpin = 900;
    static constexpr float FireLightHeight = 1.1f;
    /// The fire light reaches this far past the tower's range.
    static constexpr float FireReachBeyond = 1.5f;
    static inline const Color FireColor{1, 0.6f, 0.3f, 1};

    /// Finds the head ("Visual/Head", else a child "Head", else any "Head"), the blades and the arm under the
    /// tower's object, remembers the head's resting pose and draws the idle scan's phase.
    void Find(SceneObject& tower);
    /// Gives the tower a flickering point light "FireLight".
    void AddFireLight(SceneObject& tower, float range);
    void SetFireRange(float range);

    SceneObject* Head() const { return head.Get(); }
    SceneObject* Arm() const { return arm.Get(); }
    SceneObject* Blades() const { return blades.Get(); }
    Light* FireLight() const { return fireLight.Get(); }
    float Recoil() const { return recoil; }
    float BladeSpin() const { return bladeSpin; }
    float ArmKick() const { return armKick; }
    /// The arm's pitch in degrees for a kick: the throw snaps forward, the fall back is slow.
    static float ArmPitch(float kick);

    void Kick() { recoil = 1; }
    void Throw() { armKick = 1; }
    void SpinUp(float strength) { bladeSpin = GustBladeSpin * strength; }

    /// Blades and arm, every frame.
    void UpdateParts(float dt);
    /// The head's kick back and swell after a shot.
    void UpdateRecoil(float dt);
    /// Flicker by night, glow by day; x is the tower's x.
    void UpdateFireLight(float time, float x, float nightBlend);
    void FadeFireLight(float dt);
    /// Idle scan without a target (unless the kind never scans), else a quick turn toward the target.
    void Aim(float dt, float time, const Enemy* target, bool scans);

private:
    Handle<SceneObject> head;
    Vec3 headBase{0};
    Vec3 headScale{1};
    float headYaw = 0;
    float scanPhase = 0;
    Handle<Light> fireLight;
    float recoil = 0;
    Handle<SceneObject> blades;
    float bladeSpin = RestingBladeSpin;
    Handle<SceneObject> arm;
    float armKick = 0;
};
