/*
 * Moves single porters over the round island without any logistics behind them. `Walk` gives a
 * porter its road tiles, a target and a state, and repeated calls to `Step` carry it along until
 * one of them reports the arrival. The tests check where it stops, how fast it goes and when its
 * idle time counts.
 */
#include "harbor/logistics/logistics_fixture.h"

#include <gtest/gtest.h>

namespace {

// The centre of a tile's surface in world space. The tile must exist on the map, as the result of
// `Find` is used unchecked.
Vec3 Top(const IslandMap& map, HexCoord c) {
    return c.ToWorld(map.HexSize()) + Vec3(0, map.Find(c)->topHeight, 0);
}

TEST(HarborPorterTest, AWalkStopsPartWayOntoTheTargetTile) {
    const IslandMap map = RoundIsland();
    HarborPorter porter(1, nullptr, {0, 4}, Top(map, {0, 4}), 1.7f);
    porter.Walk({{0, 3}}, {1, 2}, map, HarborPorter::State::ToPickup);
    // Counts seconds, not distance; the limit of 10 ends the loop if the porter never arrives.
    float walked = 0;
    bool arrived = false;
    // The tile it last reached only changes at a waypoint.
    while (!arrived && walked < 10) {
        arrived = porter.Step(0.05f, map);
        walked += 0.05f;
        if (!arrived && porter.at != HexCoord{0, 4}) {
            EXPECT_EQ(porter.at, (HexCoord{0, 3}));
        }
    }
    ASSERT_TRUE(arrived);
    // The tile is already the target's, although the position stops at `TargetShare` of the last
    // leg.
    EXPECT_EQ(porter.at, (HexCoord{1, 2}));
    const Vec3 stop = Top(map, {0, 3}) + (Top(map, {1, 2}) - Top(map, {0, 3})) * HarborPorter::TargetShare;
    EXPECT_NEAR(porter.position.x, stop.x, 1e-4f);
    EXPECT_NEAR(porter.position.z, stop.z, 1e-4f);
    // Arrival is reported once: a further step returns false.
    EXPECT_FALSE(porter.Step(0.05f, map));
}

TEST(HarborPorterTest, AHorseCartCoversHalfAgainTheDistance) {
    const IslandMap map = RoundIsland();
    HarborPorter cart(1, nullptr, {0, 4}, Top(map, {0, 4}), 1.7f);
    HarborPorter wagon(2, nullptr, {0, 4}, Top(map, {0, 4}), 1.7f);
    wagon.wagon = true;
    const std::vector<HexCoord> road{{0, 3}, {0, 2}, {0, 1}};
    cart.Walk(road, {1, 0}, map, HarborPorter::State::ToDrop);
    wagon.Walk(road, {1, 0}, map, HarborPorter::State::ToDrop);
    cart.Step(0.4f, map);
    wagon.Step(0.4f, map);
    // 1.7 * 0.4 = 0.68 for the cart, and half again as much, 1.02, for the wagon.
    EXPECT_NEAR(cart.moved, 0.68f, 1e-4f);
    EXPECT_NEAR(wagon.moved, 1.02f, 1e-4f);
}

TEST(HarborPorterTest, IdleTimeGrowsOnlyWhileStanding) {
    const IslandMap map = RoundIsland();
    HarborPorter porter(1, nullptr, {0, 4}, Top(map, {0, 4}), 1.7f);
    porter.Step(2, map);
    EXPECT_FLOAT_EQ(porter.idleTime, 2);
    porter.Walk({{0, 3}}, {0, 3}, map, HarborPorter::State::Returning);
    // Starting a walk resets the idle time, so an earlier wait does not count towards the next
    // one.
    EXPECT_FLOAT_EQ(porter.idleTime, 0);
    EXPECT_TRUE(porter.Walking());
}

}  // namespace
