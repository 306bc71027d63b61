/*
 * Checks the lines and moving dots that show where monsters will walk. The shape tests call the
 * static helpers with hand-made points. The scene test lets a wave director plan a night, finds
 * the marker on the director's own object and compares its routes with the director's lanes. It
 * then replans with fewer lanes, pauses time and skips the clock ahead, running frames after each
 * change because the marker catches up during frames.
 */
#include "defence/waves/path_marker.h"

#include "defence/defence_test_data.h"
#include "defence/monsters/monster_catalog.h"
#include "defence/monsters/night_fixture.h"
#include "defence/waves/wave_director.h"
#include "engine/core/time.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "island/run/day_night_cycle.h"

#include <gtest/gtest.h>

namespace {

// Compares each axis by itself with a small tolerance, since the points come from float
// interpolation.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(PathMarkerShapeTest, SmoothCutsCornersAndKeepsBothEnds) {
    const auto smooth = PathMarker::Smooth({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}});
    // One pass replaces the corner with points a quarter and three quarters along each segment:
    // (0,0,0) to (4,0,0) gives x = 1 and x = 3. The first and last points are added unchanged, so
    // the route still touches the spawn ring and the beacon.
    const std::vector<Vec3> expected{{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {4, 0, 1}, {4, 0, 3}, {4, 0, 4}};
    ASSERT_EQ(smooth.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) ExpectNear(smooth[i], expected[i]);
    // Two points have no corner to cut and stay two; cutting them anyway would give four.
    EXPECT_EQ(PathMarker::Smooth({{0, 0, 0}, {1, 0, 0}}).size(), 2U);
}

TEST(PathMarkerShapeTest, PointAtWalksTheSegmentsAndStopsAtTheEnds) {
    PathMarker::Route route;
    // The repeated point makes a segment of length zero, which must be passed over without
    // dividing by its length. The whole route is 2 + 0 + 3 = 5 long, so distance 3 lies 1 into the
    // last segment and 99 stops at the end. A route without points gives the origin.
    route.points = {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 3}};
    ExpectNear(PathMarker::PointAt(route, 1), {1, 0, 0});
    ExpectNear(PathMarker::PointAt(route, 3), {2, 0, 1});
    ExpectNear(PathMarker::PointAt(route, 99), {2, 0, 3});
    ExpectNear(PathMarker::PointAt(PathMarker::Route{}, 1), {0, 0, 0});
}

class PathMarkerTest : public NightFixture {};

TEST_F(PathMarkerTest, OneRouteWithSevenSpacedDotsPerLaneFromTheSeaToTheBeacon) {
    MonsterCatalog catalog;
    ASSERT_TRUE(MonsterCatalog::Load(DefenceDataFolder(), catalog).empty());
    auto& clock = World::CreateObject("Cycle").AddComponent<DayNightCycle>();
    auto& director = World::CreateObject("Waves").AddComponent<WaveDirector>();
    director.kinds = catalog.Kinds();
    director.grid = grid;
    director.cycle = clock;
    // The test never adds a marker itself; it has to appear on the director's object within these
    // frames.
    Frames(2);
    const PathMarker* found = director.Owner().GetComponent<PathMarker>();
    ASSERT_NE(found, nullptr) << "the director marks its own routes";
    const PathMarker& marker = *found;

    const auto& routes = marker.Routes();
    ASSERT_EQ(routes.size(), director.Directions().size());
    for (std::size_t i = 0; i < routes.size(); ++i) {
        const PathMarker::Route& route = routes[i];
        ASSERT_GE(route.points.size(), 2U);
        // Route i belongs to lane i. Only x and z are compared, which leaves the line's height
        // above the ground open.
        const Vec3 s = director.SpawnPoint(director.Directions()[i]);
        EXPECT_NEAR(route.points.front().x, s.x, 1e-3f);
        EXPECT_NEAR(route.points.front().z, s.z, 1e-3f);
        // The beacon stands at the origin, so the distance from there is the length of the point's
        // x and z.
        EXPECT_LT(std::hypot(route.points.back().x, route.points.back().z), 0.6f) << "ends at the beacon's tile";
        const LineRenderer* line = route.line.Get();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->PositionCount(), static_cast<int>(route.points.size()));
        ASSERT_EQ(route.dots.size(), 7U);
    }

    // The dots of a route run a seventh of its length apart: at a fixed phase each next dot sits a seventh
    // further along, wrapping from the end to the start.
    const PathMarker::Route& first = routes.front();
    const MeshRenderer* dot0 = first.dots[0].Get();
    const MeshRenderer* dot1 = first.dots[1].Get();
    ASSERT_TRUE(dot0 != nullptr && dot1 != nullptr);
    const Vec3 a = dot0->Owner().Position();
    const Vec3 b = dot1->Owner().Position();
    EXPECT_GT(std::hypot(a.x - b.x, a.z - b.z), 0.1f);

    // A plan with fewer lanes drops the extra routes' objects.
    director.tuning.lanesAtStart = 1;
    // Lane counts are settled when planning, so the new tuning has no effect until Plan runs
    // again.
    director.Plan(2);
    Frames(1);
    EXPECT_EQ(marker.Routes().size(), 1U);
    // Destroyed objects may stay among the children for a while, so another frame passes and the
    // count also leaves out those still marked as destroying.
    Frames(1);
    std::size_t routeObjects = 0;
    for (const auto& child : director.Owner().Children())
        if (child->Name() == "EnemyRoute" && !child->IsDestroying()) ++routeObjects;
    EXPECT_EQ(routeObjects, 1U);

    // The night warning widens the lines, even while the game is paused and the dots stand still.
    const LineRenderer* kept = marker.Routes().front().line.Get();
    ASSERT_NE(kept, nullptr);
    EXPECT_FLOAT_EQ(kept->widthMultiplier, 0.09f);
    Time::SetScale(0);
    Frames(2);
    const MeshRenderer* dot = marker.Routes().front().dots[0].Get();
    ASSERT_NE(dot, nullptr);
    const Vec3 paused = dot->Owner().Position();
    // The phase is skipped while the time scale is 0, so the width has to follow the clock's phase
    // and not scaled time.
    clock.SkipPhase();
    Frames(1);
    EXPECT_FLOAT_EQ(kept->widthMultiplier, 0.14f);
    ExpectNear(dot->Owner().Position(), paused);
    // The time scale is global, so it goes back to 1 here, which also lets the same dot be
    // compared with its paused position.
    Time::SetScale(1);
    Frames(1);
    const Vec3 moved = dot->Owner().Position() - paused;
    EXPECT_GT(std::hypot(moved.x, moved.y, moved.z), 1e-3f) << "the dots run again once the game goes on";
}

}  // namespace
