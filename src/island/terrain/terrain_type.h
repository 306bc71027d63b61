#pragma once

#include <cstdint>

/// The ground of one tile. Land is anything but Water. The values are saved, so they never change.
enum class TerrainType : std::int32_t { Water = 0, Sand = 1, Grass = 2, Forest = 3, Rock = 4 };

inline bool IsLandTerrain(TerrainType terrain) {
    return terrain != TerrainType::Water;
}
