#pragma once

#include "island/hex/hex_coord.h"
#include "island/terrain/terrain_type.h"

/// What the island knows of one tile, apart from anything drawn or built on it.
struct IslandTile {
    HexCoord coord;
    TerrainType terrain = TerrainType::Water;
    /// Grid-local height of the top face.
    float topHeight = 0;
    /// A raised bluff of the gentle harbor terrain, where nothing is built or paved.
    bool steep = false;
    /// Inside the radius of some light source.
    bool lit = false;
};
