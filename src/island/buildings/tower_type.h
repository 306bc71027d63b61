#pragma once

#include <cstdint>

/// The kinds of defence tower: the one switch on which a tower chooses its attack. None is an ordinary
/// building. The values are saved, so they never change.
enum class TowerType : std::int32_t {
    None = 0,
    Single = 1,
    Burn = 2,
    Slow = 3,
    Harpoon = 4,
    Catapult = 5,
    Lens = 6,
    Windmill = 7,
    Flare = 8,
};

inline constexpr int TowerTypeCount = 9;
