#pragma once

#include <cstdint>

/// A particle effect of a building: a burst at each payout, or a loop at the top of its model.
enum class BuildingEffect : std::int32_t {
    None = 0,
    WoodChips = 1,
    StoneDust = 2,
    Splash = 3,
    ChimneySmoke = 4,
    Embers = 5,
};

inline constexpr int BuildingEffectCount = 6;
