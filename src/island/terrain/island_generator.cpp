/*
 * Works out the terrain and top height of every hex within the map radius by sampling Perlin noise
 * at several frequencies. Generate seeds a generator, draws two offsets and passes them to Build,
 * which classifies each coordinate with PickTerrain and takes its height from TopHeight. With
 * gentle terrain on, GentleHeights first computes the whole map, because its levels depend on
 * neighbours, and its tiles are used instead. No state is kept between calls.
 */
#include "island/terrain/island_generator.h"

#include "engine/core/noise.h"
#include "engine/core/random.h"
#include "island/hex/hex_area.h"
#include "island/terrain/island_settings.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

constexpr float SandHeight = 0.5f;
constexpr float LandHeight = 1.2f;
constexpr int OffsetRange = 10000;
constexpr int LargestDrawnSeed = 99998;

// The centre and its ring are always a high grass plateau for the beacon.
constexpr int PlateauRadius = 2;
// Features that keep clear of the plateau and its surroundings.
constexpr int InlandDistance = 4;
constexpr int BluffDistance = 5;

// Each noise layer: its frequency and the fixed shift that makes it an independent pattern.
constexpr float ShapeFrequency = 0.15f;
constexpr float HillFrequency = 0.18f;
constexpr float HillShift = 900.0f;
constexpr float CoverFrequency = 0.3f;
constexpr float CoverShift = 500.0f;
constexpr float LakeFrequency = 0.12f;
constexpr float LakeShift = 1300.0f;
constexpr float RangeFrequency = 0.09f;
constexpr float RangeShift = 1700.0f;
constexpr float GentleFrequency = 0.085f;
constexpr float GentleShift = 2100.0f;
constexpr float BluffFrequency = 0.16f;
constexpr float BluffShift = 2600.0f;

// The island's shape: noise around 0 scaled by this, plus a falloff from 1 at the centre to 0 at the rim.
constexpr float ShapeNoiseWeight = 0.6f;
constexpr float WaterBelow = 0.08f;
constexpr float SandBelow = 0.16f;
constexpr float HighAbove = 0.62f;
constexpr float HillyAbove = 0.4f;
constexpr float HillAbove = 0.5f;
constexpr float LakesAbove = 0.3f;
// Limits on the lake noise: water below the first, a sandy rim between the two.
constexpr float LakeBelow = 0.2f;
constexpr float LakeShoreBelow = 0.24f;
// Rock fills the band of range noise from 0.455 to 0.545. A narrow band around one value follows a
// contour of the noise, which makes long thin ridges.
constexpr float RangeHalfWidth = 0.045f;
constexpr float ForestAbove = 0.62f;
constexpr float RockBelow = 0.2f;

// Gentle levels mix the island's shape with a broad noise of their own.
constexpr float GentleShapeWeight = 0.55f;
constexpr float GentleNoiseWeight = 0.45f;
constexpr float GentleLevelSpread = 0.6f;
constexpr float GentleLevelShift = 0.3f;
constexpr float GentleBaseSteps = 1.1f;
// The beach counts one level below the lowest land, so land next to sand relaxes to level 0.
constexpr int SandLevel = -1;

float Sample(float x, float z) {
    return Noise::Perlin(x, z);
}

// Noise from 0 to 1 moves the falloff by at most 0.3 either way, which makes the coast irregular.
// Halfway out with noise 0.4 the value is -0.06 + 0.5 = 0.44.
float ShapeValue(const IslandSettings& s, int distance, Vec3 w, IslandGenerator::Offsets o) {
    const float noise = Sample(ShapeFrequency * w.x + o.x, ShapeFrequency * w.z + o.z);
    const float falloff = 1.0f - static_cast<float>(distance) / static_cast<float>(s.mapRadius);
    return (noise - 0.5f) * ShapeNoiseWeight + falloff;
}

// The shift is added after the frequency is applied, so it is a distance in the noise itself and
// the same whatever the layer's scale.
float Layer(IslandGenerator::Offsets o, float shift, float frequency, Vec3 w) {
    return Sample(o.x + shift + frequency * w.x, o.z + shift + frequency * w.z);
}

}  // namespace

int IslandGenerator::ResolveSeed(int seed) {
    if (seed != 0) return seed;
    // The upper end is exclusive, hence the + 1. The range starts at 1 because 0 stands for a
    // request to draw a seed.
    const int drawn = Random::Range(1, LargestDrawnSeed + 1);
    return drawn;
}

// The generator ends with this call. A caller that needs its later draws must keep its own and use
// DrawOffsets and Build.
IslandMap IslandGenerator::Generate(const IslandSettings& settings, int seed) {
    SeededRandom rng(seed);
    return Build(settings, seed, DrawOffsets(rng));
}

