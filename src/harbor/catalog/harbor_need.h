#pragma once

#include <cstdint>

/// What a building kind must stand next to, or on, to be placed.
enum class HarborNeed : std::int32_t { None, Forest, Rock, Water, Deposit };

inline constexpr int HarborNeedCount = 5;
