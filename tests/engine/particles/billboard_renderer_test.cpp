/*
 * Checks that BillboardRenderer builds one quad that faces the camera from several directions, at
 * the size set on it times the object's scale.
 */
#include "engine/render/billboard_renderer.h"

#include "engine/core/world.h"
#include "fx_test_support.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

TEST(BillboardRendererTest, QuadFacesTheCameraAtTheObjectsScaledSize) {
    World::Clear();
    SceneObject& glow = World::CreateObject("Glow");
    glow.SetPosition(Vec3(1, 2, 3));
    glow.SetLocalScale(Vec3(2, 2, 2));
    BillboardRenderer& sprite = glow.AddComponent<BillboardRenderer>();
    sprite.material = fx_test::FakeMaterial();
    sprite.size = Vec2(0.5f, 0.25f);
    sprite.rotation = 30;
    sprite.color = Color(1, 0.9f, 0.6f, 0.5f);

    for (Quat turn : {Quat(1, 0, 0, 0), Math::Euler(35, 120, 0), Math::Euler(-20, 250, 10)}) {
        // The camera stands 8 units back along its own forward, so the depth is 8 for every turn.
        CameraView camera = fx_test::Camera(Vec3(1, 2, 3) - Math::Forward(turn) * 8.0f, turn);
        DynamicBatch batch;
        sprite.BuildGeometry(camera, batch);
        ASSERT_EQ(batch.vertices.size(), 4u);
        for (const DynamicVertex& v : batch.vertices) {
            // Zero means the corner lies in the plane through the object's centre, square to the
            // view.
            EXPECT_NEAR(glm::dot(v.position - Vec3(1, 2, 3), camera.forward), 0, 1e-5f);
            EXPECT_EQ(v.color, sprite.color);
        }
        // Corners 0 and 3 span the width, 0.5 x 2 = 1; 0 and 1 the height, 0.25 x 2 = 0.5. The 30
        // degree rotation changes neither.
        EXPECT_NEAR(glm::length(batch.vertices[3].position - batch.vertices[0].position), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::length(batch.vertices[1].position - batch.vertices[0].position), 0.5f, 1e-5f);
        EXPECT_NEAR(batch.draws[0].depth, 8, 1e-4f);
        EXPECT_TRUE(fx_test::AllFrontFacing(batch, camera.position));
    }
    World::Clear();
}

}  // namespace
