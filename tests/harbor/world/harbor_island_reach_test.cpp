#include "app/island_scene.h"
#include "engine/core/world.h"
#include "harbor/world/harbor_island.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/island_map.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

constexpr int DirectionCount = 6;

// What the harbor's economy needs within a road's reach of the dock, on tiles a building may stand on.
struct Reach {
    bool forest = false;
    bool rock = false;
    bool water = false;
    bool deposit[5] = {};
    std::string Missing() const {
        std::string m;
        if (!forest) m += " forest";
        if (!rock) m += " rock";
        if (!water) m += " water";
        const char* names[] = {"", " iron", " coal", " clay", " gold"};
        for (int d = 1; d < 5; ++d)
            if (!deposit[d]) m += names[d];
        return m;
    }
};

// Roads may be laid on any flat land tile but rock, the centre and the fixed buildings; a building counts
// as reached when it stands beside the dock or steps onto a road reached from it.
Reach MeasureReach(const IslandMap& map, const HarborIsland& island, const std::vector<HarborStoredBuilding>& presets) {
    std::unordered_set<HexCoord> fixed;
    for (const HarborStoredBuilding& b : presets) fixed.insert(b.Coord());
    const HexCoord dock = presets.at(0).Coord();
    auto buildable = [&](HexCoord c) {
        const IslandTile* t = map.Find(c);
        return t != nullptr && t->terrain != TerrainType::Water && t->terrain != TerrainType::Rock && !t->steep &&
               c != HarborIsland::Centre && fixed.count(c) == 0;
    };
    std::unordered_set<HexCoord> roads{dock};
    std::deque<HexCoord> queue{dock};
    while (!queue.empty()) {
        const HexCoord at = queue.front();
        queue.pop_front();
        for (int dir = 0; dir < DirectionCount; ++dir) {
            const HexCoord n = at.Neighbor(dir);
            if (buildable(n) && map.CanStep(at, n) && roads.insert(n).second) queue.push_back(n);
        }
    }
    Reach reach;
    for (const IslandTile* tile : island.LandTiles()) {
        const HexCoord c = tile->coord;
        if (!buildable(c) || tile->terrain == TerrainType::Forest) continue;
        bool reached = HexCoord::Distance(c, dock) == 1;
        for (int dir = 0; dir < DirectionCount && !reached; ++dir) {
            const HexCoord n = c.Neighbor(dir);
            reached = roads.count(n) > 0 && map.CanStep(c, n);
        }
        if (!reached) continue;
        reach.forest = reach.forest || island.CountAdjacent(c, TerrainType::Forest) > 0;
        reach.rock = reach.rock || island.CountAdjacent(c, TerrainType::Rock) > 0;
        reach.water = reach.water || island.Coastal(c);
        reach.deposit[static_cast<int>(island.DepositAt(c))] = true;
    }
    return reach;
}

}  // namespace

// The harbor's own island, as its scene builds it: everything the economy grows from lies within a road's
// reach of the dock, so no chain of goods is cut off by a ridge.
TEST(HarborIslandReachTest, EveryResourceIsWithinARoadsReachOfTheDock) {
    World::Clear();
    World::RegisterScene("HarborIslandOnly", [] { IslandScene::BuildHarbor(); });
    World::LoadSceneNow("HarborIslandOnly");
    const HexGrid* grid = HexGrid::Current();
    ASSERT_NE(grid, nullptr);
    const IslandMap& map = grid->Map();
    HarborIsland island(map);
    island.GenerateDeposits();
    const std::vector<HarborStoredBuilding> presets = island.PresetBuildings();
    ASSERT_EQ(presets.size(), 3u);
    EXPECT_EQ(MeasureReach(map, island, presets).Missing(), "");
    World::Clear();
}
