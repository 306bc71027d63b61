/*
 * Ranks the rarities; their values also index RelicInfo's tables.
 */
#pragma once

#include <cstdint>

enum class RelicRarity : std::int32_t { Common = 0, Rare = 1, Legendary = 2 };

inline constexpr int RelicRarityCount = 3;
