#pragma once

#include <cstdint>

/// The tower total a perk raises; TowerStats has one field for each.
enum class PerkEffect : std::int32_t {
    ExtraTargets = 0,
    Fireball = 1,
    Echo = 2,
    Damage = 3,
    Speed = 4,
    SlowStrength = 5,
    Range = 6,
    Pierce = 7,
    Explosion = 8,
    Frost = 9,
    Crit = 10,
    Chain = 11,
    BurnDot = 12,
    LightRadius = 13,
    BigBonus = 14,
    Stun = 15,
    Resonance = 16,
    Shock = 17,
    Knockback = 18,
    Splash = 19,
    Focus = 20,
};

inline constexpr int PerkEffectCount = 21;
