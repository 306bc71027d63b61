#include "island/terrain/path_field.h"

#include "map_fixture.h"

#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The climb rules are process-wide: every test starts and ends with them on, as the game does.
class PathFieldTest : public testing::Test {
protected:
    void SetUp() override {
        PathField::SetClimbRules(true);
        PathField::Clear();
    }
    void TearDown() override {
        PathField::SetClimbRules(true);
        PathField::Clear();
    }
};

struct Ground {
    TerrainType terrain;
    float height;
};

constexpr Ground Grass{TerrainType::Grass, 1.2f};
constexpr Ground Forest{TerrainType::Forest, 1.2f};

std::optional<float> CostAt(const CostField& field, HexCoord c) {
    const float* cost = field.Find(c);
    return cost == nullptr ? std::nullopt : std::optional<float>(*cost);
}

TEST_F(PathFieldTest, CostsFollowTerrainAndClimbs) {
    // Three tiles in a row and nothing else, so the only way to the goal is straight along the row.
    struct Row {
        const char* name;
        Ground goal, near, far;
        bool climbRules;
        std::optional<float> nearCost, farCost;
    };
    const Row rows[] = {
        {"grass", Grass, Grass, Grass, true, 1.0f, 2.0f},
        {"forest", Grass, Forest, Forest, true, 2.1666667f, 5.5f},
        {"water carries, and climbing out costs", Grass, {TerrainType::Water, 0.12f}, Grass, true, 1.54f, 2.54f},
        {"rock blocks", Grass, {TerrainType::Rock, 1.8f}, Grass, true, std::nullopt, std::nullopt},
        {"climb onto the plateau", {TerrainType::Grass, 1.9f}, Grass, Grass, true, 1.35f, 2.35f},
        {"climb with the rules off", {TerrainType::Grass, 1.9f}, Grass, Grass, false, 1.0f, 2.0f},
        {"a road step is free", {TerrainType::Grass, 1.5f}, Grass, Grass, true, 1.0f, 2.0f},
        {"descending is free", Grass, {TerrainType::Grass, 1.9f}, {TerrainType::Grass, 2.6f}, true, 1.0f, 2.0f},
        {"climbs add up", {TerrainType::Grass, 2.6f}, {TerrainType::Grass, 1.9f}, Grass, true, 1.35f, 2.7f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PathField::SetClimbRules(row.climbRules);
        IslandMap map(1.0f, 0.3f);
        map.Add({{0, 0}, row.goal.terrain, row.goal.height, false, false});
        map.Add({{1, 0}, row.near.terrain, row.near.height, false, false});
        map.Add({{2, 0}, row.far.terrain, row.far.height, false, false});
        const CostField field = PathField::Build(map, HexCoord::Zero);
        EXPECT_EQ(CostAt(field, HexCoord::Zero), 0.0f);
        const std::optional<float> nearCost = CostAt(field, {1, 0});
        const std::optional<float> farCost = CostAt(field, {2, 0});
        ASSERT_EQ(nearCost.has_value(), row.nearCost.has_value());
        ASSERT_EQ(farCost.has_value(), row.farCost.has_value());
        if (nearCost) {
            EXPECT_NEAR(*nearCost, *row.nearCost, 1e-5f);
        }
        if (farCost) {
            EXPECT_NEAR(*farCost, *row.farCost, 1e-5f);
        }
    }
}

TEST_F(PathFieldTest, FlowGoesAroundRockToTheGoal) {
    // A wall of rock down column q = 1 with one gap at its top end, and a pocket of grass sealed by rock.
    IslandMap map = FlatIsland(3);
    for (int r = -2; r <= 2; ++r) Reshape(map, {1, r}, TerrainType::Rock, 1.8f);
    const HexCoord pocket(-2, 1);
    for (int d = 0; d < 6; ++d) Reshape(map, pocket.Neighbor(d), TerrainType::Rock, 1.8f);

    const CostField field = PathField::Build(map, HexCoord::Zero);
    EXPECT_FALSE(field.Contains(pocket));
    EXPECT_FALSE(field.Contains({1, 0}));
    EXPECT_EQ(field.Entries().front().first, HexCoord::Zero);

    // From the far side the only way is through the gap at (1, -3): five steps to it and three on.
    const HexCoord start(3, 0);
    ASSERT_NE(field.Find(start), nullptr);
    EXPECT_FLOAT_EQ(*field.Find(start), 8.0f);
    HexCoord at = start;
    bool throughGap = false;
    int steps = 0;
    for (HexCoord next; PathField::NextStep(field, at, next); at = next) {
        ASSERT_EQ(HexCoord::Distance(at, next), 1);
        ASSERT_LT(*field.Find(next), *field.Find(at));
        ASSERT_TRUE(PathField::Passable(map.Find(next)->terrain));
        throughGap = throughGap || next == HexCoord(1, -3);
        ASSERT_LE(++steps, 8);
    }
    EXPECT_EQ(at, HexCoord::Zero);
    EXPECT_EQ(steps, 8);
    EXPECT_TRUE(throughGap);

    // The goal and tiles off the field have no step; a sealed goal reaches nothing.
    HexCoord next(7, 7);
    EXPECT_FALSE(PathField::NextStep(field, HexCoord::Zero, next));
    EXPECT_EQ(next, HexCoord::Zero);
    EXPECT_FALSE(PathField::NextStep(field, pocket, next));
    EXPECT_EQ(next, pocket);
    const CostField sealed = PathField::Build(map, pocket);
    EXPECT_EQ(sealed.Size(), 1u);
    EXPECT_TRUE(PathField::Build(map, {9, 9}).Empty());
}

TEST_F(PathFieldTest, EqualNeighboursGoByTheLowerDirection) {
    const IslandMap map = FlatIsland(2);
    const CostField field = PathField::Build(map, HexCoord::Zero);
    // From (1, 1) both (1, 0), direction 2, and (0, 1), direction 3, cost 1.
    HexCoord next;
    ASSERT_TRUE(PathField::NextStep(field, {1, 1}, next));
    EXPECT_EQ(next, HexCoord(1, 0));
}

TEST_F(PathFieldTest, RoutesAndEntriesInWorldSpace) {
    IslandMap map = FlatIsland(5);
    Reshape(map, {3, 0}, TerrainType::Sand, 0.5f);
    Reshape(map, {5, 0}, TerrainType::Water, 0.12f);
    const CostField field = PathField::Build(map, HexCoord::Zero);
    const Vec3 shift(10, 2, -4);
    const Mat4 gridToWorld = glm::translate(Mat4(1.0f), shift);

    const std::vector<Vec3> route = PathField::Trace(map, field, {5, 0}, 200, gridToWorld);
    ASSERT_EQ(route.size(), 6u);
    HexCoord at(5, 0);
    for (const Vec3& point : route) {
        const Vec3 tile = at.ToWorld(1.0f) + shift;
        EXPECT_FLOAT_EQ(point.x, tile.x);
        EXPECT_FLOAT_EQ(point.z, tile.z);
        EXPECT_FLOAT_EQ(point.y, shift.y + map.Find(at)->topHeight + 0.12f);
        HexCoord next;
        if (PathField::NextStep(field, at, next)) at = next;
    }
    EXPECT_EQ(at, HexCoord::Zero);
    EXPECT_EQ(PathField::Trace(map, field, {5, 0}, 3, gridToWorld).size(), 3u);
    EXPECT_TRUE(PathField::Trace(map, field, {20, 0}, 200).empty());

    // A monster out at sea east of the island enters at the easternmost tile near it.
    HexCoord entry(9, 9);
    ASSERT_TRUE(PathField::NearestEntry(map, field, shift + Vec3(30, 0, 0.4f), entry, gridToWorld));
    EXPECT_EQ(entry, HexCoord(5, -2));
    ASSERT_TRUE(PathField::NearestEntry(map, field, Vec3(30, 0, 0.4f), entry));
    EXPECT_EQ(entry, HexCoord(5, -2));
    EXPECT_FALSE(PathField::NearestEntry(map, CostField{}, Vec3(0), entry));
    EXPECT_EQ(entry, HexCoord::Zero);
}

TEST_F(PathFieldTest, FieldsAreSharedUntilTheIslandChanges) {
    IslandMap map = FlatIsland(2);
    Reshape(map, {1, 0}, TerrainType::Grass, 0.5f);
    const auto first = PathField::Get(map, HexCoord::Zero);
    EXPECT_EQ(PathField::Get(map, HexCoord::Zero), first);
    EXPECT_NE(PathField::Get(map, {1, 0}), first);

    PathField::Clear();
    const auto afterClear = PathField::Get(map, HexCoord::Zero);
    EXPECT_NE(afterClear, first);
    EXPECT_EQ(first->Size(), 19u);  // still valid for whoever holds it

    // Another island, a changed island and a copy each get fields of their own.
    const IslandMap other = FlatIsland(1);
    EXPECT_EQ(PathField::Get(other, HexCoord::Zero)->Size(), 7u);
    const auto again = PathField::Get(map, HexCoord::Zero);
    EXPECT_NE(again, afterClear);
    Reshape(map, {2, 0}, TerrainType::Rock, 1.8f);
    const auto changed = PathField::Get(map, HexCoord::Zero);
    EXPECT_EQ(changed->Size(), 18u);
    const IslandMap copy = map;
    EXPECT_NE(PathField::Get(copy, HexCoord::Zero), PathField::Get(map, HexCoord::Zero));

    // Switching the climb rules drops the fields built under the old rules.
    const float climbed = *PathField::Get(map, HexCoord::Zero)->Find({1, 0});
    PathField::SetClimbRules(false);
    EXPECT_FLOAT_EQ(*PathField::Get(map, HexCoord::Zero)->Find({1, 0}), 1.0f);
    EXPECT_FLOAT_EQ(climbed, 1.35f);
}

}  // namespace
