#pragma once

#include <cstdint>

/// What one stat modifier changes. Relics, their synergies and the talents bought between runs all speak
/// in these; the values are saved and never change.
enum class RelicStat : std::int32_t {
    /// Towers' damage against illuminated monsters, as a fraction.
    BeamDamage = 0,
    /// The beacon beam's angles, as a fraction.
    BeamAngle = 1,
    /// Output of buildings producing the modifier's resource, as a fraction.
    ResourceProduction = 2,
    /// Hit points added to the beacon.
    CorvaneMaxHealth = 3,
    /// Extra hex rings of the beacon's light.
    LightRadius = 4,
    /// Damage of towers of the modifier's kind (None: every kind), as a fraction.
    TowerDamage = 5,
    /// Attack speed of every tower, as a fraction.
    TowerAttackSpeed = 6,
    /// Refraction reach of the beam.
    BeamRefraction = 7,
    /// A one-time grant of the modifier's resource when the relic is taken.
    GrantResource = 8,
    /// Extra cards in each dawn chest.
    ChestChoices = 9,
    /// Weight points added to the chest's rare and legendary rolls.
    RareWeight = 10,
    LegendaryWeight = 11,
};

inline constexpr int RelicStatCount = 12;
