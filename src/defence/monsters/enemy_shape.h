#pragma once

#include <cstdint>

/// The code-built model of a monster kind that names no imported one.
enum class EnemyShape : std::int32_t { Wisp = 0, Drowned = 1, Snuffer = 2, Crab = 3, Moth = 4 };

inline constexpr int EnemyShapeCount = 5;
