#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/// How rich a kill's drop is. The values are saved and never change.
enum class LootRarity : std::int32_t { Common = 0, Rare = 1, Legendary = 2 };

inline constexpr std::array<std::string_view, 3> LootRarityNames{"Common", "Rare", "Legendary"};
