#pragma once

#include <cstdint>

/// The lifetime record a blueprint waits for. The values are saved in the catalogue and never change.
enum class BlueprintCondition : std::int32_t {
    /// The most nights held in one run.
    BestNight = 0,
    /// Monsters killed over all runs.
    TotalKills = 1,
    /// Runs finished.
    Runs = 2,
};

inline constexpr int BlueprintConditionCount = 3;
