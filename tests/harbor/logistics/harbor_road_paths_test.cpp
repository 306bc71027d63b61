#include "harbor/logistics/logistics_fixture.h"

#include <gtest/gtest.h>

namespace {

using Path = std::vector<HexCoord>;

TEST(HarborRoadPathsTest, PathsRunFromTheRoadBesideTheStartToTheRoadBesideTheTarget) {
    LogisticsWorld w;
    w.Lay({}, {{0, 3}, {0, 2}, {0, 1}, {1, 1}});
    const HarborRoadPaths paths(w.layout, w.map);
    struct Case {
        const char* what;
        HexCoord from;
        HexCoord to;
        std::optional<Path> expected;
    };
    const Case cases[] = {
        {"dock to a building up the road", LogisticsWorld::Dock, {1, 0}, Path{{0, 3}, {0, 2}, {1, 1}}},
        {"two buildings beside one road tile", {1, 2}, {-1, 3}, Path{{0, 2}}},
        // Every road beside the start is a start of its own, so the walk need not begin on the start's tile.
        {"from a road tile", {0, 1}, LogisticsWorld::Dock, Path{{0, 2}, {0, 3}}},
        {"a target with no road beside it", LogisticsWorld::Dock, {-3, 4}, std::nullopt},
        {"a start with no road beside it", {-3, 4}, LogisticsWorld::Dock, std::nullopt},
    };
    const HarborRoadPaths::Pieces pieces = paths.FindPieces();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(paths.FindPath(c.from, c.to), c.expected);
        EXPECT_EQ(paths.Joined(pieces, c.from, c.to), c.expected.has_value());
    }
}

TEST(HarborRoadPathsTest, AStepTooHighSplitsTheNetwork) {
    IslandMap map = RoundIsland();
    // A tile raised well above the road step cuts the road in two.
    map.Add({{0, 2}, TerrainType::Grass, 2.0f, false, false});
    LogisticsWorld w(map);
    w.Lay({}, {{0, 3}, {0, 2}, {0, 1}});
    const HarborRoadPaths paths(w.layout, w.map);
    EXPECT_FALSE(paths.FindPath(LogisticsWorld::Dock, {1, 0}));
    EXPECT_TRUE(paths.FindPath(LogisticsWorld::Dock, {1, 3}));
    EXPECT_FALSE(w.layout.TouchesNetwork({1, 0}));
    EXPECT_FALSE(paths.Joined(paths.FindPieces(), LogisticsWorld::Dock, {1, 0}));
}

}  // namespace
