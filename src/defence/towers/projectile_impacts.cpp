// What a shot does where it lands: the direct hit of a bolt with its pierce, frost, explosion and chain
// lightning, and the area impacts of boulders, flare shells and fireballs.
#include "defence/monsters/enemy.h"
#include "defence/towers/flare_light.h"
#include "defence/towers/live_monster.h"
#include "defence/towers/projectile.h"
#include "defence/towers/projectile_enchantment.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "presentation/audio/hit_stop.h"
#include "presentation/audio/sfx.h"
#include "presentation/camera/camera_shake.h"
#include "presentation/effects/dust_puff.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/effects/impact_fx.h"
#include "presentation/effects/particle_fx.h"

#include <algorithm>

namespace {

const Vec3 Up{0, 1, 0};
constexpr float CritPush = 1.5f;
constexpr float SmallestHitScale = 0.8f;
constexpr float HitWhitening = 0.4f;
constexpr int CritSparks = 8;
constexpr int HitSparks = 3;
const Color CritFlash{1, 0.85f, 0.35f, 0.9f};
const Color CritRing{1, 0.8f, 0.3f, 0.85f};
constexpr float FrostSeconds = 1.5f;
constexpr float ExplosionRadius = 1.6f;
// Applied again at each pierce, so it compounds: 100 damage becomes 80, then 64.
constexpr float PierceDamage = 0.8f;
const Color PierceColor{1, 0.95f, 0.75f, 0.8f};
const Color PierceStar{1, 0.95f, 0.75f, 1};
// A share of the bolt's damage for every link alike, not compounded along the chain.
constexpr float ChainDamage = 0.6f;
const Color ChainCore{1, 1, 1, 0.8f};
constexpr float IgniteSeconds = 3;
constexpr float StunSeconds = 1;
// Takes a lobbed impact from aim height down to 0.4 - 0.35 = 0.05 above the target's feet.
constexpr float LobSink = 0.35f;
constexpr float FireballRadius = 1.4f;
const Color EnchantRing = Projectile::ExplosionColor;
const Color ExplosionRingColor{1, 0.65f, 0.3f, 0.9f};
const Color ExplosionSparks{1, 0.6f, 0.2f, 1};

Color TowardWhite(Color c, float t) {
    return Color(Math::LerpUnclamped(c.r, 1, t), Math::LerpUnclamped(c.g, 1, t), Math::LerpUnclamped(c.b, 1, t), c.a);
}

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

Vec3 Aim(const Enemy& e) {
    return e.Owner().Position() + Up * Projectile::AimHeight;
}

}  // namespace

// Deals the direct damage first, then layers push, feedback, frost, burning ground, explosion and
// chain on top. The monster is recorded in the hit list at the start, which is what keeps Continue
// from choosing it again.
void Projectile::Hit(Enemy& enemy, Vec3 direction) {
    hit.push_back(&enemy);
    // Taken before damage and knockback, so every effect and area below shares one point even if
    // the monster is moved.
    const Vec3 p = Aim(enemy);
    enemy.TakeDamage(DamageAgainst(enemy, bolt.damage), bolt.crit, false);
    if (bolt.knockback > 0) enemy.Knockback(direction, bolt.knockback * (bolt.crit ? CritPush : 1.0f));

    const Color c = CurrentColor();
    if (FxKit::Ready()) {
        FxKit::Hit(p, c, std::max(bolt.size, SmallestHitScale), bolt.crit);
    } else {
        ParticleFx::EmitSparks(p, bolt.crit ? CritSparks : HitSparks, sparkMaterial, TowardWhite(c, HitWhitening));
        if (bolt.crit) {
            ImpactFx::Flash(p, 0.8f, CritFlash, 0.16f);
            ImpactFx::Ring(p - Up * 0.4f, 1.1f, CritRing, 0.3f, 0.07f);
        } else {
            ImpactFx::Flash(p, 0.45f, WithAlpha(c, 0.75f), 0.09f);
        }
    }
    // A heavy bolt has its own sound, crit or not; a crit that is not heavy plays none here.
    if (bolt.heavy)
        Sfx::Play(SfxId::HeavyHit, 0.5f, 0.12f);
    else if (!bolt.crit)
        Sfx::Play(SfxId::Hit, 0.32f, 0.15f);

    if (bolt.frost > 0) {
        // Frost is the share taken away, so 0.3 passes 0.7.
        enemy.ApplySlow(1 - bolt.frost, FrostSeconds);
        ParticleFx::EmitShards(p, FrostColor, 4, sparkMaterial);
        FxKit::Sparks(p, 8, FrostColor, 3, 0.05f, 0.35f, Vec3(0), 1, 1);
        FxKit::Glow(p, 1, FrostColor, 0.22f, 2.2f);
        ImpactFx::Ring(p - Up * 0.35f, 0.8f, FrostColor, 0.35f, 0.06f);
    }
    const float area = ExplosionRadius * bolt.AreaScale();
    // With an explosion the burning ground matches the blast radius; otherwise it uses the splash
    // the brazier gave. A bolt that is not enchanted passes through without effect.
    EnchantedImpact(p, bolt.explosion > 0 ? area : bolt.enchantSplash);
    // The explosion value is a share of the bolt's damage: 0.5 on a 40 damage bolt gives 20,
    // before the adjustment for each monster. The direct target is spared because it has already
    // taken the full hit.
    if (bolt.explosion > 0) Explode(p, area, bolt.explosion * bolt.damage, &enemy);
    if (bolt.chain > 0) Chain(enemy, p);
}

