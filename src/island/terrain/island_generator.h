#pragma once

#include "engine/core/math.h"
#include "island/terrain/island_map.h"
#include "island/terrain/terrain_type.h"

#include <utility>
#include <vector>

class SeededRandom;
struct IslandSettings;

/// Builds an island's terrain and heights from its settings and a seed. The same settings and seed give the
/// same island for ever: a resumed run finds its island again by its seed. Only the two offsets are drawn
/// from the island's generator; the grid goes on drawing from the same generator for ground clutter,
/// decorations and sea rocks, in that order, after the offsets.
class IslandGenerator {
public:
    /// Shifts every noise layer, so each seed samples its own part of the noise.
    struct Offsets {
        float x = 0;
        float z = 0;
    };
    /// One tile of the gentle harbor terrain.
    struct GentleTile {
        TerrainType terrain = TerrainType::Water;
        float height = 0;
        bool steep = false;
    };

    /// The seed itself, or for 0 a new one drawn from the gameplay generator, 1..99998.
    static int ResolveSeed(int seed);
    /// The island of a seed as it is used (a seed of 0 is taken as it stands; resolve it first).
    static IslandMap Generate(const IslandSettings& settings, int seed);
    /// The first two draws of the island's generator.
    static Offsets DrawOffsets(SeededRandom& rng);
    /// The island for offsets already drawn. Uses no random draws.
    static IslandMap Build(const IslandSettings& settings, int seed, Offsets offsets);

    /// The terrain of one coordinate, and whether it stands on the high terrace.
    static TerrainType PickTerrain(const IslandSettings& settings, HexCoord coord, Offsets offsets, bool& high);
    /// The whole gentle terrain in sweep order: small steps that roads can join, no tile more than one level
    /// above its lowest land neighbour, and land next to the beach at the lowest level.
    static std::vector<std::pair<HexCoord, GentleTile>> GentleHeights(const IslandSettings& settings, Offsets offsets);
    /// Top of a terraced tile.
    static float TopHeight(const IslandSettings& settings, TerrainType terrain, bool high);

    /// The base height of a terrain, for monsters, waves and survivors: sea level, beach, or the outer terrace.
    static float HeightOf(TerrainType terrain);
    /// The top of the central plateau, where the beacon stands.
    static float CenterHeight(const IslandSettings& settings);
    static Color ColorOf(const IslandSettings& settings, TerrainType terrain);
};
