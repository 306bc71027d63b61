#pragma once

#include "engine/core/math.h"
#include "island/hex/hex_index.h"
#include "island/terrain/island_tile.h"

#include <cstdint>
#include <vector>

/// The island's table of tiles and the questions the rest of the game asks of it: lookup, neighbours,
/// walking between tiles, ground heights, picking and the light sources that light tiles. It knows nothing
/// of scene objects: every point it takes or gives is grid-local, so the grid component converts world
/// points on the way in and out. Every query answers for coordinates off the island: no tile, false, or the
/// sea level for heights.
class IslandMap {
public:
    /// The top of water tiles and the ground off the island.
    static constexpr float SeaLevel = 0.12f;

    /// hexSize must be positive.
    IslandMap(float hexSize, float maxRoadStep);

    IslandMap(const IslandMap& other);
    IslandMap(IslandMap&& other) noexcept;
    IslandMap& operator=(const IslandMap& other);
    IslandMap& operator=(IslandMap&& other) noexcept;
    ~IslandMap() = default;

    /// Identifies this map's tiles as they stand. It changes whenever a tile is added or replaced, and a copy
    /// or a moved map gets its own, so a cache keyed by it never serves a changed island or a new island at
    /// an old one's address. Light does not change it.
    std::uint64_t Id() const { return id; }
    float HexSize() const { return hexSize; }
    float MaxRoadStep() const { return maxRoadStep; }

    /// The seed the island was built from; 0 for a map built by hand.
    int Seed() const { return seed; }
    void SetSeed(int value) { seed = value; }

    /// Adds a tile, or replaces the one at its coordinate in place, so the table keeps the order in which
    /// coordinates were first added.
    void Add(const IslandTile& tile);
    /// The tiles in the order they were first added: the sweep order of a generated island.
    const std::vector<IslandTile>& Tiles() const { return tiles; }
    std::size_t Count() const { return tiles.size(); }

    /// The tile at a coordinate, or null.
    const IslandTile* Find(HexCoord coord) const;
    /// Neighbours of coord that exist and have this terrain, 0..6.
    int CountNeighbors(HexCoord coord, TerrainType terrain) const;
    /// The tile exists and is not water.
    bool IsLand(HexCoord coord) const;
    /// The neighbour across one of a tile's sides; the side is taken modulo 6.
    static HexCoord AcrossEdge(HexCoord coord, int side);
    /// Both tiles exist, neither is water, and their tops differ by at most a road step.
    bool CanStep(HexCoord a, HexCoord b) const;
    /// The top of the tile containing the point, or the sea level.
    float GroundHeightAt(Vec3 localPoint) const;
    /// The same with ramps towards neighbours one road step away, so a walker climbs over the outer part of
    /// the way to a joinable side and stands halfway between the two tops on it. Cliffs add nothing.
    float SmoothGroundHeightAt(Vec3 localPoint) const;
    /// The tile whose top face the ray meets first, highest tops tried first, so the pointer picks the upper
    /// tile of a cliff rather than the ground behind it; null when it meets none.
    const IslandTile* PickTile(Vec3 localOrigin, Vec3 direction) const;

    /// Stores or replaces the owner's source, then relights the island. Returns the tiles whose lit flag
    /// changed, in table order.
    std::vector<HexCoord> SetLightSource(const void* owner, HexCoord center, int radius);
    /// Drops the owner's source and relights; an owner without a source changes nothing.
    std::vector<HexCoord> RemoveLightSource(const void* owner);
    /// Lights exactly the tiles within some source's radius; returns those that changed, in table order.
    std::vector<HexCoord> RecomputeLighting();

    /// Sources outlive the tiles: a regenerated island takes them over.
    void TakeLightSources(const IslandMap& from) { lights = from.lights; }

private:
    struct LightSource {
        const void* owner;
        HexCoord center;
        int radius;
    };

    const std::vector<float>& PickLevels() const;

    std::uint64_t id;
    float hexSize;
    float maxRoadStep;
    int seed = 0;
    std::vector<IslandTile> tiles;
    HexIndex index;
    std::vector<LightSource> lights;
    // Distinct top heights, highest first; rebuilt at the first pick after a tile is added.
    mutable std::vector<float> pickLevels;
    mutable bool pickLevelsValid = false;
};
