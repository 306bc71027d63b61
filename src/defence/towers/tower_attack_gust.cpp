// The windmill: a gust that pushes every monster in reach away, knocks fliers harder, and lights them.
#include "defence/monsters/enemy.h"
#include "defence/monsters/enemy_definition.h"
#include "defence/towers/live_monster.h"
#include "defence/towers/projectile.h"
#include "defence/towers/tower.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "island/buildings/building_definition.h"
#include "presentation/audio/sfx.h"
#include "presentation/effects/impact_fx.h"
#include "presentation/effects/particle_fx.h"

namespace {

constexpr float BasePush = 3;
constexpr float PushPerKnockback = 1.5f;
constexpr float FlyerStun = 0.6f;
constexpr float LitSeconds = 2.5f;
constexpr float FrostSeconds = 2;
constexpr float StunSeconds = 1;
constexpr float EchoGap = 0.4f;
constexpr float RingHeight = 0.3f;

}  // namespace

// Strength scales the push, the damage, the flyer stun and the stun chance, while the light and
// the frost slow keep their full effect. With main false no echoes are queued, so an echo cannot
// start further ones.
bool Tower::Gust(float strength, bool main) {
    const Vec3 tower = Position();
    // With knockback 2 and strength 0.5 the push is (3 + 3) * 0.5 = 3.
    const float push = (BasePush + PushPerKnockback * stats.knockback) * strength;
    bool affected = false;
    for (Enemy* e : MonsterSnapshot()) {
        if (!CanTarget(e)) continue;
        affected = true;
        // Runs from the tower to the monster, so the push leads outward. It is handed on without
        // being normalised, unlike the direction in FireHarpoons.
        const Vec3 d = Flat(e->Owner().Position() - tower);
        // A monster without a definition is treated as walking.
        const bool flies = e->Definition() != nullptr && e->Definition()->flies;
        if (flies) {
            e->Knockback(d, push * def->flyerKnock);
            // A flyerKnock of exactly 1 pushes fliers like walkers and does not stun them.
            if (def->flyerKnock > 1) e->Stun(FlyerStun * strength);
        } else {
            e->Knockback(d, push);
        }
        e->MarkLit(LitSeconds);
        // A windmill defined without damage only pushes, and skips the damage call altogether.
        if (def->damage > 0) e->TakeDamage(DamageTo(e) * strength);
        // Frost is the share of speed taken: 0.3 leaves a factor of 0.7.
        if (stats.frost > 0) e->ApplySlow(1 - stats.frost, FrostSeconds);
        if (stats.stun > 0) {
            const float roll = Random::Value();
            if (roll < stats.stun * strength) e->Stun(StunSeconds);
        }
        ParticleFx::EmitSparks(e->Owner().Position() + Vec3(0, Projectile::AimHeight, 0), 1, dustMaterial,
                               Color(0.9f, 0.95f, 1, 1));
    }
    if (!affected) return false;
    if (main) {
        const float now = Time::Now();
        // Uses the same echo queue as the bell, with a wider gap: two echoes come after 0.4 and
        // 0.8 seconds.
        for (int j = 1; j <= stats.echoes; ++j) echoes.Queue(now + EchoGap * static_cast<float>(j));
    }
    rig.SpinUp(strength);
    const bool cold = stats.frost > 0;
    const float r = cold ? 0.65f : 0.92f;
    const float g = cold ? 0.9f : 0.96f;
    const float a = (cold ? 0.75f : 0.7f) * strength;
    const Vec3 at = tower + Vec3(0, RingHeight, 0);
    const float reach = CurrentReach();
    ImpactFx::Ring(at, reach, Color(r, g, 1, a), 0.45f, 0.18f * strength);
    ImpactFx::Ring(at, reach * 0.65f, Color(r, g, 1, a * 0.6f), 0.35f, 0.1f * strength);
    Sfx::Play(SfxId::Gust, 0.45f * strength, 0.15f);
    return true;
}