IslandGenerator::Offsets IslandGenerator::DrawOffsets(SeededRandom& rng) {
    // Separate statements fix the order, x before z; swapping them would change the island of
    // every seed.
    const int x = rng.Next(0, OffsetRange);
    const int z = rng.Next(0, OffsetRange);
    return {static_cast<float>(x), static_cast<float>(z)};
}

IslandMap IslandGenerator::Build(const IslandSettings& settings, int seed, Offsets offsets) {
    IslandMap map(settings.hexSize, settings.maxRoadStep);
    map.SetSeed(seed);
    // Stays empty when gentle terrain is off, so each lookup below misses and the terraced values
    // are used.
    std::unordered_map<HexCoord, GentleTile> gentle;
    if (settings.gentleTerrain)
        for (const auto& [coord, tile] : GentleHeights(settings, offsets)) gentle.emplace(coord, tile);
    for (HexCoord c : HexCoord::Area(HexCoord::Zero, settings.mapRadius)) {
        bool high = false;
        const TerrainType picked = PickTerrain(settings, c, offsets, high);
        IslandTile tile;
        tile.coord = c;
        if (auto found = gentle.find(c); found != gentle.end()) {
            tile.terrain = found->second.terrain;
            tile.topHeight = found->second.height;
            tile.steep = found->second.steep;
        } else {
            tile.terrain = picked;
            tile.topHeight = TopHeight(settings, picked, high);
        }
        map.Add(tile);
    }
    return map;
}

// The tests run in order and the first match decides: plateau, sea, beach, lake, range, then
// cover. high is set on every path, but TopHeight reads it only for land.
TerrainType IslandGenerator::PickTerrain(const IslandSettings& s, HexCoord c, Offsets o, bool& high) {
    high = true;
    const int d = HexCoord::Distance(c, HexCoord::Zero);
    if (d < PlateauRadius) return TerrainType::Grass;
    const Vec3 w = c.ToWorld(s.hexSize);
    const float v = ShapeValue(s, d, w, o);
    if (v < WaterBelow) return TerrainType::Water;
    if (v < SandBelow) return TerrainType::Sand;
    const float hill = Layer(o, HillShift, HillFrequency, w);
    // The ring just outside the plateau is high whenever it is land. Elsewhere a shape value of
    // 0.7 is enough alone, while 0.5 also needs hill noise above 0.5.
    high = d == PlateauRadius || v > HighAbove || (v > HillyAbove && hill > HillAbove);
    if (d >= InlandDistance && v > LakesAbove && s.inlandLakes) {
        const float lake = Layer(o, LakeShift, LakeFrequency, w);
        if (lake < LakeBelow) return TerrainType::Water;
        if (lake < LakeShoreBelow) {
            // A lake shore in high country must not keep the flag set above.
            high = false;
            return TerrainType::Sand;
        }
    }
    if (d >= InlandDistance && s.mountainRange &&
        std::fabs(Layer(o, RangeShift, RangeFrequency, w) - 0.5f) < RangeHalfWidth)
        return TerrainType::Rock;
    // One layer decides both covers from opposite ends, so forest and loose rock cannot compete
    // for a tile.
    const float cover = Layer(o, CoverShift, CoverFrequency, w);
    if (cover > ForestAbove) return TerrainType::Forest;
    if (cover < RockBelow) return TerrainType::Rock;
    return TerrainType::Grass;
}

