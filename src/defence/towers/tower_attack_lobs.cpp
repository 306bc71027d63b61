// The two towers that lob: the catapult's boulders at the densest cluster, and the flare gun's shells at
// the densest cluster of monsters not yet lit. Extra shots go to random targets of the list.
#include "defence/monsters/enemy.h"
#include "defence/towers/projectile.h"
#include "defence/towers/tower.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "presentation/audio/sfx.h"
#include "presentation/effects/fx_kit.h"

namespace {

constexpr float BoulderSplash = 1.4f;
constexpr float FlarePool = 2.2f;
/// Boulders leave from above the arm.
constexpr float ThrowLift = 0.3f;
/// Flare shells leave from above the head.
constexpr float FlareLift = 0.2f;
/// The flare pool's base burn, before the perks' burn.
constexpr float FlareBurnDps = 2;
const Color BurningBoulder{1, 0.55f, 0.2f, 1};
const Color PlainBoulder{0.72f, 0.68f, 0.62f, 1};
const Color FlareShell{1, 0.45f, 0.35f, 1};

// Needs a list with at least one entry, since an empty one has no valid index; both callers return
// early when they have no targets.
Enemy* RandomOf(const std::vector<Enemy*>& list) {
    const int pick = Random::Range(0, static_cast<int>(list.size()));
    return list[static_cast<std::size_t>(pick)];
}

}  // namespace

// The first boulder goes to the densest cluster; the others are drawn at random from the whole
// list and may pick the same monster again.
bool Tower::LobBoulders() {
    const std::vector<Enemy*> list = TargetsByCore();
    if (list.empty()) {
        aimTarget.Reset();
        return false;
    }
    // One radius serves both to choose the cluster and to set the splash, so the aim fits the area
    // that is hit. A splash perk of 0.5 gives 2.1.
    const float radius = (1 + stats.splash) * BoulderSplash;
    aimTarget = DensestOf(list, radius);
    // Models without an arm throw from a fixed height above the tower.
    Vec3 from = rig.Arm() != nullptr ? rig.Arm()->Position() : Position() + Vec3(0, MuzzleHeight, 0);
    from.y += ThrowLift;
    // The perk's burn grows with the damage multiplier, the bonus from the tower's place does not.
    // Either one alone colours the boulder as burning.
    const float burn = stats.burnDot * DamageMultiplier() + bonus.burnDps;
    // The bound is inclusive, so a tower without extra targets still throws once.
    for (int i = 0; i <= stats.extraTargets; ++i) {
        Enemy* target = i == 0 ? aimTarget.Get() : RandomOf(list);
        BoltSpec bolt = BaseSpec(target, false);
        bolt.lob = true;
        bolt.heavy = true;
        bolt.splash = radius;
        bolt.stunChance = stats.stun;
        bolt.igniteDps = burn;
        bolt.color = burn > 0 ? BurningBoulder : PlainBoulder;
        Projectile::Spawn(from, target, bolt, projectileMaterial, dustMaterial);
    }
    rig.Throw();
    FxKit::Smoke(from, 2, Color(0.8f, 0.75f, 0.68f, 0.4f), 0.4f, 0.6f, 0.15f);
    Sfx::Play(SfxId::CatapultThrow, 0.5f, 0.08f);
    return true;
}

// Works like LobBoulders, but chooses among unlit monsters, so that light spreads before it is
// renewed.
bool Tower::FireFlares() {
    const std::vector<Enemy*> list = TargetsByCore();
    if (list.empty()) {
        aimTarget.Reset();
        return false;
    }
    std::vector<Enemy*> candidates;
    for (Enemy* e : list)
        if (!e->IsIlluminated()) candidates.push_back(e);
    // When everything in reach is lit already, the gun falls back to the full list rather than
    // holding fire.
    if (candidates.empty()) candidates = list;
    const float radius = (1 + stats.splash) * FlarePool;
    aimTarget = DensestOf(candidates, radius);
    const Vec3 from =
        rig.Head() != nullptr ? rig.Head()->Position() + Vec3(0, FlareLift, 0) : Position() + Vec3(0, MuzzleHeight, 0);
    for (int i = 0; i <= stats.extraTargets; ++i) {
        // Extra shells are drawn from the candidates too, so they also go to unlit monsters while
        // there are some.
        Enemy* target = i == 0 ? aimTarget.Get() : RandomOf(candidates);
        BoltSpec bolt = BaseSpec(target, false);
        bolt.lob = true;
        bolt.flare = true;
        bolt.splash = radius;
        // The base burn means a flare burns even without the perk: burnDot 1 at multiplier 1.5
        // gives 4.5 per second.
        bolt.igniteDps = (stats.burnDot + FlareBurnDps) * DamageMultiplier();
        bolt.color = FlareShell;
        Projectile::Spawn(from, target, bolt, projectileMaterial, dustMaterial);
    }
    FxKit::Muzzle(from, Vec3(0, 1, 0), Color(1, 0.5f, 0.4f, 1), 1.1f, true);
    Sfx::Play(SfxId::FlareShot, 0.45f, 0.1f);
    return true;
}
