/*
 * Fixes the arithmetic of the hex grid with small tables of worked values: neighbours, step
 * distance, rounding, the way to world positions and back, and the order of an area sweep. A
 * coordinate is the pair q and r; ToWorld puts its centre on the ground at y = 0 for a given tile
 * size, and FromWorld finds the tile again. The order of directions and of the sweep is compared
 * item by item, so changing either breaks these tests.
 */
#include "island/hex/hex_coord.h"

#include "island/hex/hex_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<HexCoord> Sweep(HexCoord center, int radius) {
    std::vector<HexCoord> out;
    for (HexCoord c : HexCoord::Area(center, radius)) out.push_back(c);
    return out;
}

TEST(HexCoordTest, NeighboursLieOneStepAwayAtTheirAngles) {
    // The direction table fixes where every neighbour lies on the ground; tile meshes and foam number their
    // sides from it, so an angle off by 60 degrees would turn every cliff the wrong way.
    struct Row {
        HexCoord offset;
        float degrees;
    };
    // The index of a row is the direction's number. With size 2, direction 0 lies at 30 degrees
    // and a distance of 3.464, which puts its centre at about x = 3, z = 1.732.
    const Row rows[6] = {{{1, 0}, 30}, {{1, -1}, -30}, {{0, -1}, -90}, {{-1, 0}, -150}, {{-1, 1}, 150}, {{0, 1}, 90}};
    const HexCoord from(2, -3);
    for (int d = 0; d < 6; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(HexCoord::Zero.Neighbor(d), rows[d].offset);
        EXPECT_EQ(from.Neighbor(d), from + rows[d].offset);
        EXPECT_EQ(HexCoord::Distance(from, from.Neighbor(d)), 1);
        const Vec3 p = rows[d].offset.ToWorld(2.0f);
        EXPECT_NEAR(std::atan2(p.z, p.x) * Math::Rad2Deg, rows[d].degrees, 1e-4f);
        EXPECT_NEAR(std::hypot(p.x, p.z), HexCoord::Sqrt3 * 2.0f, 1e-5f);
        EXPECT_EQ(p.y, 0.0f);
        // Directions wrap around both ways: 7 and -5 both mean 1. A plain remainder stays negative
        // for -5 in C++, so negative numbers need care before they index a table.
        EXPECT_EQ(from.Neighbor(d + 6), from.Neighbor(d));
        EXPECT_EQ(from.Neighbor(d - 6), from.Neighbor(d));
    }
}

TEST(HexCoordTest, DistanceCountsStepsBothWays) {
    struct Row {
        HexCoord a, b;
        int steps;
    };
    // The distance is the largest of the absolute differences in q, in r and in their sum. From
    // (-2, 5) to (3, -1) these are 5, 6 and 1, so it takes 6 steps; from (4, 0) to (0, 4) they are
    // 4, 4 and 0.
    const Row rows[] = {
        {{0, 0}, {0, 0}, 0}, {{0, 0}, {3, -2}, 3}, {{-2, 5}, {3, -1}, 6}, {{4, 0}, {0, 4}, 4}, {{0, -7}, {0, 1}, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.b.ToString());
        EXPECT_EQ(HexCoord::Distance(row.a, row.b), row.steps);
        EXPECT_EQ(HexCoord::Distance(row.b, row.a), row.steps);
    }
}

