#pragma once

#include <cstdint>

/// Where the merchant ship is in its visit.
enum class ShipState : std::int32_t { Away, Arriving, Docked, Leaving };
