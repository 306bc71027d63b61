#include "island/terrain/island_map.h"

#include "map_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool Lit(const IslandMap& map, HexCoord c) {
    return map.Find(c)->lit;
}

TEST(IslandMapTest, LightFollowsItsSources) {
    IslandMap map = FlatIsland(7);
    Reshape(map, {5, 0}, TerrainType::Water, 0.12f);
    int beacon = 0;
    int lamp = 0;

    const std::vector<HexCoord> first = map.SetLightSource(&lamp, {3, 0}, 2);
    EXPECT_EQ(first.size(), 19u);
    EXPECT_TRUE(Lit(map, {5, 0}));  // water is lit like any other tile
    EXPECT_TRUE(Lit(map, {3, 2}));
    EXPECT_FALSE(Lit(map, {6, 0}));
    // Changes come back in table order, so the tiles are re-tinted in a fixed order.
    for (std::size_t i = 1; i < first.size(); ++i)
        EXPECT_TRUE(first[i - 1].q < first[i].q || (first[i - 1].q == first[i].q && first[i - 1].r < first[i].r));

    map.SetLightSource(&beacon, HexCoord::Zero, 1);
    EXPECT_TRUE(Lit(map, {-1, 0}));
    EXPECT_FALSE(Lit(map, {-2, 0}));

    // Registering again moves the lamp: one source per owner.
    const std::vector<HexCoord> moved = map.SetLightSource(&lamp, {2, 0}, 1);
    EXPECT_FALSE(Lit(map, {5, 0}));
    EXPECT_TRUE(Lit(map, {1, 0}));
    EXPECT_FALSE(moved.empty());

    EXPECT_TRUE(map.RemoveLightSource(&moved).empty());  // never registered
    const std::vector<HexCoord> removed = map.RemoveLightSource(&lamp);
    EXPECT_EQ(removed.size(), 6u);
    EXPECT_TRUE(Lit(map, {1, 0}));  // the beacon covers it too
    EXPECT_FALSE(Lit(map, {2, 0}));
    EXPECT_TRUE(map.RecomputeLighting().empty());

    // A regenerated island takes the sources over.
    IslandMap next = FlatIsland(3);
    next.TakeLightSources(map);
    next.RecomputeLighting();
    EXPECT_TRUE(Lit(next, {0, 1}));
    EXPECT_FALSE(Lit(next, {0, 2}));
}

TEST(IslandMapTest, LookupsAndNeighboursOffTheIsland) {
    IslandMap map = FlatIsland(1);
    Reshape(map, {1, 0}, TerrainType::Forest);
    Reshape(map, {0, 1}, TerrainType::Forest);
    Reshape(map, {-1, 0}, TerrainType::Water, 0.12f);
    // Replacing a tile keeps its place in the table.
    EXPECT_EQ(map.Tiles()[6].coord, HexCoord(1, 0));
    EXPECT_EQ(map.Count(), 7u);

    EXPECT_EQ(map.CountNeighbors(HexCoord::Zero, TerrainType::Forest), 2);
    EXPECT_EQ(map.CountNeighbors({1, 0}, TerrainType::Grass), 2);  // the rest of its ring is off the island
    EXPECT_TRUE(map.IsLand({1, 0}));
    EXPECT_FALSE(map.IsLand({-1, 0}));
    EXPECT_FALSE(map.IsLand({4, 4}));
    EXPECT_EQ(map.Find({4, 4}), nullptr);

    // Sides count clockwise from the corner at 0 degrees; side 0 faces direction 0 and side 1 direction 5.
    const HexCoord across[6] = {{1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}, {1, -1}};
    for (int side = -6; side < 12; ++side) {
        const int wrapped = ((side % 6) + 6) % 6;
        EXPECT_EQ(IslandMap::AcrossEdge({2, 2}, side), HexCoord(2, 2) + across[wrapped]) << side;
    }
}

