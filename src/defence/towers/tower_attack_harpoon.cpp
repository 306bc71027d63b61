// The harpoon gun: big monsters first, one heavy line through everything in its way, flying monsters on
// the line included, with a push along it.
#include "defence/monsters/enemy.h"
#include "defence/towers/flying_harpoon.h"
#include "defence/towers/live_monster.h"
#include "defence/towers/projectile.h"
#include "defence/towers/projectile_enchantment.h"
#include "defence/towers/tower.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "island/buildings/building_definition.h"
#include "presentation/audio/sfx.h"
#include "presentation/camera/camera_shake.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/effects/impact_fx.h"
#include "presentation/effects/particle_fx.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace {

/// The line reaches this much past the tower's day range.
constexpr float LineReach = 1.15f;
/// Monsters this close to the line (squared, horizontally) are struck.
constexpr float LineWidthSquared = 0.2025f;
/// Big monsters take this much more, before the perks' big bonus.
constexpr float BigHarpoon = 1.5f;
constexpr float SmallestDirection = 1e-5f;
constexpr float IgniteSeconds = 3;
constexpr float StunSeconds = 1;
constexpr float TipBeyond = 0.6f;

}  // namespace

// TargetsByCore decides where the harpoons are aimed, but each line then strikes any live monster
// near it, whether or not it was in that list.
bool Tower::FireHarpoons() {
    const std::vector<Enemy*> list = TargetsByCore();
    if (list.empty()) {
        aimTarget.Reset();
        return false;
    }
    // Two passes put the big monsters first and keep the list's order within each group: small A,
    // big B, small C, big D becomes B, D, A, C.
    std::vector<Enemy*> order;
    for (Enemy* e : list)
        if (e->IsBig()) order.push_back(e);
    for (Enemy* e : list)
        if (!e->IsBig()) order.push_back(e);
    aimTarget = order.front();

    const Vec3 tower = Position();
    const Vec3 a = LaunchPoint(LowMuzzleHeight);
    // Each harpoon gets its own aimed monster, so with three extra targets but two monsters only
    // two are fired. The crossbow instead goes round its list again.
    const int count = std::min(stats.extraTargets + 1, static_cast<int>(order.size()));
    const float reach = DayRange() * LineReach;
    const float push = def->knockback + stats.knockback;
    for (int i = 0; i < count; ++i) {
        const Enemy* aimed = order[static_cast<std::size_t>(i)];
        Vec3 d = Flat(aimed->Owner().Position() - tower);
        // A monster right on the tower gives no direction, and normalising a zero vector would
        // yield NaN. That harpoon is skipped, yet the shot still counts as fired.
        if (glm::length(d) < SmallestDirection) continue;
        d = glm::normalize(d);
        Vec3 end = aimed->Owner().Position();
        // The snapshot is taken anew for each harpoon, so a monster near two lines is struck
        // twice.
        for (Enemy* e : MonsterSnapshot()) {
            if (!LiveMonster(e)) continue;
            const Vec3 at = e->Owner().Position();
            // Distance along the line to the point nearest the monster; a negative value means it
            // stands behind the tower.
            const float r = glm::dot(d, Flat(at - tower));
            if (r < 0 || r > reach) continue;
            const Vec3 closest = tower + d * r;
            const float dx = at.x - closest.x;
            const float dz = at.z - closest.z;
            // The limit is 0.45 squared: offsets of 0.3 and 0.3 give 0.18 and hit, 0.4 and 0.3
            // give 0.25 and miss.
            if (dx * dx + dz * dz > LineWidthSquared) continue;

            const bool big = e->IsBig();
            // The perk's share is added to the factor, not multiplied: bigBonus 0.5 makes it 2.
            e->TakeDamage(DamageTo(e) * (big ? BigHarpoon + stats.bigBonus : 1.0f), false, true);
            // A blank spec that only carries the enchantment's burn values from Apply to BurnArea;
            // no projectile is spawned from it.
            BoltSpec fire;
            if (ProjectileEnchantment::Apply(a, at, fire))
                ProjectileEnchantment::BurnArea(at, fire.enchantSplash, fire.igniteDps, fire.burnSeconds);
            if (bonus.burnDps > 0) {
                e->MarkBurning();
                e->Ignite(bonus.burnDps, IgniteSeconds);
            }
            // The perk's part weighs more than the tower's own: knockback 1 and a perk value of 2
            // push by 4.
            if (push > 0) e->Knockback(d, def->knockback + 1.5f * stats.knockback);
            if (stats.stun > 0) {
                const float roll = Random::Value();
                if (roll < stats.stun) e->Stun(StunSeconds);
            }
            const Vec3 p = at + Vec3(0, Projectile::AimHeight, 0);
            if (FxKit::Ready()) {
                FxKit::Hit(p, Color(1, 0.85f, 0.6f, 1), 1.2f, big);
            } else {
                ImpactFx::Flash(p, 0.7f, Color(1, 0.92f, 0.75f, 0.9f), 0.12f);
                ParticleFx::EmitSparks(p, 4, dustMaterial, Color(1, 0.9f, 0.7f, 1));
            }
            // The drawn line grows to the farthest monster struck and never shrinks: aimed at
            // distance 4 with another hit at 6, it ends at 6.
            if (r > glm::dot(d, Flat(end - tower))) end = at;
        }
        const Vec3 b = end + Vec3(0, Projectile::AimHeight, 0) + d * TipBeyond;
        FlyingHarpoon::Spawn(a, b, 1);
        ImpactFx::Line(a, b, Color(0.95f, 0.88f, 0.7f, 0.9f), 0.3f, 0.16f);
        ImpactFx::Line(a, b, Color(0.55f, 0.42f, 0.3f, 0.7f), 0.6f, 0.035f);
        FxKit::Muzzle(a, glm::normalize(b - a), Color(1, 0.8f, 0.55f, 1), 1.3f, true);
        FxKit::Star(b, 1.2f, Color(1, 0.9f, 0.7f, 1), 0.16f, 3);
    }
    CameraShake::Add(0.06f);
    Sfx::Play(SfxId::HarpoonShot, 0.6f, 0.06f);
    return true;
}
