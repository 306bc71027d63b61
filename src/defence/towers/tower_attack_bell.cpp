// The fog bell: slows, hurts and may stun every monster in reach; every few rings is a heavy one that stuns
// them all, and perks add echoes, resonance and a shock.
#include "defence/monsters/enemy.h"
#include "defence/towers/live_monster.h"
#include "defence/towers/projectile.h"
#include "defence/towers/tower.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "island/buildings/building_definition.h"
#include "presentation/audio/sfx.h"
#include "presentation/camera/camera_shake.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/effects/impact_fx.h"
#include "presentation/models/building_part_animator.h"

#include <algorithm>
#include <vector>

namespace {

/// No bell takes more than this share of a monster's speed.
constexpr float StrongestSlow = 0.9f;
constexpr float StunSeconds = 1;
constexpr float EchoGap = 0.35f;
constexpr float BellHeight = 1.2f;

}  // namespace

// A call with main false is a follow-up ring: it strikes with its own strength but neither raises
// bellCount nor queues echoes, so echoes cannot breed more echoes. When no monster can be targeted
// it returns false before the count and the effects.
bool Tower::RingBell(float strength, bool main) {
    // slowFactor is the speed a monster keeps, so the share taken is its complement. With
    // slowFactor 0.5, slowStrength 0.2 and strength 1 the share is 0.6, and ApplySlow gets 0.4.
    // Without the cap, 0.2 and 0.5 would give 1.2 and a negative speed factor.
    const float share = std::min(StrongestSlow, (1 - def->slowFactor) * (1 + stats.slowStrength) * strength);
    // bellCount is raised only further down, hence the + 1: with stunEvery 3, the ring that starts
    // at count 2 is heavy. Testing stunEvery first also keeps the modulo from dividing by zero.
    const bool heavy = main && def->stunEvery >= 1 && (bellCount + 1) % def->stunEvery == 0;
    bool affected = false;
    for (Enemy* e : MonsterSnapshot()) {
        if (!CanTarget(e)) continue;
        affected = true;
        e->ApplySlow(1 - share, def->slowDuration);
        if (stats.resonance > 0) e->ApplyResonance(stats.resonance, def->slowDuration);
        e->TakeDamage(DamageTo(e) * strength * BigFactor(*e));
        if (stats.shock > 0) {
            e->TakeDamage(stats.shock * DamageMultiplier() * strength * BigFactor(*e));
            ImpactFx::Flash(e->Owner().Position() + Vec3(0, Projectile::AimHeight, 0), 0.4f, Color(0.8f, 0.9f, 1, 0.8f),
                            0.1f);
        }
        if (stats.stun > 0) {
            const float roll = Random::Value();
            // Strength scales the chance, not the length: stun 0.3 at strength 0.5 stuns in 15% of
            // rolls.
            if (roll < stats.stun * strength) e->Stun(StunSeconds);
        }
        if (heavy) e->Stun(def->stunDuration);
    }
    if (!affected) return false;
    // Only main rings that reached a monster count, so a heavy ring is not used up on an empty
    // field.
    if (main) ++bellCount;

    const float reach = CurrentReach();
    const Vec3 at = Position();
    if (heavy) {
        ImpactFx::Ring(at, reach, Color(1, 0.85f, 0.4f, 0.95f), 0.55f, 0.2f);
        FxKit::Light(at + Vec3(0, BellHeight, 0), Color(1, 0.85f, 0.45f, 1), 3, reach * 1.2f, 0.3f);
        CameraShake::Add(0.06f);
    }
    if (main) {
        std::vector<BuildingPartAnimator*> parts;
        Owner().GetComponentsInChildren(parts, true);
        for (BuildingPartAnimator* part : parts)
            if (part->Motion() == PartMotion::Swing) part->Kick();
        const float now = Time::Now();
        // Echo times are absolute: three echoes come 0.35, 0.7 and 1.05 seconds from now.
        for (int j = 1; j <= stats.echoes; ++j) echoes.Queue(now + EchoGap * static_cast<float>(j));
    }
    // Base width of the rings below; four perks at strength 1 give 0.18.
    const float w = (0.12f + 0.015f * static_cast<float>(perks.size())) * strength;
    ImpactFx::Ring(at, reach, Color(0.55f, 0.8f, 1, 0.85f * strength), 0.5f, w);
    if (stats.resonance > 0) ImpactFx::Ring(at, reach * 0.75f, Color(0.75f, 0.5f, 1, 0.7f * strength), 0.45f, 0.7f * w);
    if (stats.stun > 0) ImpactFx::Ring(at, reach * 0.5f, Color(1, 0.9f, 0.4f, 0.7f * strength), 0.4f, 0.6f * w);
    if (stats.shock > 0)
        ImpactFx::Flash(at + Vec3(0, BellHeight, 0), 1.2f * strength, Color(0.85f, 0.92f, 1, 0.8f), 0.15f);
    Sfx::Play(SfxId::Bell, 0.45f * strength, 0.05f);
    return true;
}
