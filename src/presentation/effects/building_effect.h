#pragma once

#include <cstdint>
#include <string_view>

/// A run building's production burst and ambient loop, played by the particle effects. The name goes into
/// the effect object's name (the wood-chip burst is "Fx_WoodChips").
enum class BuildingEffect : std::int32_t {
    None = 0,
    WoodChips = 1,
    StoneDust = 2,
    Splash = 3,
    ChimneySmoke = 4,
    Embers = 5,
};

inline constexpr int BuildingEffectCount = 6;

/// The member's name; "None" for a value outside the enum.
std::string_view BuildingEffectName(BuildingEffect effect);
