#include "engine/render/line_renderer.h"

#include "engine/core/world.h"
#include "fx_test_support.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using fx_test::AllFrontFacing;
using fx_test::Camera;

class LineRendererTest : public ::testing::Test {
protected:
    void SetUp() override { World::Clear(); }
    void TearDown() override { World::Clear(); }

    LineRenderer& Line(std::vector<Vec3> points) {
        LineRenderer& line = World::CreateObject("Line").AddComponent<LineRenderer>();
        line.material = fx_test::FakeMaterial();
        line.SetPositions(points);
        return line;
    }

    /// The widest spread of the band's vertices around one point of the line, measured across it.
    static float WidthAt(const DynamicBatch& batch, Vec3 point, Vec3 across) {
        float widest = 0;
        for (const DynamicVertex& v : batch.vertices)
            if (glm::length(v.position - point - across * glm::dot(v.position - point, across)) < 1e-4f)
                widest = std::max(widest, 2 * std::abs(glm::dot(v.position - point, across)));
        return widest;
    }

    CameraView camera = Camera(Vec3(1, 0, -10));
    DynamicBatch batch;
};

TEST_F(LineRendererTest, WidthAndColourRunAlongTheLength) {
    // The middle point is nearer the start, so width and colour follow distance, not point count.
    LineRenderer& line = Line({Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(4, 0, 0)});
    line.SetWidths(0.2f, 0.6f);
    line.SetColors(Color(1, 0, 0, 1), Color(1, 0, 0, 0));
    line.BuildGeometry(camera, batch);
    ASSERT_EQ(batch.draws.size(), 1u);
    EXPECT_NEAR(WidthAt(batch, Vec3(0, 0, 0), Vec3(0, 1, 0)), 0.2f, 1e-5f);
    EXPECT_NEAR(WidthAt(batch, Vec3(1, 0, 0), Vec3(0, 1, 0)), 0.3f, 1e-5f);
    EXPECT_NEAR(WidthAt(batch, Vec3(4, 0, 0), Vec3(0, 1, 0)), 0.6f, 1e-5f);
    EXPECT_EQ(batch.indices.size(), 2u * 2u * 3u);
    for (const DynamicVertex& v : batch.vertices) EXPECT_NEAR(v.color.a, 1 - v.position.x / 4, 1e-5f);
    EXPECT_TRUE(AllFrontFacing(batch, camera.position));

    batch.Clear();
    line.widthMultiplier = 0.5f;
    line.BuildGeometry(camera, batch);
    EXPECT_NEAR(WidthAt(batch, Vec3(4, 0, 0), Vec3(0, 1, 0)), 0.3f, 1e-5f);
}

TEST_F(LineRendererTest, ViewAlignedBandTurnsToTheCamera) {
    // A vertical beam seen from the side and from above-ish: its band always lies across the view.
    LineRenderer& beam = Line({Vec3(0, 0, 0), Vec3(0, 5, 0)});
    beam.SetWidth(0.4f);
    for (Vec3 eye : {Vec3(0, 2, -10), Vec3(10, 2, 0), Vec3(-6, 9, 6)}) {
        batch.Clear();
        beam.BuildGeometry(Camera(eye), batch);
        ASSERT_EQ(batch.vertices.size(), 4u);
        Vec3 across = batch.vertices[0].position - batch.vertices[1].position;
        EXPECT_NEAR(glm::length(across), 0.4f, 1e-5f);
        EXPECT_NEAR(glm::dot(across, Vec3(0, 1, 0)), 0, 1e-5f);
        EXPECT_NEAR(glm::dot(across, Math::Normalize(Vec3(eye.x, 0, eye.z))), 0, 1e-5f);
        EXPECT_TRUE(AllFrontFacing(batch, eye));
    }
}

