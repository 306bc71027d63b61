/*
 * Checks a mirror camera that draws the scene as reflected by the sea into a texture, and the
 * global shader values that hand the result to the water. The component sits on the main camera's
 * object and works on signals: the start of a frame builds and places the mirror and publishes its
 * matrix, and the begin and end of the mirror's own drawing switch the reflection off and on. The
 * tests raise these signals by hand instead of running a renderer. World and shader globals are
 * shared by the whole process, so the fixture clears both before and after a test.
 */
#include "presentation/camera/sea_reflection.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_layers.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

void ExpectNearVec(Vec3 a, Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The result is not yet divided by w, since the clipping test needs w itself; code that compares
// positions must divide first.
Vec4 Clip(const Mat4& viewProjection, Vec3 world) {
    return viewProjection * Vec4(world, 1);
}

// A camera 20 above a sea at height 0, 20 back from the origin, looking down at it.
class SeaReflectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Clear();
        Shader::ClearGlobals();
        Camera::SetScreenSize(1920, 1080);
        Shader::SetGlobalFloat("_SeaLevel", 0);
        Shader::SetGlobalColor("_SeaFadeColor", Color(0.2f, 0.4f, 0.5f, 1));
        SceneObject& eye = World::CreateObject("Main Camera");
        eye.SetPosition(Vec3(0, 20, -20));
        eye.SetEuler(Vec3(45, 0, 0));
        main = &eye.AddComponent<Camera>();
        // The main camera sees all layers, so a layer that the mirror lacks was taken out by the
        // component.
        main->cullingMask = ~0;
        reflection = &eye.AddComponent<SeaReflection>();
        World::RunStarts();
    }
    void TearDown() override {
        World::Clear();
        Shader::ClearGlobals();
    }

    // What the renderer does at the start of a frame; twice, since the mirror joins the list once enabled.
    void BeginFrame() {
        Camera::BeginFrameRendering.Emit(Camera::AllInOrder());
        Camera::BeginFrameRendering.Emit(Camera::AllInOrder());
    }

    Camera* main = nullptr;
    SeaReflection* reflection = nullptr;
};

// The shares are rounded, with 64 as the smallest side: 150 x 0.35 is 52.5 and becomes 64.
TEST(SeaReflectionSize, TheTextureIsAShareOfTheCameraButNeverTiny) {
    EXPECT_EQ(SeaReflection::TextureSide(1080, 0.35f), 378);
    EXPECT_EQ(SeaReflection::TextureSide(1920, 0.35f), 672);
    EXPECT_EQ(SeaReflection::TextureSide(150, 0.35f), 64);
    EXPECT_EQ(SeaReflection::TextureSide(1, 0.75f), 64);
    EXPECT_EQ(SeaReflection::TextureSide(1283, 0.5f), 642) << "641.5 rounds half to even";
}

TEST_F(SeaReflectionTest, TheMirrorStandsBelowTheSeaAndLooksUpByTheSameAngle) {
    // A level other than 0 tells a reflection about the sea from one about height 0. A height y
    // becomes 2 x 0.12 - y, so the camera at 20 has its mirror at -19.76.
    Shader::SetGlobalFloat("_SeaLevel", 0.12f);
    BeginFrame();
    Camera* mirror = reflection->ReflectionCamera();
    ASSERT_NE(mirror, nullptr);
    EXPECT_TRUE(mirror->Enabled());
    ExpectNearVec(mirror->Owner().Position(), Vec3(0, 2 * 0.12f - 20, -20), 1e-4f);
    const Vec3 forward = main->Owner().Forward();
    ExpectNearVec(mirror->Owner().Forward(), Vec3(forward.x, -forward.y, forward.z), 1e-4f);
    EXPECT_LT(mirror->depth, main->depth) << "it draws first";
    EXPECT_FALSE(mirror->renderShadows);
    // A reflection swaps the winding of triangles, so without this the mirror would draw their
    // back faces.
    EXPECT_TRUE(mirror->invertCulling);
    // The water is left out of its own reflection; the UI is left out as well, while ordinary
    // objects stay in.
    EXPECT_EQ(mirror->cullingMask & RenderLayers::Mask(RenderLayers::Water), 0);
    EXPECT_EQ(mirror->cullingMask & RenderLayers::Mask(RenderLayers::UI), 0);
    EXPECT_NE(mirror->cullingMask & RenderLayers::Mask(RenderLayers::Default), 0);
    EXPECT_EQ(mirror->backgroundColor, Color(0.2f, 0.4f, 0.5f, 1));
    ASSERT_TRUE(reflection->Target());
    // Half of the 1920 x 1080 screen, the resolution scale when a test does not set one.
    EXPECT_EQ(reflection->Target()->Width(), 960);
    EXPECT_EQ(reflection->Target()->Height(), 540);
    EXPECT_EQ(mirror->targetTexture, reflection->Target());
}