// Redirects the bolt to a fresh monster near its own position and returns true, or returns false
// with the bolt unchanged. With pierce 2 and damage 50, two successes leave damage at 40 and then
// 32, and a third call returns false.
bool Projectile::Continue() {
    if (bolt.pierce <= 0) return false;
    Enemy* next = Nearest(Owner().Position(), JumpReach, hit);
    if (next == nullptr) return false;
    target = next;
    bolt.pierce -= 1;
    bolt.damage *= PierceDamage;
    lastTargetPos = Aim(*next);
    const Vec3 at = Owner().Position();
    ImpactFx::Line(at, lastTargetPos, PierceColor, 0.18f, 0.09f);
    FxKit::Star(at, 0.7f, PierceStar, 0.12f, 3);
    return true;
}

// Each link searches from the monster struck last, not from the bolt, so a chain can travel well
// beyond one jump's reach. The exclusion list is local: monsters struck here do not enter the hit
// list and stay open to a later pierce, and monsters pierced earlier can be struck again by
// lightning.
void Projectile::Chain(Enemy& from, Vec3 at) {
    std::vector<const Enemy*> exclude{&from};
    const Enemy* source = &from;
    for (int i = 0; i < bolt.chain; ++i) {
        Enemy* next = Nearest(source->Owner().Position(), JumpReach, exclude);
        if (next == nullptr) break;
        const Vec3 q = Aim(*next);
        ImpactFx::Lightning(at, q, ChainColor, 0.22f, 0.12f);
        ImpactFx::Lightning(at, q, ChainCore, 0.12f, 0.04f);
        ImpactFx::Flash(q, 0.6f, ChainColor, 0.12f);
        FxKit::Sparks(q, 6, ChainColor, 3, 0.05f, 0.3f, Vec3(0), 1, 1);
        FxKit::Light(q, ChainColor, 2.5f, 2.5f, 0.12f);
        next->TakeDamage(DamageAgainst(*next, ChainDamage * bolt.damage));
        exclude.push_back(next);
        source = next;
        at = q;
    }
}

void Projectile::Explode(Vec3 at, float radius, float damage, const Enemy* spared) {
    if (FxKit::Ready()) {
        FxKit::Blast(at, radius * 0.6f, ExplosionColor, true);
    } else {
        ImpactFx::Flash(at, radius * 1.1f, ExplosionColor, 0.18f);
        ImpactFx::Ring(at - Up * 0.35f, radius, ExplosionRingColor, 0.3f, 0.14f);
        ParticleFx::EmitSparks(at, 10, sparkMaterial, ExplosionSparks);
    }
    CameraShake::Add(0.05f);
    Sfx::Play(SfxId::Burn, 0.35f, 0.2f);
    for (Enemy* e : MonsterSnapshot()) {
        if (e == spared || !LiveMonster(e)) continue;
        // Distance is horizontal, so the height of the blast point does not shrink its reach.
        if (Math::DistanceXZ(e->Owner().Position(), at) > radius) continue;
        e->TakeDamage(DamageAgainst(*e, damage));
        // The direction runs outward from the blast centre, unlike the direct hit, which pushes
        // along the direction passed to it.
        if (bolt.knockback > 0) e->Knockback(e->Owner().Position() - at, bolt.knockback);
        if (bolt.igniteDps > 0) e->Ignite(bolt.igniteDps, IgniteSeconds);
    }
}

// Burns with the bolt's own values, which Apply filled in when the shot was enchanted.
void Projectile::EnchantedImpact(Vec3 at, float radius) {
    if (!bolt.enchanted) return;
    ProjectileEnchantment::BurnArea(at, radius, bolt.igniteDps, bolt.burnSeconds);
    ImpactFx::Ring(at, radius, EnchantRing, 0.25f, 0.06f);
}

