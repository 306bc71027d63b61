#pragma once

#include <cstdint>

/// An offer holds at most one perk of each category.
enum class PerkCategory : std::int32_t { Projectiles = 0, Stats = 1, Trait = 2 };

inline constexpr int PerkCategoryCount = 3;
