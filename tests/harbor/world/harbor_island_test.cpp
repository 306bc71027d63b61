/*
 * Checks how HarborIsland places ore deposits and the three starting buildings, and when it moves
 * a badly placed shipyard. The maps are small and built in memory, either by RoundIsland or tile
 * by tile, so no scene or frames are needed. Deposits are generated first where a test looks at
 * them, then the presets are chosen or written into a HarborSave, and the results are measured by
 * hex distance, coast and open land paths. Buildings in a fresh save are addressed by position:
 * dock, records, shipyard.
 */
#include "harbor/world/harbor_island.h"

#include "harbor/save/harbor_save.h"
#include "harbor/world/harbor_world_fixture.h"
#include "island/terrain/island_map.h"

#include <gtest/gtest.h>

namespace {

// Returns a pointer into the save's own vector, or null when no building has the id; it stays
// valid only while that vector is not resized or replaced.
const HarborStoredBuilding* Find(const HarborSave& save, std::string_view id) {
    for (const HarborStoredBuilding& b : save.buildings)
        if (b.id == id) return &b;
    return nullptr;
}

TEST(HarborIslandTest, FirstTimeSetupLaysOutDockRecordsAndShipyard) {
    IslandMap map = RoundIsland();
    HarborIsland island(map);
    island.GenerateDeposits();
    HarborSave save;
    // Bread is put in before the setup to show that goods already in the save survive it.
    save.goods[static_cast<int>(HarborGood::Bread)] = 3;
    island.FirstTimeSetup(save);

    ASSERT_EQ(save.buildings.size(), 3u);
    EXPECT_EQ(save.buildings[0].id, "dock");
    EXPECT_EQ(save.buildings[1].id, "records");
    EXPECT_EQ(save.buildings[2].id, "shipyard");
    const HexCoord dock = save.buildings[0].Coord();
    const HexCoord records = save.buildings[1].Coord();
    const HexCoord yard = save.buildings[2].Coord();

    // The dock stands on the shore at the island's front, the records house inland, the yard on the coast
    // a short walk away and off the dock's way to the centre.
    EXPECT_EQ(map.Find(dock)->terrain, TerrainType::Sand);
    const Vec3 d = island.Position(dock);
    for (const IslandTile* tile : island.LandTiles()) {
        const Vec3 p = island.Position(tile->coord);
        if (tile->terrain == TerrainType::Sand) {
            // The front is the lowest x + z, so no sand tile may lie below the dock's sum; the
            // small slack absorbs float rounding.
            EXPECT_GE(p.x + p.z, d.x + d.z - 1e-4f);
        }
    }
    EXPECT_FALSE(island.Coastal(records));
    EXPECT_GE(HexCoord::Distance(records, dock), 2);
    EXPECT_LE(HexCoord::Distance(records, dock), 4);
    EXPECT_TRUE(island.Coastal(yard));
    EXPECT_GE(HexCoord::Distance(yard, dock), 2);
    EXPECT_LE(HexCoord::Distance(yard, dock), 4);
    // A land route inland from the dock must remain when the yard's tile is taken as blocked.
    EXPECT_TRUE(island.LandPathAvoiding(dock, yard));
    for (HexCoord c : {dock, records, yard}) EXPECT_EQ(island.DepositAt(c), HarborDeposit::None);

    EXPECT_EQ(save.Goods(HarborGood::Wood), 50);
    EXPECT_EQ(save.Goods(HarborGood::Stone), 10);
    EXPECT_EQ(save.Goods(HarborGood::Fish), 4);
    EXPECT_EQ(save.Goods(HarborGood::Bread), 3);
    EXPECT_EQ(save.goal, "跟着「引导」一步步把港口拾掇起来");
    EXPECT_TRUE(save.initialized);
}

TEST(HarborIslandTest, TheSameSeedGivesTheSameDepositsAndPresets) {
    IslandMap map = RoundIsland(11);
    HarborIsland first(map);
    HarborIsland second(map);
    first.GenerateDeposits();
    second.GenerateDeposits();
    EXPECT_EQ(first.Deposits(), second.Deposits());
    // Two empty results would also compare equal, so the match above counts only if there are
    // deposits.
    ASSERT_FALSE(first.Deposits().empty());
    const auto a = first.PresetBuildings();
    const auto b = second.PresetBuildings();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].Coord(), b[i].Coord());

    for (const auto& [coord, kind] : first.Deposits()) {
        const TerrainType terrain = map.Find(coord)->terrain;
        EXPECT_TRUE(terrain == TerrainType::Sand || terrain == TerrainType::Grass);
        // Keeps the centre tile and the ring of six around it free of ore.
        EXPECT_GE(HexCoord::Distance(coord, HexCoord::Zero), 2);
    }
}

// Iron and coal follow the rock: the tiles beside the only rock outrank the rest.
TEST(HarborIslandTest, OreClustersGatherBesideRock) {
    int besideRock = 0;
    // The count is summed over eight seeds, so a single island may have no ore beside its rock as
    // long as the total reaches eight.
    for (int seed = 1; seed <= 8; ++seed) {
        IslandMap map = RoundIsland(seed);
        HarborIsland island(map);
        island.GenerateDeposits();
        for (const auto& [coord, kind] : island.Deposits())
            if ((kind == HarborDeposit::Iron || kind == HarborDeposit::Coal) &&
                island.CountAdjacent(coord, TerrainType::Rock) > 0)
                ++besideRock;
    }
    EXPECT_GE(besideRock, 8);
}

