/*
 * Checks how a camera turns world points into screen pixels and pixels back into rays, and which
 * camera counts as the main one. Every test starts from a cleared world holding one camera on an
 * 800 by 600 screen, raised and turned about two axes so that a swapped axis or sign shows in the
 * numbers. The round trips go through WorldToScreenPoint first and feed its result to
 * ScreenPointToRay.
 */
#include "engine/render/camera.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/texture.h"

#include <gtest/gtest.h>

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Clear();
        Camera::SetScreenSize(800, 600);
        SceneObject& o = World::CreateObject("Camera");
        o.SetPosition(Vec3(1, 20, -3));
        o.SetEuler(Vec3(50, 30, 0));
        camera = &o.AddComponent<Camera>();
    }
    void TearDown() override { World::Clear(); }

    Camera* camera = nullptr;
};

void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, TheMiddleOfTheScreenLooksAlongTheCamerasForwardAxis) {
    for (bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        Ray ray = camera->ScreenPointToRay(Vec3(400, 300, 0));
        ExpectNear(ray.direction, camera->Owner().Forward(), 1e-4f);
    }
}

TEST_F(CameraTest, ScreenPixelsStartAtTheBottomLeft) {
    // One unit to the side at ten units of depth: far enough off the middle to move the pixel,
    // while z must still read 10.
    Vec3 right = camera->Owner().Position() + camera->Owner().Forward() * 10.0f + camera->Owner().Right();
    Vec3 up = camera->Owner().Position() + camera->Owner().Forward() * 10.0f + camera->Owner().Up();
    EXPECT_GT(camera->WorldToScreenPoint(right).x, 400);
    EXPECT_GT(camera->WorldToScreenPoint(up).y, 300);
    EXPECT_NEAR(camera->WorldToScreenPoint(up).z, 10, 1e-3f);
    Vec3 behind = camera->Owner().Position() - camera->Owner().Forward() * 5.0f;
    EXPECT_LT(camera->WorldToScreenPoint(behind).z, 0);
}

TEST_F(CameraTest, ProjectionAndRaysAreInversesInsideAViewportAndATarget) {
    struct Case {
        bool orthographic;
        Vec4 viewport;
        bool target;
    };
    for (Case c : {Case{false, Vec4(0, 0, 1, 1), false}, Case{true, Vec4(0, 0, 1, 1), false},
                   Case{false, Vec4(0.5f, 0.25f, 0.5f, 0.5f), false}, Case{false, Vec4(0, 0, 1, 1), true}}) {
        camera->orthographic = c.orthographic;
        camera->viewport = c.viewport;
        // The target is 2:1 and the screen 4:3, so using one size for projecting and the other for
        // the ray would miss the point.
        camera->targetTexture = c.target ? Texture::RenderTarget(256, 128) : nullptr;
        Vec3 world(4, 0.5f, 12);
        Vec3 screen = camera->WorldToScreenPoint(world);
        Ray ray = camera->ScreenPointToRay(screen);
        // With a unit direction this dot product is the distance along the ray to the spot nearest
        // the point, so the comparison measures how far the ray passes from it.
        float t = glm::dot(world - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(t), world, 2e-3f);
    }
}

TEST_F(CameraTest, ARayThroughTheGroundHitsWhereThePointWasDrawn) {
    Vec3 ground(-2, 0, 15);
    Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(ground));
    // A ray that does not descend would make the division below meaningless, so the test stops
    // here.
    ASSERT_LT(ray.direction.y, 0);
    float t = -ray.origin.y / ray.direction.y;
    ExpectNear(ray.GetPoint(t), ground, 1e-2f);
}

TEST_F(CameraTest, MainIsTheLowestScreenCameraAndTargetsAreSkipped) {
    SceneObject& other = World::CreateObject("Preview");
    Camera& preview = other.AddComponent<Camera>();
    // The preview has the lowest depth, yet its target keeps it from being main; AllInOrder still
    // lists it first. Disabling the camera at -1 takes it out of both answers.
    preview.depth = -5;
    preview.targetTexture = Texture::RenderTarget(64, 64);
    SceneObject& back = World::CreateObject("Back");
    Camera& first = back.AddComponent<Camera>();
    first.depth = -1;
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), camera);
    EXPECT_EQ(Camera::AllInOrder(), (std::vector<Camera*>{&preview, camera}));
}

TEST_F(CameraTest, CustomMatricesReplaceThePose) {
    Mat4 view(1);
    view[3] = Vec4(0, 0, 5, 1);  // the world origin 5 in front
    camera->customView = view;
    EXPECT_NEAR(camera->WorldToScreenPoint(Vec3(0)).z, 5, 1e-4f);
    ExpectNear(camera->WorldToScreenPoint(Vec3(0)), Vec3(400, 300, 5), 1e-3f);
}

}  // namespace
