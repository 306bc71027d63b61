#pragma once

#include <cstdint>

/// What a monster walks to. The values are stored in the monster data and never change.
enum class EnemyTargeting : std::int32_t {
    /// The beacon tower.
    Corvane = 0,
    /// The nearest living building within five world units, else the beacon.
    NearestBuilding = 1,
    /// The nearest living building that casts light, at any distance, else the beacon.
    LightSource = 2,
};

inline constexpr int EnemyTargetingCount = 3;
