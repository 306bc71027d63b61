#pragma once

#include <cstdint>

/// Which value column of a perk applies. Saved with each perk of a checkpoint, so the values never change.
enum class PerkTier : std::int32_t { Silver = 0, Gold = 1, Rainbow = 2 };

inline constexpr int PerkTierCount = 3;