TEST_F(LineRendererTest, LocalRingLiesFlatAndScalesWithItsObject) {
    // A range ring: a closed unit circle in local xy, turned flat and scaled to its radius.
    std::vector<Vec3> circle;
    for (int i = 0; i < 64; ++i) {
        float a = 2 * Math::Pi * static_cast<float>(i) / 64;
        circle.push_back(Vec3(std::cos(a), std::sin(a), 0));
    }
    LineRenderer& ring = Line(circle);
    ring.useWorldSpace = false;
    ring.loop = true;
    ring.alignment = LineRenderer::Alignment::TransformZ;
    ring.SetWidth(0.05f);
    ring.Owner().SetPosition(Vec3(2, 0.12f, 3));
    ring.Owner().SetEuler(Vec3(90, 0, 0));
    ring.Owner().SetLocalScale(Vec3(3, 3, 1));

    CameraView above = Camera(Vec3(2, 12, -4), Math::Euler(60, 0, 0));
    ring.BuildGeometry(above, batch);
    EXPECT_EQ(batch.indices.size(), 64u * 2u * 3u);  // Closed: as many segments as points.
    for (const DynamicVertex& v : batch.vertices) {
        EXPECT_NEAR(v.position.y, 0.12f, 1e-4f);
        float r = glm::length(Vec2(v.position.x - 2, v.position.z - 3));
        EXPECT_NEAR(r, 3, 3 * 0.05f / 2 / std::cos(Math::Pi / 64) + 1e-4f);
        EXPECT_GT(std::abs(r - 3), 0.07f);  // Width scales with the object: 0.15 across.
    }
    EXPECT_TRUE(AllFrontFacing(batch, above.position));
}

TEST_F(LineRendererTest, CornersAreMitredOrRoundedAndEndsCapped) {
    LineRenderer& route = Line({Vec3(0, 0, 0), Vec3(2, 0, 0), Vec3(2, 2, 0)});
    route.SetWidth(0.2f);
    // Lying flat across z keeps every vertex in the plane of the points, so distances are exact.
    route.alignment = LineRenderer::Alignment::TransformZ;
    route.BuildGeometry(camera, batch);
    // Mitred: the corner's two vertices sit on the diagonal, half a width out on each side.
    ASSERT_EQ(batch.vertices.size(), 6u);
    EXPECT_NEAR(glm::length(batch.vertices[2].position - Vec3(2, 0, 0)), 0.1f * std::sqrt(2.0f), 1e-5f);

    batch.Clear();
    route.numCornerVertices = 3;
    route.numCapVertices = 3;
    route.BuildGeometry(camera, batch);
    int onCornerArc = 0;
    int onCaps = 0;
    for (const DynamicVertex& v : batch.vertices) {
        float fromCorner = glm::length(v.position - Vec3(2, 0, 0));
        float fromStart = glm::length(v.position - Vec3(0, 0, 0));
        float fromEnd = glm::length(v.position - Vec3(2, 2, 0));
        if (std::abs(fromCorner - 0.1f) < 1e-5f) ++onCornerArc;
        if (std::abs(fromStart - 0.1f) < 1e-5f || std::abs(fromEnd - 0.1f) < 1e-5f) ++onCaps;
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        // Nothing pokes out further than half a width, except the inner mitre.
        float nearest = std::min({fromCorner, fromStart, fromEnd, std::abs(v.position.y), std::abs(v.position.x - 2)});
        EXPECT_LE(nearest, 0.1f + 1e-5f);
    }
    EXPECT_EQ(onCornerArc, 3 + 2);
    EXPECT_GE(onCaps, 2 * (3 + 2));
    // The caps bulge outward: each reaches half a width beyond its end, and the corner's arc its outside.
    auto reaches = [&](Vec3 tip) {
        return std::any_of(batch.vertices.begin(), batch.vertices.end(),
                           [&](const DynamicVertex& v) { return glm::length(v.position - tip) < 1e-5f; });
    };
    EXPECT_TRUE(reaches(Vec3(-0.1f, 0, 0)));
    EXPECT_TRUE(reaches(Vec3(2, 2.1f, 0)));
    EXPECT_TRUE(reaches(Vec3(2, 0, 0) + Math::Normalize(Vec3(1, -1, 0)) * 0.1f));
    EXPECT_TRUE(AllFrontFacing(batch, camera.position));
}

TEST_F(LineRendererTest, DrawsNothingWithoutTwoDistinctPointsOrAMaterial) {
    LineRenderer& line = Line({Vec3(1, 1, 1), Vec3(1, 1, 1)});
    line.BuildGeometry(camera, batch);
    EXPECT_TRUE(batch.draws.empty());
    EXPECT_TRUE(batch.vertices.empty());

    // A repeated point in the middle is skipped rather than giving a corner with no direction.
    line.SetPositions({Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 0, 0), Vec3(2, 0, 0)});
    line.BuildGeometry(camera, batch);
    EXPECT_EQ(batch.indices.size(), 2u * 2u * 3u);
    for (const DynamicVertex& v : batch.vertices) EXPECT_NEAR(std::abs(v.position.y), 0.5f, 1e-5f);

    batch.Clear();
    line.material = nullptr;
    line.BuildGeometry(camera, batch);
    EXPECT_TRUE(batch.draws.empty());
}

}  // namespace
