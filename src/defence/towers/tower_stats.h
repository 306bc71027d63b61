#pragma once

#include <vector>

struct PerkPick;

/// The totals of one tower's perks, which the tower and its attacks read. Always rebuilt from the whole
/// pick list, so the totals never drift from it.
struct TowerStats {
    static constexpr float MaxCrit = 0.85f;
    static constexpr float MaxStun = 0.8f;

    int extraTargets = 0;
    int fireballs = 0;
    int echoes = 0;
    int pierce = 0;
    int chain = 0;
    int lightRadius = 0;
    float damage = 0;
    float speed = 0;
    float slowStrength = 0;
    float range = 0;
    float explosion = 0;
    float frost = 0;
    float crit = 0;
    float burnDot = 0;
    float bigBonus = 0;
    float stun = 0;
    float resonance = 0;
    float shock = 0;
    float knockback = 0;
    float splash = 0;
    float focus = 0;

    /// Rebuilds every total from the picks in order: counts add their values rounded half to even, frost
    /// keeps the strongest, every other total adds; crit and stun are then capped. Picks without a
    /// definition count for nothing.
    void Recompute(const std::vector<PerkPick>& perks);
};