TEST(HexCoordTest, RoundingHalvesToEvenAndKeepsQBeforeR) {
    struct Row {
        float qf, rf;
        HexCoord expected;
    };
    // Take (0.5, 0.5), whose third coordinate is -1. Halves round to even, giving 0, 0 and -1,
    // which do not add up to 0. The errors of q and r are equal, so q is kept and r is corrected
    // to 1. For (0.4, 0.35) q has the largest error and becomes 1.
    const Row rows[] = {
        {0.5f, 0.0f, {0, 0}}, {1.5f, 0.0f, {2, 0}},  {0.5f, 0.5f, {0, 1}},
        {2.5f, 0.0f, {2, 0}}, {-0.5f, 0.0f, {0, 0}}, {1.2f, -0.7f, {1, -1}},
        {0.9f, 0.2f, {1, 0}}, {0.4f, 0.35f, {1, 0}}, {-2.1f, 1.3f, {-2, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.qf << ", " << row.rf);
        EXPECT_EQ(HexCoord::Round(row.qf, row.rf), row.expected);
    }
}

TEST(HexCoordTest, WorldPositionsComeBackToTheirTile) {
    for (float size : {0.5f, 1.0f, 2.3f}) {
        // The apothem is the distance from the centre to the middle of a side, about 0.866 for
        // size 1, while a corner lies at the full size. The sample points use 95% and 90% of
        // these, which keeps them off the borders, where rounding could pick either tile.
        const float apothem = size * HexCoord::Sqrt3 * 0.5f;
        for (HexCoord c : HexCoord::Area(HexCoord::Zero, 10)) {
            const Vec3 centre = c.ToWorld(size);
            // The point is lifted by 5 to show that height plays no part in finding the tile.
            ASSERT_EQ(HexCoord::FromWorld(centre + Vec3(0, 5, 0), size), c) << size;
            // Points well inside the tile, toward each side and each corner, belong to it too.
            for (int k = 0; k < 6; ++k) {
                const float side = (30.0f + 60.0f * static_cast<float>(k)) * Math::Deg2Rad;
                const float corner = 60.0f * static_cast<float>(k) * Math::Deg2Rad;
                const Vec3 towardSide(std::cos(side) * apothem * 0.95f, 0, std::sin(side) * apothem * 0.95f);
                const Vec3 towardCorner(std::cos(corner) * size * 0.9f, 0, std::sin(corner) * size * 0.9f);
                ASSERT_EQ(HexCoord::FromWorld(centre + towardSide, size), c) << size << " side " << k;
                ASSERT_EQ(HexCoord::FromWorld(centre + towardCorner, size), c) << size << " corner " << k;
            }
        }
    }
}

TEST(HexCoordTest, AreaSweepsInItsFixedOrder) {
    EXPECT_EQ(Sweep(HexCoord::Zero, 0), std::vector<HexCoord>{HexCoord::Zero});
    // Tiles come by rising q, then rising r. At radius 1 the sum of q and r must also stay between
    // -1 and 1, so q = -1 allows r from 0 to 1, q = 0 from -1 to 1, and q = 1 from -1 to 0.
    const std::vector<HexCoord> ring{{-1, 0}, {-1, 1}, {0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}};
    EXPECT_EQ(Sweep(HexCoord::Zero, 1), ring);
    EXPECT_TRUE(Sweep(HexCoord::Zero, -1).empty());
    // The formula 3n(n + 1) + 1 would give 19 for n = -3, so a negative radius has to be handled
    // separately.
    EXPECT_EQ(HexCoord::Area(HexCoord::Zero, -3).Count(), 0);

    const HexCoord center(3, -2);
    const HexArea area = HexCoord::Area(center, 8);
    const std::vector<HexCoord> all = Sweep(center, 8);
    // For radius 8 the count is 3 * 8 * 9 + 1 = 217. Together with the distance check and the set
    // of seen pairs below, this shows that each tile in reach comes exactly once.
    ASSERT_EQ(all.size(), 217u);
    EXPECT_EQ(area.Count(), 217);
    std::set<std::pair<int, int>> seen;
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_LE(HexCoord::Distance(all[i], center), 8);
        seen.emplace(all[i].q, all[i].r);
        if (i > 0) {
            const bool ascending = all[i - 1].q < all[i].q || (all[i - 1].q == all[i].q && all[i - 1].r < all[i].r);
            EXPECT_TRUE(ascending) << i;
        }
    }
    EXPECT_EQ(seen.size(), all.size());
    // Every enumeration starts again from the beginning.
    EXPECT_EQ(Sweep(center, 8), all);
    EXPECT_EQ(*area.begin(), all.front());
}

TEST(HexCoordTest, EqualityHashAndText) {
    const std::hash<HexCoord> hash;
    EXPECT_EQ(HexCoord(1, 2), HexCoord(1, 2));
    EXPECT_NE(HexCoord(1, 2), HexCoord(2, 1));
    EXPECT_EQ(hash(HexCoord(-4, 7)), hash(HexCoord(-4, 7)));
    // A hash may map different values to the same number in general. This pair is checked because
    // a symmetric mix such as q xor r would merge every coordinate with its mirror image.
    EXPECT_NE(hash(HexCoord(1, 2)), hash(HexCoord(2, 1)));
    EXPECT_EQ(HexCoord(3, -2).ToString(), "(3, -2)");
    EXPECT_EQ(HexCoord::Zero.ToString(), "(0, 0)");

    // Saves write a coordinate as its two fields, q then r.
    struct Fields {
        std::vector<std::pair<std::string, int>> seen;
        // Plays the part of a record writer and notes each field in the order Describe names it,
        // so that both the keys and their order are checked.
        void operator()(const char* key, int& value) { seen.emplace_back(key, value); }
    } fields;
    HexCoord(3, -2).Describe(fields);
    const std::vector<std::pair<std::string, int>> expected{{"q", 3}, {"r", -2}};
    EXPECT_EQ(fields.seen, expected);
}

}  // namespace
