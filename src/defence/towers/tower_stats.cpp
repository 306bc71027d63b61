/*
 * Folds a tower's perk picks into one flat set of totals. Recompute starts from a default
 * TowerStats, sends each pick's value to the total its effect names, and applies the caps last, so
 * nothing from an earlier call survives.
 */
#include "defence/towers/tower_stats.h"

#include "defence/towers/perk_def.h"
#include "defence/towers/perk_pick.h"
#include "engine/core/numbers.h"

#include <algorithm>

void TowerStats::Recompute(const std::vector<PerkPick>& perks) {
    *this = TowerStats{};
    for (const PerkPick& pick : perks) {
        // The definition names the effect, so a pick without one has no total to go to.
        if (pick.def == nullptr) continue;
        const float v = pick.Value();
        // Each pick is rounded before it is added: two picks of 1.5 give 2 + 2 = 4, not 3.
        const int count = Numbers::RoundToEven(v);
        switch (pick.def->effect) {
        case PerkEffect::ExtraTargets: extraTargets = Numbers::AddSaturating(extraTargets, count); break;
        case PerkEffect::Fireball: fireballs = Numbers::AddSaturating(fireballs, count); break;
        case PerkEffect::Echo: echoes = Numbers::AddSaturating(echoes, count); break;
        case PerkEffect::Pierce: pierce = Numbers::AddSaturating(pierce, count); break;
        case PerkEffect::Chain: chain = Numbers::AddSaturating(chain, count); break;
        case PerkEffect::LightRadius: lightRadius = Numbers::AddSaturating(lightRadius, count); break;
        case PerkEffect::Damage: damage += v; break;
        case PerkEffect::Speed: speed += v; break;
        case PerkEffect::SlowStrength: slowStrength += v; break;
        case PerkEffect::Range: range += v; break;
        case PerkEffect::Explosion: explosion += v; break;
        case PerkEffect::Frost: frost = std::max(frost, v); break;
        case PerkEffect::Crit: crit += v; break;
        case PerkEffect::BurnDot: burnDot += v; break;
        case PerkEffect::BigBonus: bigBonus += v; break;
        case PerkEffect::Stun: stun += v; break;
        case PerkEffect::Resonance: resonance += v; break;
        case PerkEffect::Shock: shock += v; break;
        case PerkEffect::Knockback: knockback += v; break;
        case PerkEffect::Splash: splash += v; break;
        case PerkEffect::Focus: focus += v; break;
        }
    }
    // Capping after the loop keeps the result independent of pick order: three crit picks of 0.4
    // sum to 1.2 and end at 0.85.
    crit = std::min(crit, MaxCrit);
    stun = std::min(stun, MaxStun);
}
