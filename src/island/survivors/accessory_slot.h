#pragma once

#include <cstdint>

/// Where a survivor accessory is worn; at most one item to a slot.
enum class AccessorySlot : std::int32_t { Head = 0, Back = 1, Neck = 2, RightHand = 3, LeftHand = 4 };

inline constexpr int AccessorySlotCount = 5;
