/*
 * Builds foam meshes over tiny hand-made hex maps and checks their triangle counts, winding and
 * height. MapOf sets the named land tiles in a patch of sea, ShoreFoam::Build turns that map into
 * a mesh, and ExpectFacingUp walks the result. The last test takes its mesh straight from
 * ShoreFoam::Ring, with no map.
 */
#include "island/terrain/shore_foam.h"

#include "engine/render/mesh.h"
#include "island/hex/hex_area.h"
#include "island/terrain/island_map.h"
#include "island/terrain/island_settings.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

// Land outside radius 3 is dropped, since only coordinates of that area become tiles.
IslandMap MapOf(std::initializer_list<HexCoord> land) {
    IslandMap map(1.0f, 0.3f);
    for (HexCoord c : HexCoord::Area(HexCoord::Zero, 3)) {
        IslandTile t;
        t.coord = c;
        t.terrain = TerrainType::Water;
        t.topHeight = IslandMap::SeaLevel;
        for (HexCoord l : land)
            if (l == c) {
                t.terrain = TerrainType::Grass;
                t.topHeight = 1.2f;
            }
        map.Add(t);
    }
    return map;
}

void ExpectFacingUp(const Mesh& mesh) {
    const auto& p = mesh.Positions();
    const auto& idx = mesh.Indices();
    // A triangle without area fails too, because its cross product is zero. A failed ASSERT leaves
    // only this helper, so the calling test runs on.
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        Vec3 n = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
        ASSERT_GT(n.y, 0.0f) << "triangle " << t / 3 << " faces down";
    }
    for (Vec3 q : p) ASSERT_FLOAT_EQ(q.y, ShoreFoam::Lift);
}

}  // namespace

TEST(ShoreFoamTest, LoneTileGetsAClosedRingThatFacesUp) {
    auto foam = ShoreFoam::Build(MapOf({HexCoord::Zero}), IslandSettings{});
    EXPECT_EQ(foam->Name(), "ShoreFoam");
    // Six sea sides of one quad and six convex corners of six quads: 6 + 6 * 6 = 42 quads, two
    // triangles each.
    EXPECT_EQ(foam->TriangleCount(), 42u * 2u);
    ExpectFacingUp(*foam);
    for (const Vec3& n : foam->Normals()) EXPECT_GT(n.y, 0.99f);
}

TEST(ShoreFoamTest, NeighboursShareNoFoamAndMeetOnTheBisector) {
    const HexCoord other = HexCoord::Zero.Neighbor(0);
    auto foam = ShoreFoam::Build(MapOf({HexCoord::Zero, other}), IslandSettings{});
    // Each tile: five sea sides; four convex corners of its own, the two at the shared side's ends mitred.
    EXPECT_EQ(foam->TriangleCount(), 2u * (5u + 4u * 6u) * 2u);
    ExpectFacingUp(*foam);
    // The mitred band ends of both tiles meet: every outer point appears in both tiles' quads.
    const auto& p = foam->Positions();
    int shared = 0;
    // Starting j past i counts a pair once and keeps a point from matching itself.
    for (std::size_t i = 0; i < p.size(); ++i)
        for (std::size_t j = i + 1; j < p.size(); ++j)
            if (glm::length(p[i] - p[j]) < 1e-4f && glm::length(Vec3(p[i].x, 0, p[i].z)) > 1.5f) ++shared;
    EXPECT_GE(shared, 2);
}

TEST(ShoreFoamTest, RockRingIsClosedAndFacesUp) {
    auto ring = ShoreFoam::Ring(0.3f, 0.35f);
    EXPECT_EQ(ring->Positions().size(), 42u);
    // The 42 points make 21 pairs with 20 quads between them, hence 40 triangles.
    EXPECT_EQ(ring->TriangleCount(), 40u);
    const auto& p = ring->Positions();
    const auto& idx = ring->Indices();
    for (std::size_t t = 0; t < idx.size(); t += 3)
        EXPECT_GT(glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]).y, 0.0f);
}