void Projectile::LobImpact() {
    // The impact uses the last aim point rather than the target's position, so the shot still
    // lands when the target is gone.
    const Vec3 p = lastTargetPos - Up * LobSink;
    const float radius = (bolt.splash > 0 ? bolt.splash : DefaultSplash) * bolt.AreaScale();
    EnchantedImpact(p, radius);
    if (bolt.flare) FlareLight::Spawn(p, radius, FlareLight::ShellSeconds, bolt.igniteDps);
    LobFeedback(p, radius);
    // The light and feedback come first, so a flare without damage still has both and only skips
    // the monster loop.
    if (bolt.flare && bolt.damage <= 0) return;
    const bool boulder = !bolt.flare;
    for (Enemy* e : MonsterSnapshot()) {
        if (!LiveMonster(e) || Math::DistanceXZ(e->Owner().Position(), p) > radius) continue;
        e->TakeDamage(DamageAgainst(*e, bolt.damage), false, bolt.heavy);
        if (boulder && bolt.knockback > 0) e->Knockback(e->Owner().Position() - p, bolt.knockback);
        if (bolt.stunChance > 0) {
            // Rolled separately for each monster, and only when the bolt can stun, so other shots
            // draw no random number here.
            const float roll = Random::Value();
            if (roll < bolt.stunChance) e->Stun(StunSeconds);
        }
        // Flares that carry damage can stun but neither push nor ignite monsters directly; their
        // ignition value goes to the light spawned above.
        if (boulder && bolt.igniteDps > 0) {
            e->MarkBurning();
            e->Ignite(bolt.igniteDps, IgniteSeconds);
        }
    }
}

void Projectile::LobFeedback(Vec3 p, float r) const {
    if (bolt.flare) {
        FxKit::Blast(p + Up * 0.4f, 0.55f * r, Color(1, 0.45f, 0.35f, 1), false);
        ImpactFx::Flash(p + Up * 0.4f, 0.9f * r, Color(1, 0.75f, 0.65f, 0.9f), 0.25f);
        ImpactFx::Ring(p, r, Color(1, 0.5f, 0.4f, 0.85f), 0.5f, 0.1f);
        ParticleFx::EmitSparks(p + Up * 0.3f, 14, sparkMaterial, Color(1, 0.6f, 0.5f, 1));
        Sfx::Play(SfxId::Flash, 0.3f, 0.2f);
        return;
    }
    ImpactFx::Flash(p + Up * 0.3f, 0.8f * r, Color(0.95f, 0.88f, 0.75f, 0.8f), 0.15f);
    ImpactFx::Ring(p, r, Color(0.85f, 0.78f, 0.65f, 0.9f), 0.35f, 0.16f);
    ParticleFx::EmitShards(p, bolt.color, 8, sparkMaterial);
    DustPuff::Spawn(p, sparkMaterial, Color(0.75f, 0.7f, 0.62f, 0.7f), 0.45f, 18, 2.5f);
    FxKit::Smoke(p, 7, Color(0.78f, 0.72f, 0.64f, 0.6f), 0.8f * r, 1.1f, 0.35f * r);
    FxKit::Sparks(p, 12, Color(0.85f, 0.78f, 0.65f, 1), 6, 0.07f, 0.45f, Up, 0.7f, 2.2f);
    ImpactFx::Ring(p, 1.2f * r, Color(1, 0.95f, 0.85f, 0.7f), 0.28f, 0.2f);
    if (bolt.igniteDps > 0) FxKit::Blast(p, 0.5f * r, Color(1, 0.5f, 0.15f, 1), false);
    HitStop::Request(0.03f);
    CameraShake::Add(0.1f);
    Sfx::Play(SfxId::BoulderImpact, 0.6f, 0.12f);
}

// The radius ignores the bolt's splash and depends only on the fixed base and the area scale.
// Fireballs apply no knockback.
void Projectile::FireballImpact() {
    const Vec3 p = lastTargetPos;
    const float radius = FireballRadius * bolt.AreaScale();
    EnchantedImpact(p, radius);
    if (FxKit::Ready()) {
        FxKit::Blast(p, 1.1f, Color(1, 0.5f, 0.15f, 1), true);
    } else {
        ImpactFx::Flash(p, 1.6f, ExplosionColor, 0.22f);
        ImpactFx::Ring(p - Up * 0.35f, 1.4f, Color(1, 0.45f, 0.15f, 0.9f), 0.35f, 0.16f);
        ParticleFx::EmitSparks(p, 12, sparkMaterial, Color(1, 0.55f, 0.15f, 1));
    }
    CameraShake::Add(0.06f);
    Sfx::Play(SfxId::Explosion, 0.5f, 0.15f);
    for (Enemy* e : MonsterSnapshot()) {
        if (!LiveMonster(e) || Math::DistanceXZ(e->Owner().Position(), p) > radius) continue;
        e->TakeDamage(DamageAgainst(*e, bolt.damage));
        // Done for every monster caught, even when the bolt has no ignition damage and the next
        // line does nothing.
        e->MarkBurning();
        if (bolt.igniteDps > 0) e->Ignite(bolt.igniteDps, IgniteSeconds);
    }
}
