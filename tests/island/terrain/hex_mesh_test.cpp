#include "island/terrain/hex_mesh.h"

#include "engine/render/mesh.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

constexpr float R = 1.0f;
constexpr float Bevel = 0.12f;
constexpr float Corner = 0.32f;

// Every triangle of a closed convex column faces away from its axis (or up, on the top).
void ExpectOutward(const Mesh& mesh, float height) {
    const auto& p = mesh.Positions();
    const auto& idx = mesh.Indices();
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        Vec3 a = p[idx[t]], b = p[idx[t + 1]], c = p[idx[t + 2]];
        Vec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-7f) continue;  // coinciding ring points make empty triangles
        Vec3 mid = (a + b + c) / 3.0f;
        Vec3 out = mid.y > height - 1e-4f ? Vec3(0, 1, 0) : Math::Normalize(Vec3(mid.x, 0, mid.z));
        ASSERT_GT(glm::dot(n, out), -1e-6f) << "triangle " << t / 3;
    }
}

}  // namespace

TEST(HexMeshTest, CountsFollowTheShapeOfTheNeighbourhood) {
    struct Case {
        const char* what;
        float height;
        HexMesh::Tops tops;
        std::size_t vertices;
        std::size_t triangles;
    };
    const Case cases[] = {
        {"alone in the sea: six arcs, no fills", 1.9f, {0, 0, 0, 0, 0, 0}, 253, 282},
        {"walled in: no bevel, no arcs", 1.2f, {1.2f, 1.2f, 1.5f, 1.2f, 2.0f, 1.2f}, 73, 60},
    };
    for (const Case& c : cases) {
        auto mesh = HexMesh::CreateTile(R, c.height, c.tops, Bevel, Corner);
        EXPECT_EQ(mesh->Positions().size(), c.vertices) << c.what;
        EXPECT_EQ(mesh->TriangleCount(), c.triangles) << c.what;
        EXPECT_TRUE(mesh->IsValid()) << c.what;
        ExpectOutward(*mesh, c.height);
    }
}

TEST(HexMeshTest, CornerFillsCloseGapsAboveHighDropsOnly) {
    // A plateau tile above terrace neighbours on every side: each convex corner drops to 1.2, so each gets a
    // fill of 6 vertices and two walls of 4.
    auto high = HexMesh::CreateTile(R, 1.9f, {1.2f, 1.2f, 1.2f, 1.2f, 1.2f, 1.2f}, Bevel, Corner);
    EXPECT_EQ(high->Positions().size(), 253u + 6u * (6u + 8u));
    EXPECT_EQ(high->TriangleCount(), 282u + 6u * (4u + 4u));
    ExpectOutward(*high, 1.9f);
}

TEST(HexMeshTest, SandBetweenSeaAndGrassBevelsOnlyItsSeaSides) {
    // Sides 0..2 face the sea, 3..5 a grass tile above: arcs only at corners 1 and 2, where two sea sides meet.
    auto mesh = HexMesh::CreateTile(R, 0.5f, {0, 0, 0, 1.2f, 1.2f, 1.2f}, Bevel, Corner);
    EXPECT_EQ(mesh->Positions().size(), (2u * 5u + 12u) * 5u + 1u + (2u * 5u + 12u));
    float highest = 0;
    for (Vec3 p : mesh->Positions()) highest = std::max(highest, p.y);
    EXPECT_FLOAT_EQ(highest, 0.5f);
}

TEST(HexMeshTest, LowTileClampsItsBevelToHalfItsHeight) {
    auto mesh = HexMesh::CreateTile(R, 0.12f, {0, 0, 0, 0, 0, 0}, Bevel, Corner);
    float lowestWallTop = 1;
    for (Vec3 p : mesh->Positions())
        if (p.y > 0) lowestWallTop = std::min(lowestWallTop, p.y);
    EXPECT_NEAR(lowestWallTop, 0.06f, 1e-5f);
}

TEST(HexMeshTest, CacheSharesEqualShapesAndIgnoresHowMuchHigherNeighboursAre) {
    auto a = HexMesh::GetTile(R, 1.9f, {0, 1.9f, 2.5f, 0, 0, 0}, Bevel, Corner);
    auto b = HexMesh::GetTile(R, 1.9f, {0, 2.5f, 1.9f, 0, 0, 0}, Bevel, Corner);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->Name(), "HexTile_1.90");
    // 0.004 below counts as level, 0.011 below as a drop.
    EXPECT_EQ(HexMesh::Key(R, 1.2f, {1.196f, 1.2f, 1.2f, 1.2f, 1.2f, 1.2f}, Bevel, Corner),
              HexMesh::Key(R, 1.2f, {1.2f, 1.2f, 1.2f, 1.2f, 1.2f, 1.2f}, Bevel, Corner));
    EXPECT_NE(HexMesh::Key(R, 1.2f, {1.189f, 1.2f, 1.2f, 1.2f, 1.2f, 1.2f}, Bevel, Corner),
              HexMesh::Key(R, 1.2f, {1.2f, 1.2f, 1.2f, 1.2f, 1.2f, 1.2f}, Bevel, Corner));
    EXPECT_EQ(HexMesh::Key(R, 1.9f, {0, 0, 0, 0, 0, 0.5f}, Bevel, Corner), "1|1.9|0.12|0.32|0|0|0|0|0|0.5");
}
