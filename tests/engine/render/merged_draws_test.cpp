#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/frame_plan.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "gl_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Shape = Primitives::Shape;

/// A mesh of its own with a primitive's shape, so each renderer is a batch of its own, as island tiles are.
std::shared_ptr<Mesh> OwnCopy(Shape shape) {
    std::shared_ptr<Mesh> source = Primitives::Get(shape);
    auto mesh = std::make_shared<Mesh>("Copy");
    mesh->SetPositions(source->Positions());
    mesh->SetNormals(source->Normals());
    mesh->SetIndices(source->Indices());
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Material> Lit(Color base, float outline) {
    auto m = std::make_shared<Material>("Corvane/StylizedLit");
    m->SetColor("_BaseColor", base);
    m->SetFloat("_OutlineWidth", outline);
    return m;
}

MeshRenderer& AddRenderer(std::shared_ptr<Mesh> mesh, Vec3 position, std::shared_ptr<Material> material) {
    SceneObject& o = World::CreateObject("Piece");
    o.SetPosition(position);
    return o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

void AddSunAndCamera() {
    SceneObject& sun = World::CreateObject("Sun");
    sun.SetEuler(Vec3(50, 30, 0));
    sun.AddComponent<Light>(Light::Type::Directional);
    SceneObject& eye = World::CreateObject("Camera");
    eye.SetPosition(Vec3(0, 9, -9));
    eye.LookAt(Vec3(0));
    Camera& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 45;
    camera.backgroundColor = Color(0.8f, 0.9f, 1, 1);
}

class MergedDrawsPlan : public ::testing::Test {
protected:
    void SetUp() override {
        World::Clear();
        RenderSettings::Reset();
        Renderer::SetEnabled(false);
        AddSunAndCamera();
    }
    void TearDown() override {
        World::Clear();
        Renderer::SetEnabled(true);
        FramePlan::mergeSmallBatches = true;
    }
};

TEST_F(MergedDrawsPlan, SmallBatchesOfAMaterialBecomeOneDrawAndOneOutline) {
    RenderSettings::Current().shadowCascades = 1;
    auto stone = Lit(Color(0.7f, 0.7f, 0.8f, 1), 1);
    auto wood = Lit(Color(0.6f, 0.4f, 0.2f, 1), 0);
    wood->SetFloat("_Sway", 0.5f);  // Wood bends in the wind, so it cannot draw with the stone.
    for (int i = 0; i < 6; ++i) AddRenderer(OwnCopy(Shape::Cube), Vec3(static_cast<float>(i) - 3, 0, 0), stone);
    AddRenderer(OwnCopy(Shape::Sphere), Vec3(0, 0, 2), wood);
    // More instances than a merge takes: this mesh is already one draw, and stays it.
    std::shared_ptr<Mesh> shared = OwnCopy(Shape::Cylinder);
    for (int i = 0; i <= static_cast<int>(FramePlan::MergeMaxInstances); ++i)
        AddRenderer(shared, Vec3(static_cast<float>(i) - 2, 0, -2), stone);

    FramePlan plan;
    plan.Build(640, 360);
    ASSERT_EQ(plan.passes.size(), 1u);
    const CameraPass& pass = plan.passes.front();
    ASSERT_EQ(pass.opaqueRuns.size(), 1u);
    const MergedRun& run = pass.opaqueRuns.front();
    EXPECT_EQ(run.material, stone.get());
    EXPECT_EQ(run.batchCount, 6u);
    for (std::uint32_t i = run.firstBatch; i < run.firstBatch + run.batchCount; ++i) EXPECT_EQ(pass.opaque[i].run, 0);
    int alone = 0;
    for (const DrawBatch& b : pass.opaque) alone += b.run < 0 ? 1 : 0;
    EXPECT_EQ(alone, 2);  // the lone wooden sphere and the shared cylinder
    // Casters all draw with the depth shader, so the sphere joins the cubes there.
    ASSERT_EQ(pass.casterRuns.size(), 1u);
    EXPECT_EQ(pass.casterRuns.front().material, nullptr);
    EXPECT_EQ(pass.casterRuns.front().batchCount, 7u);
    // Camera: the cubes and their outline, the sphere, the cylinders and their outline; one cascade: the merged
    // casters and the cylinders.
    EXPECT_EQ(plan.draws, 2 + 1 + 2 + 2);

    FramePlan::mergeSmallBatches = false;
    FramePlan separate;
    separate.Build(640, 360);
    EXPECT_EQ(separate.draws, 6 * 2 + 1 + 2 + 8);
    EXPECT_EQ(separate.triangles, plan.triangles);
}

class MergedDrawsPixels : public GlFixture {
protected:
    void TearDown() override {
        FramePlan::mergeSmallBatches = true;
        FramePlan::shareAlikeMaterials = true;
        GlFixture::TearDown();
    }

    /// Channels that differ by more than rounding between the merged frame and the same frame drawn batch by
    /// batch, for the world as it stands.
    int DifferenceFromSeparateDraws() {
        FramePlan::mergeSmallBatches = false;
        Render();
        const std::vector<std::uint8_t> separate = pixels;
        FramePlan::mergeSmallBatches = true;
        Render();
        int differ = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) differ += std::abs(pixels[i] - separate[i]) > 2 ? 1 : 0;
        return differ;
    }
};

TEST_F(MergedDrawsPixels, MergedDrawsShowWhatSeparateDrawsShowAsRenderersChange) {
    AddSunAndCamera();
    auto material = Lit(Color(0.9f, 0.9f, 0.9f, 1), 8);
    material->SetColor("_OutlineColor", Color(0.1f, 0.1f, 0.1f, 1));
    AddRenderer(Primitives::Cube(), Vec3(0, -0.6f, 0), Lit(Color(0.5f, 0.7f, 0.4f, 1), 0))
        .Owner()
        .SetLocalScale(Vec3(20, 0.2f, 20));
    std::vector<MeshRenderer*> pieces;
    const Shape shapes[] = {Shape::Cube, Shape::Sphere, Shape::Cylinder, Shape::Capsule};
    for (int i = 0; i < 8; ++i) {
        // Far enough apart that no outline meets a neighbour, where draw order alone would decide ties.
        MeshRenderer& r = AddRenderer(
            OwnCopy(shapes[i % 4]),
            Vec3(static_cast<float>(i % 4) * 2.2f - 3.3f, 0, static_cast<float>(i / 4) * 2.5f - 1.2f), material);
        if (i % 3 == 0) r.SetColor("_BaseColor", Color(0.9f, 0.3f, 0.2f, 1));
        pieces.push_back(&r);
    }
    pieces[5]->SetFloat("_OutlineWidth", 0);

    EXPECT_EQ(DifferenceFromSeparateDraws(), 0) << "as built";
    Save("merged_draws");
    const int mergedDraws = Renderer::LastFrame().draws;

    // Only instance data changes: a tint and a move.
    pieces[1]->SetColor("_BaseColor", Color(0.2f, 0.3f, 0.9f, 1));
    pieces[2]->Owner().SetPosition(pieces[2]->Owner().Position() + Vec3(0, 0.6f, 0));
    EXPECT_EQ(DifferenceFromSeparateDraws(), 0) << "after a tint and a move";

    // A mesh edited in place is the same mesh at a new version.
    std::vector<Vec3> stretched = pieces[4]->mesh->Positions();
    for (Vec3& p : stretched) p.y *= 2;
    pieces[4]->mesh->SetPositions(stretched);
    pieces[4]->mesh->RecalculateBounds();
    EXPECT_EQ(DifferenceFromSeparateDraws(), 0) << "after a mesh was edited";

    // One mesh is replaced and one renderer goes.
    pieces[3]->mesh = OwnCopy(Shape::Sphere);
    pieces[6]->SetEnabled(false);
    EXPECT_EQ(DifferenceFromSeparateDraws(), 0) << "after the meshes changed";
    EXPECT_EQ(Renderer::LastFrame().draws, mergedDraws);
}

// A model built of primitives with a material per colour, as the harbor's are, drawn as one batch per mesh
// looks exactly as when each colour draws on its own.
TEST_F(MergedDrawsPixels, MaterialsThatDifferOnlyInColourDrawAsTheyWouldApart) {
    AddSunAndCamera();
    AddRenderer(Primitives::Cube(), Vec3(0, -0.6f, 0), Lit(Color(0.5f, 0.7f, 0.4f, 1), 0))
        .Owner()
        .SetLocalScale(Vec3(20, 0.2f, 20));
    const Shape shapes[] = {Shape::Cube, Shape::Sphere, Shape::Cylinder};
    for (int i = 0; i < 9; ++i) {
        const float f = static_cast<float>(i);
        auto own = Lit(Color(0.2f + 0.08f * f, 0.9f - 0.07f * f, 0.5f, 1), i % 2 == 0 ? 3.0f : 0.0f);
        if (i == 4) own->SetColor("_OutlineColor", Color(0.6f, 0.1f, 0.1f, 1));
        AddRenderer(Primitives::Get(shapes[i % 3]),
                    Vec3(static_cast<float>(i % 3) * 2.4f - 2.4f, 0, static_cast<float>(i / 3) * 2.4f - 2.4f), own);
    }
    FramePlan::shareAlikeMaterials = false;
    Render();
    const std::vector<std::uint8_t> apart = pixels;
    const int drawsApart = Renderer::LastFrame().draws;
    FramePlan::shareAlikeMaterials = true;
    Render();
    int differ = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) differ += std::abs(pixels[i] - apart[i]) > 2 ? 1 : 0;
    EXPECT_EQ(differ, 0);
    EXPECT_LT(Renderer::LastFrame().draws, drawsApart);
    Save("alike_materials");
}

}  // namespace