// Works in three passes: classify every tile and give land a first level, lower the levels until
// the steps are small, then turn levels into heights.
std::vector<std::pair<HexCoord, IslandGenerator::GentleTile>> IslandGenerator::GentleHeights(const IslandSettings& s,
                                                                                             Offsets o) {
    // Never below 0, which keeps the clamp below valid even when gentleLevels is 0.
    const int topLevel = std::max(s.gentleLevels - 1, 0);
    std::vector<std::pair<HexCoord, TerrainType>> terrain;
    std::unordered_map<HexCoord, TerrainType> terrainAt;
    std::vector<HexCoord> levelled;
    std::unordered_map<HexCoord, int> level;
    for (HexCoord c : HexCoord::Area(HexCoord::Zero, s.mapRadius)) {
        bool high = false;
        const TerrainType t = PickTerrain(s, c, o, high);
        terrain.emplace_back(c, t);
        terrainAt.emplace(c, t);
        // Water and sand get no level of their own; the relaxing pass looks them up in terrainAt.
        if (t != TerrainType::Grass && t != TerrainType::Forest && t != TerrainType::Rock) continue;
        const int d = HexCoord::Distance(c, HexCoord::Zero);
        const Vec3 w = c.ToWorld(s.hexSize);
        // Rescales the shape so that the edge of the beach is 0: a value of 0.46 gives 0.5.
        const float a = Math::Clamp01((ShapeValue(s, d, w, o) - SandBelow) / ShapeNoiseWeight);
        const float b = Layer(o, GentleShift, GentleFrequency, w);
        const float mixed = a * GentleShapeWeight + b * GentleNoiseWeight;
        // With 4 levels, a mix of 0.6 gives 0.6 * 4.6 - 0.3 = 2.46, so level 2. A mix of 0.05
        // gives -0.07, which floors to -1 and is clamped to 0.
        const float raw =
            std::floor(mixed * (static_cast<float>(s.gentleLevels) + GentleLevelSpread) - GentleLevelShift);
        level.emplace(c, std::clamp(static_cast<int>(raw), 0, topLevel));
        levelled.push_back(c);
    }

    // Relax until no land tile stands more than one level above its lowest land neighbour. Each pass sees the
    // levels lowered earlier in the same pass, so a drop spreads inland quickly.
    for (bool changed = true; changed;) {
        changed = false;
        for (HexCoord c : levelled) {
            int lowest = 0;
            bool any = false;
            for (int dir = 0; dir < 6; ++dir) {
                const HexCoord n = c.Neighbor(dir);
                auto t = terrainAt.find(n);
                // Water and the map's rim set no limit, so a cliff may drop straight into the sea.
                if (t == terrainAt.end() || t->second == TerrainType::Water) continue;
                const int neighbourLevel = t->second == TerrainType::Sand ? SandLevel : level.at(n);
                const int candidate = neighbourLevel + 1;
                lowest = any ? std::min(lowest, candidate) : candidate;
                any = true;
            }
            int& own = level[c];
            // Levels only fall, and no candidate is below 0, so the loop ends. A level 3 tile
            // beside sand drops to 0, and a level 3 tile behind it then drops to 1.
            if (any && lowest < own) {
                own = lowest;
                changed = true;
            }
        }
    }

    std::vector<std::pair<HexCoord, GentleTile>> result;
    result.reserve(terrain.size());
    // Level 0 stands 1.1 steps above the sand. With a step of 0.3 that is 0.83, and level 2 is
    // 1.43.
    const float baseHeight = s.gentleStep * GentleBaseSteps + SandHeight;
    for (const auto& [c, t] : terrain) {
        GentleTile tile{t, 0, false};
        if (t == TerrainType::Water) {
            tile.height = IslandMap::SeaLevel;
        } else if (t == TerrainType::Sand) {
            tile.height = SandHeight;
        } else {
            const int l = level[c];
            tile.height = baseHeight + s.gentleStep * static_cast<float>(l);
            const Vec3 w = c.ToWorld(s.hexSize);
            // Bluffs are raised after relaxing, so their sides may exceed one step; steep marks
            // them. Level 0 is left out, which keeps land beside the beach low.
            if (t != TerrainType::Rock && s.gentleBluffs && HexCoord::Distance(c, HexCoord::Zero) >= BluffDistance &&
                l >= 1 && Layer(o, BluffShift, BluffFrequency, w) > s.bluffThreshold) {
                tile.steep = true;
                tile.height += s.bluffRise;
            }
            // Rock is raised as well, but without the steep mark.
            if (t == TerrainType::Rock) tile.height += s.rockRise;
        }
        result.emplace_back(c, tile);
    }
    return result;
}

// The flag matters only for land; water and sand have one height each.
float IslandGenerator::TopHeight(const IslandSettings& s, TerrainType terrain, bool high) {
    switch (terrain) {
    case TerrainType::Water: return IslandMap::SeaLevel;
    case TerrainType::Sand: return SandHeight;
    case TerrainType::Rock: return LandHeight + (high ? s.terraceStep : 0.0f) + s.rockRise;
    default: return LandHeight + (high ? s.terraceStep : 0.0f);
    }
}

float IslandGenerator::HeightOf(TerrainType terrain) {
    switch (terrain) {
    case TerrainType::Water: return IslandMap::SeaLevel;
    case TerrainType::Sand: return SandHeight;
    default: return LandHeight;
    }
}

// Equals TopHeight of high grass, which is what PickTerrain gives the centre; change the two
// together.
float IslandGenerator::CenterHeight(const IslandSettings& s) {
    return s.terraceStep + LandHeight;
}

Color IslandGenerator::ColorOf(const IslandSettings& s, TerrainType terrain) {
    switch (terrain) {
    case TerrainType::Water: return s.waterColor;
    case TerrainType::Sand: return s.sandColor;
    case TerrainType::Forest: return s.forestColor;
    case TerrainType::Rock: return s.rockColor;
    default: return s.grassColor;
    }
}