TEST(IslandMapTest, StepsAndGroundHeights) {
    IslandMap map = FlatIsland(2);
    Reshape(map, {2, 0}, TerrainType::Grass, 1.5f);
    Reshape(map, {0, 1}, TerrainType::Grass, 1.9f);
    Reshape(map, {-1, 1}, TerrainType::Water, 0.12f);
    Reshape(map, {0, -1}, TerrainType::Grass, 1.36f);

    struct Row {
        HexCoord a, b;
        bool joins;
    };
    const Row steps[] = {
        {{1, 0}, {2, 0}, true},            // 0.3 up: the margin absorbs the rounding of 1.5 - 1.2
        {{2, 0}, {1, 0}, true},            // and down
        {HexCoord::Zero, {0, 1}, false},   // a cliff
        {HexCoord::Zero, {-1, 1}, false},  // water
        {HexCoord::Zero, {9, 9}, false},   // off the island
    };
    for (const Row& row : steps) EXPECT_EQ(map.CanStep(row.a, row.b), row.joins) << row.b.ToString();

    const Vec3 centre = HexCoord::Zero.ToWorld(1.0f);
    EXPECT_FLOAT_EQ(map.GroundHeightAt(centre + Vec3(0.2f, 7, 0.1f)), 1.2f);
    EXPECT_FLOAT_EQ(map.GroundHeightAt(Vec3(40, 0, 0)), IslandMap::SeaLevel);
    EXPECT_FLOAT_EQ(map.SmoothGroundHeightAt(Vec3(40, 0, 0)), IslandMap::SeaLevel);

    // At the centre nothing ramps; on the side shared with a neighbour 0.16 higher, the walker stands halfway;
    // toward the cliff and the water nothing ramps at all.
    EXPECT_FLOAT_EQ(map.SmoothGroundHeightAt(centre), 1.2f);
    const Vec3 towardNorth = (HexCoord(0, -1).ToWorld(1.0f) - centre) * 0.499f;
    EXPECT_NEAR(map.SmoothGroundHeightAt(centre + towardNorth), 1.28f, 1e-4f);
    const Vec3 towardCliff = (HexCoord(0, 1).ToWorld(1.0f) - centre) * 0.499f;
    EXPECT_NEAR(map.SmoothGroundHeightAt(centre + towardCliff), 1.2f, 1e-4f);
    const Vec3 towardWater = (HexCoord(-1, 1).ToWorld(1.0f) - centre) * 0.499f;
    EXPECT_NEAR(map.SmoothGroundHeightAt(centre + towardWater), 1.2f, 1e-4f);
    // Under a third of the way out the ramp has not begun.
    EXPECT_FLOAT_EQ(map.SmoothGroundHeightAt(centre + towardNorth * 0.3f), 1.2f);
}

TEST(IslandMapTest, PickingPrefersTheUpperTileOfACliff) {
    IslandMap map = FlatIsland(3);
    Reshape(map, {1, 0}, TerrainType::Rock, 2.5f);
    const Vec3 high = HexCoord(1, 0).ToWorld(1.0f);

    // A ray that meets the rock's top first also crosses the low ground behind it; the rock wins.
    const Vec3 origin = high + Vec3(-6, 8.5f, 0);
    const Vec3 toTop = high + Vec3(0, 2.5f, 0) - origin;
    const IslandTile* picked = map.PickTile(origin, toTop);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->coord, HexCoord(1, 0));

    // A ray that passes over the rock's top plane beside it finds the ground where it lands.
    const Vec3 ground = HexCoord(-1, 0).ToWorld(1.0f) + Vec3(0, 1.2f, 0);
    picked = map.PickTile(ground + Vec3(0, 6, -3), Vec3(0, -6, 3));
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->coord, HexCoord(-1, 0));

    EXPECT_EQ(map.PickTile(Vec3(0, 5, 0), Vec3(1, 0, 0)), nullptr);    // level with the ground
    EXPECT_EQ(map.PickTile(Vec3(0, 5, 0), Vec3(0, 1, 0)), nullptr);    // looking up: every hit is behind
    EXPECT_EQ(map.PickTile(Vec3(30, 5, 0), Vec3(0, -1, 0)), nullptr);  // out at sea
    EXPECT_EQ(IslandMap(1.0f, 0.3f).PickTile(Vec3(0, 5, 0), Vec3(0, -1, 0)), nullptr);

    // Adding a tile drops the cached levels, so a new height can be picked at once.
    Reshape(map, {-2, 0}, TerrainType::Grass, 3.4f);
    picked = map.PickTile(HexCoord(-2, 0).ToWorld(1.0f) + Vec3(0, 9, 0), Vec3(0, -1, 0));
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->coord, HexCoord(-2, 0));
}

}  // namespace
