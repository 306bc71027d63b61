// The brazier: burns every monster in reach at once, and may throw fireballs.
#include "defence/monsters/enemy.h"
#include "defence/towers/projectile.h"
#include "defence/towers/tower.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "presentation/audio/sfx.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/effects/impact_fx.h"
#include "presentation/effects/particle_fx.h"

namespace {

constexpr float IgniteSeconds = 3;
constexpr float FireballDamage = 1.2f;
const Color FireballColor{1, 0.5f, 0.15f, 1};

}  // namespace

// Gathers the targets first, so an empty reach returns false before damage, sparks or sound.
bool Tower::HitAllInRange() {
    std::vector<Enemy*> burning;
    for (Enemy* e : Enemy::Active())
        if (CanTarget(e)) burning.push_back(e);
    if (burning.empty()) return false;

    const bool embers = stats.burnDot > 0;
    // With the burn perk, less green and blue turn all the brazier's effects a deeper orange.
    const float g = embers ? 0.35f : 0.55f;
    const float b = embers ? 0.12f : 0.2f;
    const Vec3 top = Position() + Vec3(0, LowMuzzleHeight, 0);
    for (Enemy* e : burning) {
        // The list is a copy of its own, so a kill that unlists a monster leaves the loop undisturbed.
        e->TakeDamage(DamageTo(e) * BigFactor(*e), false, false);
        e->MarkBurning();
        // The burn grows with the tower's damage multiplier: burnDot 2 at multiplier 1.5 sets 3
        // damage per second for three seconds.
        if (embers) e->Ignite(stats.burnDot * DamageMultiplier(), IgniteSeconds);
        const Vec3 at = e->Owner().Position();
        ParticleFx::EmitSparks(at + Vec3(0, 0.3f, 0), 2, dustMaterial, Color(1, g, b, 1));
        ImpactFx::Line(top, at + Vec3(0, Projectile::AimHeight, 0), Color(1, g, b, 0.55f), 0.12f, 0.1f);
    }
    for (int i = 0; i < stats.fireballs; ++i) {
        // The pick relies on Range leaving out its upper end: with three burning monsters the
        // index is 0 to 2. Each fireball draws anew, so several may go to the same monster.
        Enemy* target = burning[static_cast<std::size_t>(Random::Range(0, static_cast<int>(burning.size())))];
        // The false means no critical hit; only the crossbow rolls for one.
        BoltSpec bolt = BaseSpec(target, false);
        bolt.damage *= FireballDamage;
        bolt.fireball = true;
        // Stays zero without the burn perk, so the fireball then carries no burn damage.
        bolt.igniteDps = stats.burnDot * DamageMultiplier();
        bolt.color = FireballColor;
        Projectile::Spawn(top, target, bolt, projectileMaterial, dustMaterial);
    }
    const float perkCount = static_cast<float>(perks.size());
    // Perks make the fire look bigger: with three of them 12 sparks are emitted here and 19 by
    // FxKit below.
    ParticleFx::EmitSparks(top, 6 + 2 * static_cast<int>(perks.size()), dustMaterial, Color(1, g, b, 1));
    ImpactFx::Flash(top, 0.7f + 0.1f * perkCount, Color(1, g, b, 0.6f), 0.12f);
    FxKit::Sparks(top, 10 + 3 * static_cast<int>(perks.size()), Color(1, g, b, 1), 3, 0.05f, 0.4f, Vec3(0), 1, 1);
    FxKit::Light(top, Color(1, g, b, 1), 3, CurrentReach() * 1.3f, 0.35f);
    ImpactFx::Ring(Position(), CurrentReach(), Color(1, 0.9f * g, b, 0.45f), 0.28f, 0.06f + 0.01f * perkCount);
    Sfx::Play(SfxId::Burn, 0.35f, 0.2f);
    return true;
}
