// The lens: beams held on lit monsters that burn harder the longer they hold, refracting to neighbours.
#include "defence/monsters/enemy.h"
#include "defence/towers/live_monster.h"
#include "defence/towers/projectile.h"
#include "defence/towers/tower.h"
#include "defence/towers/tower_links.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "island/buildings/building_definition.h"
#include "presentation/audio/sfx.h"
#include "presentation/effects/impact_fx.h"
#include "presentation/effects/particle_fx.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace {

constexpr float SlowestTick = 0.1f;
/// Each beacon level above the first adds this share of lens damage.
constexpr float PerBeaconLevel = 0.15f;
/// However low the definition's cap, a held beam may triple its damage.
constexpr float LeastRampCap = 2;
constexpr float BurnSeconds = 1.5f;
constexpr float SparkChance = 0.3f;
constexpr float RefractReachSquared = 9;
constexpr float RefractDamage = 0.5f;
constexpr float VisibleTicks = 1.5f;
constexpr float SoundChance = 0.25f;

}  // namespace

// Returns the extra share of damage, not the whole factor. With focus 0.1 and rampPerSecond 0.3,
// three seconds give 1.2, so BeamTick multiplies by 2.2. A rampMax below 2 is raised to 2.
float Tower::LensRamp(float beamTime) const {
    return std::min((stats.focus + def->rampPerSecond) * beamTime, std::max(def->rampMax, LeastRampCap));
}

bool Tower::BeamTick() {
    const int slots = stats.extraTargets + 1;
    // Pruning comes before filling so that slots freed by monsters the tower can no longer target
    // are open to new ones in the same tick.
    beams.Prune(slots, [this](const Enemy* e) { return CanTarget(e); });
    beams.Fill(TargetsByCore(), slots);
    if (beams.Count() == 0) {
        aimTarget.Reset();
        return false;
    }
    aimTarget = beams.Target(0);

    // Attack speed shortens the tick: an interval of 0.2 at speed 2 gives 0.1. The floor keeps a
    // speed of zero from dividing by zero.
    const float tick = def->attackInterval / std::max(SlowestTick, SpeedMultiplier());
    const auto& levelLink = TowerLinks::Current().beaconLevel;
    const int level = levelLink ? levelLink() : 1;
    // Level 1, also used when the link is empty, gives a factor of 1; level 3 gives 1.3.
    const float levelFactor = 1 + PerBeaconLevel * static_cast<float>(level - 1);
    for (int k = 0; k < beams.Count(); ++k) {
        Enemy* e = beams.Target(k);
        // Time is added before the damage is worked out, so a new beam's first tick already has
        // one tick of ramp.
        beams.AddTime(k, tick);
        // A refraction from an earlier beam may have killed this target within the same tick.
        if (!LiveMonster(e)) continue;
        const float amount = levelFactor * DamageTo(e) * (1 + LensRamp(beams.Time(k)));
        e->TakeDamage(amount);
        e->MarkBurning();
        if (stats.burnDot > 0) e->Ignite(stats.burnDot * DamageMultiplier(), BurnSeconds);
        const float spark = Random::Value();
        if (spark < SparkChance)
            ParticleFx::EmitSparks(e->Owner().Position() + Vec3(0, Projectile::AimHeight, 0), 1, dustMaterial,
                                   Color(1, 0.9f, 0.6f, 1));

        // Holds the monsters this beam has struck, starting with its own target, so that no hop
        // returns to one of them.
        std::vector<const Enemy*> chain{e};
        Vec3 from = e->Owner().Position() + Vec3(0, Projectile::AimHeight, 0);
        for (int j = 0; j < stats.chain; ++j) {
            const Vec3 last = chain.back()->Owner().Position();
            Enemy* next = nullptr;
            // The square of 3 units, measured from the last monster struck rather than from the
            // beam's target. The strict comparison below leaves out a monster at exactly 3.
            float best = RefractReachSquared;
            for (Enemy* other : Enemy::Active()) {
                if (!LiveMonster(other) || std::find(chain.begin(), chain.end(), other) != chain.end()) continue;
                const Vec3 gap = other->Owner().Position() - last;
                const float d2 = glm::dot(gap, gap);
                if (d2 < best) {
                    best = d2;
                    next = other;
                }
            }
            if (next == nullptr) break;
            const Vec3 to = next->Owner().Position() + Vec3(0, Projectile::AimHeight, 0);
            ImpactFx::Line(from, to, Color(1, 0.95f, 0.75f, 0.7f), 1.2f * tick, 0.04f);
            // Each hop deals half of the beam's own amount, with no further loss: a beam of 10
            // deals 5 to every neighbour. The walk over the active list has ended by now, so a
            // kill here cannot disturb it.
            next->TakeDamage(RefractDamage * amount);
            next->MarkBurning();
            chain.push_back(next);
            from = to;
        }
    }
    // Beams stay visible half a tick longer than a tick lasts, so a held beam does not blink
    // between ticks.
    beams.ShowUntil(Time::Now() + VisibleTicks * tick);
    const float sound = Random::Value();
    if (sound < SoundChance) Sfx::Play(SfxId::Burn, 0.12f, 0.3f);
    return true;
}
