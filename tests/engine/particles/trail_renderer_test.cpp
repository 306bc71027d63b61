/*
 * Checks how a trail records, expires and draws the path of a moving object. MoveTo places the
 * object and advances the trail, which adds points and ages the old ones; the tests then read the
 * points, oldest first, or build the band into a batch.
 */
#include "engine/render/trail_renderer.h"

#include "engine/core/world.h"
#include "fx_test_support.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

class TrailRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Clear();
        trail = &World::CreateObject("Shot").AddComponent<TrailRenderer>();
        trail->material = fx_test::FakeMaterial();
        trail->time = 0.35f;
        trail->minVertexDistance = 0.1f;
    }
    void TearDown() override { World::Clear(); }

    // The position is set before Advance, which records where the object is at that moment.
    void MoveTo(Vec3 position, float seconds) {
        trail->Owner().SetPosition(position);
        trail->Advance(seconds);
    }

    // Owned by the world: SetUp fetches a new one for each test, and it dangles once the world is
    // cleared.
    TrailRenderer* trail = nullptr;
    CameraView camera = fx_test::Camera(Vec3(0, 0, -10));
    DynamicBatch batch;
};

TEST_F(TrailRendererTest, PointsExpireAfterTheirTime) {
    for (int i = 0; i <= 10; ++i) MoveTo(Vec3(0.5f * static_cast<float>(i), 0, 0), 0.1f);
    // Points live 0.35 s: the four newest remain, the oldest of them 0.3 s old.
    ASSERT_EQ(trail->PointCount(), 4);
    EXPECT_FLOAT_EQ(trail->PointAt(0).x, 3.5f);
    EXPECT_FLOAT_EQ(trail->PointAt(3).x, 5);

    trail->emitting = false;
    // With emitting off the jump to 9 adds no point, while ageing goes on: the ages become 0.5,
    // 0.4, 0.3 and 0.2 s, so two survive.
    MoveTo(Vec3(9, 0, 0), 0.2f);
    EXPECT_EQ(trail->PointCount(), 2);
    MoveTo(Vec3(9, 0, 0), 0.2f);
    EXPECT_EQ(trail->PointCount(), 0);
    trail->BuildGeometry(camera, batch);
    EXPECT_TRUE(batch.draws.empty());
}

TEST_F(TrailRendererTest, RecordsOnlyOnceTheObjectHasMovedFarEnough) {
    // Steps of 0.06 are too short alone, so every second one records; the last, at 0.30, is again
    // only 0.06 on.
    for (int i = 0; i < 6; ++i) MoveTo(Vec3(0.06f * static_cast<float>(i), 0, 0), 0.01f);
    // 0, 0.12 and 0.24: each at least a tenth from the one before.
    ASSERT_EQ(trail->PointCount(), 3);
    EXPECT_NEAR(trail->PointAt(1).x, 0.12f, 1e-6f);

    trail->Clear();
    EXPECT_EQ(trail->PointCount(), 0);
    MoveTo(Vec3(7, 0, 0), 0.01f);
    EXPECT_EQ(trail->PointCount(), 1);
    EXPECT_EQ(trail->PointAt(0), Vec3(7, 0, 0));
}

TEST_F(TrailRendererTest, BandReachesTheObjectAndThinsTowardTheTail) {
    trail->widthMultiplier = 0.3f;
    // The curve runs from the head at 1 to the tail at 0.
    trail->widthCurve = Curve::Linear(1, 0);
    trail->SetColors(Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0));
    for (int i = 0; i < 3; ++i) MoveTo(Vec3(static_cast<float>(i), 0, 0), 0.05f);
    trail->Owner().SetPosition(Vec3(2.05f, 0, 0));  // Moved less than the minimum since the last point.
    trail->BuildGeometry(camera, batch);
    ASSERT_EQ(batch.draws.size(), 1u);

    // Both start at values that fail the final checks, so finding no vertices at the head or tail
    // cannot pass.
    float headWidth = 0;
    float tailWidth = 1;
    // Vertices come in pairs, one on each edge of the band, so a pair's distance is the width
    // there.
    for (std::size_t i = 0; i + 1 < batch.vertices.size(); i += 2) {
        const DynamicVertex& a = batch.vertices[i];
        const DynamicVertex& b = batch.vertices[i + 1];
        if (std::abs(a.position.x - 2.05f) < 1e-5f) {
            headWidth = glm::length(a.position - b.position);
            EXPECT_NEAR(a.color.a, 0.9f, 1e-5f);
        }
        if (std::abs(a.position.x) < 1e-5f) {
            tailWidth = glm::length(a.position - b.position);
            EXPECT_NEAR(a.color.a, 0, 1e-5f);
        }
    }
    EXPECT_NEAR(headWidth, 0.3f, 1e-5f);
    EXPECT_NEAR(tailWidth, 0, 1e-5f);
    EXPECT_TRUE(fx_test::AllFrontFacing(batch, camera.position));
}

}  // namespace
