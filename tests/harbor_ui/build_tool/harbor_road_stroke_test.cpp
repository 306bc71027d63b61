/*
 * Checks how a road stroke turns a start and a moving end into the tiles to pave. The first
 * accepted Aim() sets the start, and later ones search a walk from it over the world's island and
 * layout. Aim() reports whether the stroke changed, so each test looks at both its answer and the
 * resulting tiles.
 */
#include "harbor_ui/build_tool/harbor_road_stroke.h"

#include "harbor/world/harbor_world_fixture.h"

#include <gtest/gtest.h>

namespace {

using Tiles = std::vector<HexCoord>;

// The round island of the rules' tests, with the dock at (0, 4) on its southern shore.
class HarborRoadStrokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.save.buildings = {Stored("dock", 0, 4)};
        // The layout is derived from the save, so it is rebuilt after the dock has been put there.
        world.layout.Rebuild(world.save, world.catalog);
    }
    bool Aim(HexCoord c) { return stroke.Aim(c, world.island, world.layout); }

    HarborWorld world;
    HarborRoadStroke stroke;
};

TEST_F(HarborRoadStrokeTest, TheWalkFollowsThePointerAndShortensWhenItComesBack) {
    EXPECT_TRUE(Aim({-3, 0}));
    EXPECT_EQ(stroke.Tiles(), (Tiles{{-3, 0}}));
    EXPECT_TRUE(Aim({-1, 0}));
    EXPECT_EQ(stroke.Tiles(), (Tiles{{-3, 0}, {-2, 0}, {-1, 0}}));
    EXPECT_FALSE(Aim({-1, 0})) << "the same end is not searched again";
    EXPECT_TRUE(Aim({-2, 0}));
    EXPECT_EQ(stroke.Tiles(), (Tiles{{-3, 0}, {-2, 0}}));
    EXPECT_EQ(stroke.Start(), (HexCoord{-3, 0}));

    stroke.Clear();
    EXPECT_FALSE(stroke.Start());
    EXPECT_TRUE(stroke.Tiles().empty());
}

TEST_F(HarborRoadStrokeTest, AnExistingRoadIsCrossedButNotPreviewed) {
    world.layout.AddRoad({-2, 0});
    Aim({-3, 0});
    Aim({-1, 0});
    // The walk still runs through (-2, 0), but that tile is left out because it is already paved.
    EXPECT_EQ(stroke.Tiles(), (Tiles{{-3, 0}, {-1, 0}}));
}

TEST_F(HarborRoadStrokeTest, TilesThatCannotCarryARoadChangeNothing) {
    world.layout.AddBuilding(*world.catalog.Building("house"), {-1, 1});
    world.map.Add({{-2, 2}, TerrainType::Grass, 1.2f, true, false});
    Aim({-3, 0});
    Aim({-1, 0});
    const Tiles before = stroke.Tiles();
    // Among these are the house at (-1, 1), the tile added at (-2, 2) and the dock at (0, 4). A
    // refused tile must leave the end and the walk as they were.
    for (HexCoord c : {HexCoord{2, 0}, HexCoord{0, 5}, HexCoord{0, 0}, HexCoord{-1, 1}, HexCoord{-2, 2}, HexCoord{0, 4},
                       HexCoord{9, 9}}) {
        SCOPED_TRACE(c.ToString());
        EXPECT_FALSE(Aim(c));
        EXPECT_EQ(stroke.End(), (HexCoord{-1, 0}));
        EXPECT_EQ(stroke.Tiles(), before);
    }
}

TEST_F(HarborRoadStrokeTest, AnEndBeyondReachLeavesTheWalkEmptyAndKeepsTheStart) {
    // A grass tile far above all its neighbours: a road may stand there, but none leads up to it.
    world.map.Add({{-3, 3}, TerrainType::Grass, 6.0f, false, false});
    Aim({-1, 0});
    // The end has changed, so the answer is true even though no walk was found.
    EXPECT_TRUE(Aim({-3, 3}));
    EXPECT_TRUE(stroke.Tiles().empty());
    EXPECT_EQ(stroke.Start(), (HexCoord{-1, 0}));
    // Coming back within reach finds the walk again from the same start.
    EXPECT_TRUE(Aim({-3, 1}));
    ASSERT_FALSE(stroke.Tiles().empty());
    EXPECT_EQ(stroke.Tiles().front(), (HexCoord{-1, 0}));
    EXPECT_EQ(stroke.Tiles().back(), (HexCoord{-3, 1}));
    // (-3, 1) lies two steps from (-1, 0), which makes three tiles with both ends counted.
    EXPECT_EQ(stroke.Tiles().size(), 3u);
}

}  // namespace
