#pragma once

#include <cstdint>

/// The shape of a building's code-built model. The values are saved in the definitions' files.
enum class BuildingShape : std::int32_t {
    Lumbermill = 0,
    Quarry = 1,
    Fishery = 2,
    House = 3,
    Crossbow = 4,
    Brazier = 5,
    Bell = 6,
    Harpoon = 7,
    Catapult = 8,
    Lens = 9,
    Windmill = 10,
    Flare = 11,
};

inline constexpr int BuildingShapeCount = 12;
