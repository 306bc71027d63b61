/*
 * Enumerates the models a building can be drawn with; the values run from 0 to 28, so
 * HarborShapeCount must be raised with every member added.
 */
#pragma once

#include <cstdint>

/// Which model stands for a building kind.
enum class HarborShape : std::int32_t {
    House,
    Lumber,
    Quarry,
    Fishery,
    Farm,
    Bakery,
    OilWorks,
    Garden,
    ClockTower,
    CorvaneModel,
    Dock,
    Records,
    Shipyard,
    Depot,
    Cotton,
    Cane,
    Sheep,
    Dairy,
    Weaver,
    SugarMill,
    Creamery,
    Mine,
    Smelter,
    Kiln,
    Goldsmith,
    Patisserie,
    Tailor,
    Toolsmith,
    Jeweler,
};

inline constexpr int HarborShapeCount = 29;
