#pragma once

#include "engine/core/math.h"
#include "island/hex/hex_coord.h"

class HexGrid;
class HexTile;
class IslandMap;
class SeededRandom;

/// Dresses a generated island: grass tufts and flowers while each tile is made, then trees, rock-top props,
/// accents and beach props from the grid's scenery catalogue, then the rocks in the sea. Everything is drawn
/// from the island's own generator in a fixed order, so a seed always dresses its island the same way.
class IslandDressing {
public:
    /// A point spread evenly over a disc of radius x hexSize around the origin, on the ground.
    static Vec3 RandomSpot(SeededRandom& rng, float radius, float hexSize);
    /// Some side faces no tile, water or sand.
    static bool Coastal(const IslandMap& map, HexCoord coord);

    /// Tufts on sand, grass and forest, and a flower patch now and then on grass and forest.
    static void AddGroundClutter(HexGrid& grid, HexTile& tile, SeededRandom& rng);
    /// Scenery for every tile in table order, once all tiles and their meshes exist.
    static void DecorateTiles(HexGrid& grid, SeededRandom& rng);
    /// Small rocks a little way off every coast, each ringed by foam.
    static void AddSeaRocks(HexGrid& grid, SeededRandom& rng);
};
