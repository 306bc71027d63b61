#include "engine/render/dynamic_geometry.h"
#include "fx_test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(DynamicBatchTest, RunsIndexFromTheStartOfTheBatchAndEmptyRunsLeaveNothing) {
    DynamicBatch batch;
    batch.BeginDraw(fx_test::FakeMaterial(), 2, 5);
    batch.AddQuad(Vec3(0, 0, 5), Vec3(1, 0, 0), Vec3(0, 1, 0), Color(1));
    batch.EndDraw();
    batch.BeginDraw(fx_test::FakeMaterial(), 0, 7);
    batch.EndDraw();  // Nothing was added: the run is dropped.
    batch.BeginDraw(fx_test::FakeMaterial(), 0, 9);
    std::uint32_t stray = batch.AddVertex(Vec3(0), Vec2(0), Color(1));
    batch.EndDraw();  // A vertex but no triangle: dropped with its vertex.
    batch.BeginDraw(fx_test::FakeMaterial(), 3, 8);
    batch.AddQuad(Vec3(4, 0, 8), Vec3(0.5f, 0, 0), Vec3(0, 0.5f, 0), Color(0, 1, 0, 1));
    batch.EndDraw();

    EXPECT_EQ(stray, 4u);
    ASSERT_EQ(batch.draws.size(), 2u);
    EXPECT_EQ(batch.vertices.size(), 8u);
    const DynamicDraw& second = batch.draws[1];
    EXPECT_EQ(second.firstVertex, 4u);
    EXPECT_EQ(second.firstIndex, 6u);
    EXPECT_EQ(second.indexCount, 6u);
    EXPECT_EQ(second.layer, 3);
    EXPECT_FLOAT_EQ(second.depth, 8);
    for (std::uint32_t i = second.firstIndex; i < second.firstIndex + second.indexCount; ++i) {
        // Indices count from the start of the batch, so they point into the run's own vertices directly.
        ASSERT_GE(batch.indices[i], 4u);
        ASSERT_LT(batch.indices[i], 8u);
        EXPECT_EQ(batch.vertices[batch.indices[i]].color, Color(0, 1, 0, 1));
    }
    // Corners in the order bottom-left, top-left, top-right, bottom-right, with uv to match.
    EXPECT_EQ(batch.vertices[4].position, Vec3(3.5f, -0.5f, 8));
    EXPECT_EQ(batch.vertices[6].position, Vec3(4.5f, 0.5f, 8));
    EXPECT_EQ(batch.vertices[6].uv, Vec2(1, 1));
    EXPECT_TRUE(fx_test::AllFrontFacing(batch, Vec3(0, 0, -10)));
}

}  // namespace