TEST_F(SeaReflectionTest, TheMirrorSeesEachPointWhereTheMainCameraSeesItsImage) {
    BeginFrame();
    const Camera* mirror = reflection->ReflectionCamera();
    ASSERT_NE(mirror, nullptr);
    const Mat4 published = Shader::GetGlobalMatrix("_ReflectionVP");
    const Mat4 mainViewProjection = main->ProjectionMatrix() * main->ViewMatrix();
    for (Vec3 p : {Vec3(0, 3, 2), Vec3(-4, 1, 6), Vec3(5, 0.5f, -3)}) {
        const Vec4 a = Clip(published, p);
        // With the sea at height 0, the image of a point is the same point with its height
        // negated. Seeing the point through the mirror must match seeing that image through the
        // main camera.
        const Vec4 b = Clip(mainViewProjection, Vec3(p.x, -p.y, p.z));
        // Two clip positions can differ by a common factor and still mean one place on the screen,
        // so they are compared after dividing by w.
        ExpectNearVec(Vec3(a) / a.w, Vec3(b) / b.w, 1e-4f);
    }
    EXPECT_EQ(published, main->ProjectionMatrix() * *mirror->customView);
    EXPECT_EQ(mirror->CullingMatrix(), published) << "culling uses the plain projection, not the clipped one";
}

TEST_F(SeaReflectionTest, TheMirrorClipsWhatLiesUnderTheSea) {
    BeginFrame();
    const Camera* mirror = reflection->ReflectionCamera();
    ASSERT_NE(mirror, nullptr);
    // This projection has its near plane laid along the sea, unlike the plain one behind the
    // published matrix.
    const Mat4 oblique = mirror->ProjectionMatrix() * mirror->ViewMatrix();
    // Clip space keeps a point when z >= -w; the near plane now lies at the sea plus the offset.
    auto kept = [&](Vec3 p) {
        const Vec4 c = Clip(oblique, p);
        return c.z + c.w > 0;
    };
    EXPECT_TRUE(kept(Vec3(0, 0.5f, 0)));
    // A height of 0.03 is kept and 0.01 is cut, so the clip offset above the sea lies between the
    // two.
    EXPECT_TRUE(kept(Vec3(3, 0.03f, 4)));
    EXPECT_FALSE(kept(Vec3(0, -0.5f, 0)));
    EXPECT_FALSE(kept(Vec3(3, 0.01f, 4)));
    // Things far away stay inside the far plane.
    const Vec4 far = Clip(oblique, Vec3(0, 5, 60));
    // Tilting the near plane also moves the far plane, which could cut off distant objects; this
    // point, 60 units out, must survive.
    EXPECT_LE(far.z, far.w);
}