TEST(HarborIslandTest, ADockFallsBackToAnyCoastWithoutASandShore) {
    IslandMap map(1.0f, 0.3f);
    for (HexCoord c : HexCoord::Area(HexCoord::Zero, 4)) {
        // The outer ring is sea and everything within distance 3 is grass, which leaves a coast
        // but no sand.
        const bool sea = HexCoord::Distance(c, HexCoord::Zero) == 4;
        map.Add({c, sea ? TerrainType::Water : TerrainType::Grass, sea ? 0.1f : 1.2f, false, false});
    }
    HarborIsland island(map);
    const auto presets = island.PresetBuildings();
    ASSERT_EQ(presets.size(), 3u);
    EXPECT_TRUE(island.Coastal(presets[0].Coord()));
    EXPECT_EQ(map.Find(presets[0].Coord())->terrain, TerrainType::Grass);
}

TEST(HarborIslandTest, AShipyardIsMovedOnlyWhenFarOrInTheWay) {
    IslandMap map = RoundIsland();
    HarborIsland island(map);
    island.GenerateDeposits();
    HarborSave fresh;
    island.FirstTimeSetup(fresh);
    const HexCoord dock = fresh.buildings[0].Coord();
    const HexCoord picked = fresh.buildings[2].Coord();

    // Already on the best tile: stays.
    HarborSave same = fresh;
    EXPECT_FALSE(island.MoveShipyardNearDock(same));

    // Far across the island: moved, with its stock.
    HarborSave far = fresh;
    // Negating both coordinates mirrors the dock through the centre: a dock at (4, 0) gives (-4,
    // 0), 8 steps away.
    HexCoord across{-dock.q, -dock.r};
    ASSERT_GE(HexCoord::Distance(across, dock), 6);
    far.buildings[2].q = across.q;
    far.buildings[2].r = across.r;
    // A marker value, to show that the move changes the tile and keeps the rest of the building's
    // state.
    far.buildings[2].output = 3;
    EXPECT_TRUE(island.MoveShipyardNearDock(far));
    EXPECT_EQ(far.buildings[2].Coord(), picked);
    EXPECT_EQ(far.buildings[2].output, 3);

    // Close, on another free coastal tile that leaves the way inland open: stays.
    HarborSave close = fresh;
    // Starting from the picked tile lets the assertion after the loop tell when no other tile
    // qualified.
    HexCoord alternative = picked;
    for (const IslandTile* tile : island.LandTiles()) {
        const int d = HexCoord::Distance(tile->coord, dock);
        // Coast, a distance of 2 or 3 and an open way inland must hold together; failing one could
        // give the yard a reason to move.
        if (tile->coord != picked && island.Coastal(tile->coord) && d >= 2 && d <= 3 &&
            island.LandPathAvoiding(dock, tile->coord)) {
            alternative = tile->coord;
            break;
        }
    }
    ASSERT_NE(alternative, picked);
    close.buildings[2].q = alternative.q;
    close.buildings[2].r = alternative.r;
    EXPECT_FALSE(island.MoveShipyardNearDock(close));
    EXPECT_EQ(close.buildings[2].Coord(), alternative);
}

// A thin spit: the only way from the dock to the centre runs through one tile, and a yard there is moved.
TEST(HarborIslandTest, AYardThatCutsTheOnlyWayInlandIsMoved) {
    IslandMap map(1.0f, 0.3f);
    // Water is laid first and the land tiles added afterwards replace it.
    for (HexCoord c : HexCoord::Area(HexCoord::Zero, 6)) map.Add({c, TerrainType::Water, 0.1f, false, false});
    for (HexCoord c : HexCoord::Area(HexCoord::Zero, 1)) map.Add({c, TerrainType::Grass, 1.2f, false, false});
    for (int q = 2; q <= 4; ++q) map.Add({{q, 0}, TerrainType::Sand, 1.2f, false, false});
    // This side tile touches (4, 0) and (3, 0) but not (2, 0), so it offers no way round the yard,
    // yet building on it blocks nothing.
    map.Add({{4, -1}, TerrainType::Sand, 1.2f, false, false});
    HarborIsland island(map);
    HarborSave save;
    save.initialized = true;
    save.buildings = {Stored("dock", 4, 0), Stored("shipyard", 2, 0)};
    // Confirms the premise before the move: with (2, 0) blocked, the dock at (4, 0) is cut off
    // from the centre.
    ASSERT_FALSE(island.LandPathAvoiding({4, 0}, {2, 0}));
    ASSERT_TRUE(island.MoveShipyardNearDock(save));
    EXPECT_NE(Find(save, "shipyard")->Coord(), (HexCoord{2, 0}));
    // Leaving (2, 0) is not enough, since a yard on (3, 0) would cut the spit as well.
    EXPECT_TRUE(island.LandPathAvoiding({4, 0}, Find(save, "shipyard")->Coord()));
}

}  // namespace
