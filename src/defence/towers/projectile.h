#pragma once

#include "defence/towers/bolt_spec.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <memory>
#include <vector>

class BillboardRenderer;
class Enemy;
class Material;
class SceneObject;
class TrailRenderer;

/// One shot in flight: a homing bolt, an arcing fireball, a lobbed boulder or a flare shell. It flies on
/// scaled time toward its target (to the last point once the target dies), may pick up a brazier's fire on
/// the way, and on arrival applies what its bolt carries: a direct hit with pierce, chain lightning,
/// explosion and frost for bolts, area damage for fireballs and boulders, a pool of light for flares. Made per
/// shot and destroyed on arrival, with its glow. Without the effects kit it has no glow and the plain
/// flashes stand in for the kit's hits and blasts; without a trail material it has no trail.
class Projectile : public Component {
public:
    static inline const Color ExplosionColor{1, 0.55f, 0.2f, 0.95f};
    static inline const Color FrostColor{0.6f, 0.88f, 1, 0.95f};
    static inline const Color ChainColor{0.65f, 0.75f, 1, 1};
    static constexpr float BoltSpeed = 26;
    static constexpr float LobSpeed = 9;
    static constexpr float FireballSpeed = 11;
    /// Shots aim this far above a monster's feet.
    static constexpr float AimHeight = 0.4f;
    /// Pierce and chain lightning look for the next monster this close.
    static constexpr float JumpReach = 3.5f;
    /// A lobbed impact reaches this far when its bolt names no splash.
    static constexpr float DefaultSplash = 1.4f;

    /// Fires a shot from the point at the target. The glow material dresses the shot itself; the trail
    /// material draws its trail and its sparks. Either may be null.
    static Projectile& Spawn(Vec3 from, Enemy* target, const BoltSpec& bolt,
                             const std::shared_ptr<Material>& glowMaterial,
                             const std::shared_ptr<Material>& trailMaterial);
    /// The live monster nearest the point in full 3-D distance, strictly within reach and not excluded; the
    /// first found wins a tie. Null when none qualifies.
    static Enemy* Nearest(Vec3 point, float reach, const std::vector<const Enemy*>& exclude);

    /// The bolt colour, or for a rainbow shot the hue of the moment.
    Color CurrentColor() const;
    const BoltSpec& Bolt() const { return bolt; }
    Enemy* Target() const { return target.Get(); }
    Vec3 AimPoint() const { return lastTargetPos; }
    float ArcDuration() const { return arcDuration; }
    float Speed() const { return speed; }
    SceneObject* Glow() const { return glow.Get(); }
    TrailRenderer* Trail() const { return trail.Get(); }

    ~Projectile() override;

private:
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    void ApplyColor();
    void Offer(Vec3 from, Vec3 to);
    void FlyArc(float dt);
    void FlyBolt(float dt);
    void ArcEffects();
    float DamageAgainst(const Enemy& enemy, float base) const;

    // What a shot does where it lands, in projectile_impacts.cpp.
    void Hit(Enemy& enemy, Vec3 direction);
    bool Continue();
    void Chain(Enemy& from, Vec3 at);
    void Explode(Vec3 at, float radius, float damage, const Enemy* spared);
    void LobImpact();
    void FireballImpact();
    void EnchantedImpact(Vec3 at, float radius);
    void LobFeedback(Vec3 at, float radius) const;

    float speed = BoltSpeed;
    Handle<Enemy> target;
    Vec3 lastTargetPos{0};
    Handle<SceneObject> glow;
    Handle<BillboardRenderer> glowRenderer;
    float glowSize = 0;
    BoltSpec bolt;
    std::shared_ptr<Material> sparkMaterial;
    Handle<TrailRenderer> trail;
    std::vector<const Enemy*> hit;
    float hueOffset = 0;
    Vec3 arcStart{0};
    float arcT = 0;
    float arcDuration = 0;
    Handle<SceneObject> tumble;
    Vec3 tumbleAxis{0, 1, 0};

    static inline std::shared_ptr<Material> trailGlow;
};
