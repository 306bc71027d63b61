// The crossbow: homing bolts at the monsters nearest the island centre, stacking on a held focus.
#include "defence/monsters/enemy.h"
#include "defence/towers/projectile.h"
#include "defence/towers/tower.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "island/buildings/building_definition.h"
#include "presentation/audio/sfx.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/effects/impact_fx.h"

#include <glm/geometric.hpp>

namespace {

/// Bolts of a volley fan out sideways this far apart.
constexpr float BoltSpacing = 0.12f;
/// The focus makes a held target's bolts this much larger for each share of extra damage.
constexpr float StackSize = 0.6f;
constexpr float SmallestAim = 1e-5f;
const Color VolleyFlash{1, 0.95f, 0.8f, 0.7f};

}  // namespace

bool Tower::FireAtTargets() {
    const std::vector<Enemy*> list = TargetsByCore();
    if (list.empty()) {
        aimTarget.Reset();
        return false;
    }
    aimTarget = list.front();
    const float m = focus.Note(list.front(), def->stackBonus, def->stackMax);
    const float s = 1 + StackSize * (m - 1);

    const Vec3 p = LaunchPoint(MuzzleHeight);
    const SceneObject* head = rig.Head();
    const int n = stats.extraTargets + 1;
    for (int i = 0; i < n; ++i) {
        Enemy* target = list[static_cast<std::size_t>(i) % list.size()];
        const float roll = Random::Value();
        BoltSpec bolt = BaseSpec(target, roll < CritChance());
        if (target == focus.Target()) {
            bolt.damage *= m;
            bolt.size *= s;
        }
        bolt.pierce = stats.pierce;
        bolt.explosion = stats.explosion;
        bolt.frost = stats.frost;
        bolt.chain = stats.chain;
        bolt.color = BoltColor();
        Vec3 from = p;
        if (n > 1 && head != nullptr)
            from +=
                head->Right() * BoltSpacing * (static_cast<float>(i) - 0.5f * static_cast<float>(stats.extraTargets));
        Projectile::Spawn(from, target, bolt, projectileMaterial, dustMaterial);
    }
    if (n >= 2) ImpactFx::Flash(p, 0.35f + 0.08f * static_cast<float>(n), VolleyFlash, 0.08f);
    Vec3 aim = aimTarget->Owner().Position() + Vec3(0, Projectile::AimHeight, 0) - p;
    aim = glm::length(aim) < SmallestAim ? Vec3(0) : glm::normalize(aim);
    FxKit::Muzzle(p, aim, BoltColor(), 0.6f + 0.1f * static_cast<float>(n), false);
    Sfx::Play(SfxId::BowShot, 0.3f, 0.12f);
    return true;
}
