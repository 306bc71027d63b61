#pragma once

#include <cstdint>

/// What a legendary loot chest gives once its wheel stops.
enum class ChestPrize : std::int32_t { Supplies = 0, OilSpring = 1, Memories = 2, TowerBlessing = 3, FlashRefill = 4 };
