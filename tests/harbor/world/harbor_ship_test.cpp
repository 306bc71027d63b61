/*
 * Checks the ship's way into the harbor and its timetable: first the route and the sailing time as
 * plain geometry, then a ship component that is stepped through arriving, lying at the dock and
 * leaving. World and Time are global, so both are cleared before and after each test, and the ship
 * moves only while Seconds runs frames.
 */
#include "harbor/world/harbor_ship.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "harbor/world/harbor_world_fixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

constexpr float SeaLevel = 0.1f;

class HarborShipTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Clear();
        Time::Reset();
    }
    void TearDown() override {
        World::Clear();
        Time::Reset();
    }
    // Steps the world at 60 frames a second, with starts before updates so that a new component is
    // started before its first update. The loop counts its own steps, not game time, so it also
    // ends when the time scale is 0.
    static void Seconds(float seconds) {
        constexpr float Step = 1.0f / 60.0f;
        for (float t = 0; t < seconds; t += Step) {
            Time::Advance(Step);
            World::RunStarts();
            World::RunUpdates();
            World::EndFrame();
        }
    }
};

TEST_F(HarborShipTest, TheRouteRunsFromTheOpenSeaToTheBerth) {
    const IslandMap map = RoundIsland();
    const HexCoord dock{0, 4};
    const Vec3 at = dock.ToWorld(map.HexSize());
    const Vec3 dir = Math::Normalize(Vec3(at.x, 0, at.z));
    // Adding at and then taking away at.y cancels the dock's height, so the berth always lies
    // SeaDepth below SeaLevel.
    const Vec3 berth = at + dir * 1.9f + Vec3(0, SeaLevel - HarborShipRoute::SeaDepth - at.y, 0);
    HarborShipRoute route;
    route.Build(map, 5, at, dir, berth, SeaLevel);
    ASSERT_TRUE(route.Usable());
    EXPECT_EQ(route.Points().back(), berth);
    EXPECT_EQ(route.At(1), berth);
    EXPECT_EQ(route.At(0), route.Points().front());
    // The first point lies the open-sea run beyond the rim of the search, nine rings out: a ring is at least
    // one and a half hex sizes wide.
    const Vec3 first = route.Points().front();
    EXPECT_GE(glm::length(Vec3(first.x, 0, first.z)), 9 * 1.5f + HarborShipRoute::OpenSeaRun - 0.01f);
    EXPECT_FLOAT_EQ(first.y, SeaLevel - HarborShipRoute::SeaDepth);
    // No point of the way in touches land.
    for (const Vec3& p : route.Points()) {
        // No tile at all means beyond the map, which counts as open sea. Points within 1 of the
        // berth are let off, as the way in ends beside the dock.
        const IslandTile* tile = map.Find(HexCoord::FromWorld(p, map.HexSize()));
        EXPECT_TRUE(tile == nullptr || tile->terrain == TerrainType::Water || glm::distance(p, berth) < 1.0f);
    }

    // A dock with only land beside it has no way to sea.
    HarborShipRoute none;
    // All six neighbors of the center tile are grass, so the search has no water to start from,
    // even though the berth passed in is a good one.
    none.Build(map, 5, HexCoord::Zero.ToWorld(1), dir, berth, SeaLevel);
    EXPECT_FALSE(none.Usable());
}

TEST_F(HarborShipTest, SailingTimeFollowsTheRouteLength) {
    // Time is not simply proportional to length: the middle row is 5 units a second, which would
    // give 4 and 20 seconds for the others instead of 6 and 14.
    const std::pair<float, float> cases[] = {{20, 6}, {50, 10}, {100, 14}};
    for (const auto& [length, seconds] : cases) EXPECT_FLOAT_EQ(HarborShipRoute::SailSeconds(length), seconds);
}

TEST_F(HarborShipTest, TheShipSailsInLiesAtTheDockAndSailsOut) {
    SceneObject& object = World::CreateObject("海鸥号");
    auto& ship = object.AddComponent<HarborShip>();
    // The second point is 2 away but the berth comes out at 1.9, so it only gives the direction.
    ship.Init(Vec3(0), Vec3(0, 0, -2), SeaLevel, nullptr);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(ship.Current(), ShipState::Away);
    EXPECT_FLOAT_EQ(ship.SailTime(), HarborShip::DefaultSailSeconds);
    EXPECT_EQ(ship.Berth(), Vec3(0, SeaLevel - HarborShipRoute::SeaDepth, -1.9f));

    ship.Arrive();
    EXPECT_TRUE(object.ActiveSelf());
    Seconds(1);
    // It docks first, whatever it is told meanwhile.
    ship.Leave();
    EXPECT_EQ(ship.Current(), ShipState::Arriving);
    const float outAtSea = glm::distance(object.Position(), ship.Berth());
    EXPECT_GT(outAtSea, 1);

    // A paused game holds it where it is.
    Time::SetScale(0);
    Seconds(1);
    EXPECT_FLOAT_EQ(glm::distance(object.Position(), ship.Berth()), outAtSea);
    Time::SetScale(1);

    // With the second before the pause this makes 6.2 seconds of sailing. The ship is still docked
    // at the end, so the early Leave was dropped and not kept for later.
    Seconds(5.2f);
    EXPECT_TRUE(ship.Docked());
    EXPECT_EQ(object.Position(), ship.Berth());
    ship.Leave();
    EXPECT_EQ(ship.Current(), ShipState::Leaving);
    Seconds(6.2f);
    EXPECT_EQ(ship.Current(), ShipState::Away);
    EXPECT_FALSE(object.ActiveSelf());
}

}  // namespace
