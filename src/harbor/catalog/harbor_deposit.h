#pragma once

#include <cstdint>

/// The ore deposits of the harbor island.
enum class HarborDeposit : std::int32_t { None, Iron, Coal, Clay, Gold };

inline constexpr int HarborDepositCount = 5;
