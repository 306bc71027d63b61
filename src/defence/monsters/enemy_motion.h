#pragma once

#include <cstdint>

/// How a monster's model moves. Auto picks the style that suits its shape.
enum class EnemyMotion : std::int32_t { Auto = 0, Float = 1, Shamble = 2, Gallop = 3, Scuttle = 4, Flutter = 5 };

inline constexpr int EnemyMotionCount = 6;