TEST_F(SeaReflectionTest, TheSeaInsideTheMirrorShowsNoReflectionOfItsOwn) {
    BeginFrame();
    Camera* mirror = reflection->ReflectionCamera();
    ASSERT_NE(mirror, nullptr);
    Camera::BeginCameraRendering.Emit(*mirror);
    // The fallback of -1 makes an unset value fail, so a 0 here was really written.
    EXPECT_EQ(Shader::GetGlobalFloat("_ReflectionStrength", -1), 0);
    // A texture must not be read while it is being drawn into, so the mirror's target may not be
    // bound during its own pass.
    EXPECT_NE(Shader::GetGlobalTexture("_ReflectionTex"), reflection->Target());
    Camera::EndCameraRendering.Emit(*mirror);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_ReflectionStrength"), 0.4f);
    EXPECT_EQ(Shader::GetGlobalTexture("_ReflectionTex"), reflection->Target());
    // Other cameras leave the globals alone.
    Camera::BeginCameraRendering.Emit(*main);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_ReflectionStrength"), 0.4f);
}

TEST_F(SeaReflectionTest, NoStrengthMeansNoMirror) {
    // Set before the first frame signal, so the mirror is built but not enabled, and no texture is
    // made for it.
    reflection->strength = 0;
    BeginFrame();
    Camera* mirror = reflection->ReflectionCamera();
    ASSERT_NE(mirror, nullptr);
    EXPECT_FALSE(mirror->Enabled());
    EXPECT_EQ(Shader::GetGlobalFloat("_ReflectionStrength", -1), 0);
    EXPECT_FALSE(reflection->Target()) << "nothing drawn, nothing made";
}

TEST_F(SeaReflectionTest, AResizedScreenOrResolutionMakesANewTexture) {
    BeginFrame();
    const auto first = reflection->Target();
    Camera::SetScreenSize(1080, 1920);
    reflection->resolutionScale = 0.35f;
    BeginFrame();
    ASSERT_TRUE(reflection->Target());
    EXPECT_NE(reflection->Target(), first);
    // Both changes show in the size: 1080 x 0.35 is 378 and 1920 x 0.35 is 672.
    EXPECT_EQ(reflection->Target()->Width(), 378);
    EXPECT_EQ(reflection->Target()->Height(), 672);
}

TEST_F(SeaReflectionTest, SwitchingItOffLeavesNoStaleReflection) {
    BeginFrame();
    // The end of the mirror's pass publishes the strength. Without it the value could already be
    // 0, and switching off would prove nothing.
    Camera::EndCameraRendering.Emit(*reflection->ReflectionCamera());
    ASSERT_GT(Shader::GetGlobalFloat("_ReflectionStrength"), 0);
    reflection->SetEnabled(false);
    EXPECT_EQ(Shader::GetGlobalFloat("_ReflectionStrength", -1), 0);
    EXPECT_EQ(reflection->ReflectionCamera(), nullptr);
    EXPECT_FALSE(reflection->Target());
    // The mirror's object leaves the world at the end of the frame, so it is looked up after this
    // call.
    World::EndFrame();
    EXPECT_EQ(World::Find("SeaReflectionCamera"), nullptr);
    BeginFrame();
    EXPECT_EQ(Shader::GetGlobalFloat("_ReflectionStrength", -1), 0) << "and no longer listens to the frames";

    reflection->SetEnabled(true);
    // The component takes up its work again through its start, which must run before the next
    // frame signal.
    World::RunStarts();
    BeginFrame();
    EXPECT_NE(reflection->ReflectionCamera(), nullptr) << "switched on again, it builds a new mirror";
}

}  // namespace

TEST_F(SeaReflectionTest, TheMirrorIsNeverTakenForTheMainCamera) {
    // Game code asks for the main camera between frames, before the first one too.
    EXPECT_EQ(Camera::Main(), main);
    Camera::BeginFrameRendering.Emit(Camera::AllInOrder());
    EXPECT_EQ(Camera::Main(), main);
    BeginFrame();
    EXPECT_EQ(Camera::Main(), main);
    // With no strength the mirror exists but is disabled, another state in which the lookup must
    // still give the main camera.
    reflection->strength = 0;
    BeginFrame();
    EXPECT_EQ(Camera::Main(), main);
}
