#pragma once

#include "island/hex/hex_area.h"
#include "island/terrain/island_map.h"

/// A flat grass island of a given radius, hex size 1 and the default road step, for tests to reshape tile
/// by tile.
inline IslandMap FlatIsland(int radius, float height = 1.2f) {
    IslandMap map(1.0f, 0.3f);
    for (HexCoord c : HexCoord::Area(HexCoord::Zero, radius)) map.Add({c, TerrainType::Grass, height, false, false});
    return map;
}

inline void Reshape(IslandMap& map, HexCoord c, TerrainType terrain, float height = 1.2f) {
    map.Add({c, terrain, height, false, false});
}
