/*
 * Builds frame plans from small worlds and checks what they hold: batches, instance values, sort
 * order, shadow cascades, chosen lights and counts. The renderer is switched off, so the results
 * are read from the plan's lists and no pixels are compared. A test fills the world through Add,
 * or by registering geometry producers, then calls Plan, which builds for the fixture's camera and
 * hands back its pass. Batches hold ranges into the pass's shared instance list, so most checks go
 * from a batch to its firstInstance and on to the values there.
 */
#include "engine/render/frame_plan.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/dynamic_geometry.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Shape = Primitives::Shape;

class FramePlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Clear();
        RenderSettings::Reset();
        Renderer::SetEnabled(false);
        SceneObject& eye = World::CreateObject("Camera");
        eye.SetPosition(Vec3(0, 0, -10));
        camera = &eye.AddComponent<Camera>();
        wood->SetFloat("_Sway", 0.5f);  // Wood bends in the wind, so it cannot draw with the stone.
    }
    // The flags are static and outlive the test. Putting them back here, not at the end of a test
    // body, also covers a test that a failed ASSERT leaves early.
    void TearDown() override {
        World::Clear();
        Renderer::SetEnabled(true);
        FramePlan::mergeSmallBatches = true;
        FramePlan::shareAlikeMaterials = true;
    }

    // The primitive comes with a renderer and material of its own; the material is replaced here,
    // so tests decide sharing by passing the same pointer or a different one.
    MeshRenderer& Add(Shape shape, Vec3 position, std::shared_ptr<Material> material) {
        SceneObject& o = Primitives::CreateObject(shape, "Thing");
        o.SetPosition(position);
        auto* r = o.GetComponent<MeshRenderer>();
        r->SetSharedMaterial(std::move(material));
        return *r;
    }

    // The reference points into the fixture's plan, and another call builds that same plan again,
    // so read all that is needed from one pass before calling twice. The count is checked with
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    const CameraPass& Plan() {
        plan.Build(640, 360);
        EXPECT_EQ(plan.passes.size(), 1u);
        return plan.passes.front();
    }

    Camera* camera = nullptr;
    FramePlan plan;
    std::shared_ptr<Material> stone = std::make_shared<Material>("Corvane/StylizedLit", "Stone");
    std::shared_ptr<Material> wood = std::make_shared<Material>("Corvane/StylizedLit", "Wood");
};

TEST_F(FramePlanTest, RenderersSharingMeshAndMaterialBecomeOneBatchWithTheirOwnColours) {
    for (int i = 0; i < 10; ++i) Add(Shape::Cube, Vec3(static_cast<float>(i) - 5, 0, 0), stone);
    Add(Shape::Cube, Vec3(0, 2, 0), wood);
    Add(Shape::Sphere, Vec3(0, -2, 0), stone).SetColor("_BaseColor", Color(1, 0, 0, 1));
    const CameraPass& pass = Plan();
    ASSERT_EQ(pass.opaque.size(), 3u);
    // The batches come in the order their first renderer was added: the stone cubes, the wooden
    // cube split off by its material, then the sphere split off by its mesh.
    EXPECT_EQ(pass.opaque[0].instanceCount, 10u);
    EXPECT_EQ(pass.opaque[1].instanceCount, 1u);
    EXPECT_EQ(pass.opaque[2].instanceCount, 1u);
    const InstanceData& tinted = pass.instances[pass.opaque[2].firstInstance];
    EXPECT_EQ(tinted.base, Color(1, 0, 0, 1));
    // With only the top colour overridden, the sides follow it.
    EXPECT_EQ(tinted.side, Color(1, 0, 0, 1));
}

// Code-built models give every colour its own material; those that differ only in what each instance carries
// draw as one batch, and anything else the shader reads keeps them apart.
TEST_F(FramePlanTest, MaterialsThatDifferOnlyInInstanceValuesShareABatch) {
    auto tinted = [](Color base, float outline) {
        auto m = std::make_shared<Material>("Corvane/StylizedLit", "Tinted");
        m->SetColor("_BaseColor", base);
        m->SetFloat("_OutlineWidth", outline);
        return m;
    };
    // Red, blue and hidden differ only in colours and outline width, which travel with the
    // instance. The next three each change one thing that does not: a float the shader reads, a
    // face setting and a keyword.
    auto red = tinted(Color(1, 0, 0, 1), 2.6f);
    auto blue = tinted(Color(0, 0, 1, 1), 0);
    blue->SetColor("_EmissionColor", Color(0.2f));
    auto swaying = tinted(Color(1, 0, 0, 1), 2.6f);
    swaying->SetFloat("_Sway", 1);
    auto twoFaced = tinted(Color(1, 0, 0, 1), 2.6f);
    twoFaced->doubleSided = true;
    auto revealed = tinted(Color(1, 0, 0, 1), 2.6f);
    revealed->EnableKeyword("_BUILD_REVEAL");
    auto hidden = tinted(Color(0, 1, 0, 1), 1);
    hidden->EnableKeyword("_BUILD_REVEAL");
    hidden->DisableKeyword("_BUILD_REVEAL");  // Switched off again: it draws like the others.
    Add(Shape::Cube, Vec3(-3, 0, 0), red);
    Add(Shape::Cube, Vec3(-2, 0, 0), blue);
    Add(Shape::Cube, Vec3(-1, 0, 0), hidden);
    Add(Shape::Cube, Vec3(0, 0, 0), swaying);
    Add(Shape::Cube, Vec3(1, 0, 0), twoFaced);
    Add(Shape::Cube, Vec3(2, 0, 0), revealed);

    FramePlan::mergeSmallBatches = false;
    const CameraPass& pass = Plan();
    ASSERT_EQ(pass.opaque.size(), 4u);
    const DrawBatch& shared = pass.opaque[0];
    // A shared batch draws with the material of the first renderer that opened it, so the other
    // materials' values must come from the instances.
    EXPECT_EQ(shared.material, red.get());
    ASSERT_EQ(shared.instanceCount, 3u);
    const InstanceData& first = pass.instances[shared.firstInstance];
    const InstanceData& second = pass.instances[shared.firstInstance + 1];
    const InstanceData& third = pass.instances[shared.firstInstance + 2];
    EXPECT_EQ(first.base, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(first.outline.w, 2.6f);
    EXPECT_EQ(second.base, Color(0, 0, 1, 1));
    EXPECT_EQ(second.emission, Color(0.2f));
    EXPECT_FLOAT_EQ(second.outline.w, 0);
    EXPECT_EQ(third.base, Color(0, 1, 0, 1));
    // The largest outline among the batch's instances: 2.6 out of 2.6, 0 and 1.
    EXPECT_FLOAT_EQ(shared.maxOutline, 2.6f);
    EXPECT_EQ(pass.opaque[1].material, swaying.get());
    EXPECT_EQ(pass.opaque[2].material, twoFaced.get());
    EXPECT_EQ(pass.opaque[3].material, revealed.get());

    FramePlan::shareAlikeMaterials = false;
    // With sharing off, a material counts by identity, so six materials on one mesh give six
    // batches.
    EXPECT_EQ(Plan().opaque.size(), 6u);
}

TEST_F(FramePlanTest, OverridesFallBackToTheMaterialAndSlotsOverTheWholeRenderer) {
    stone->SetColor("_BaseColor", Color(0.5f));
    stone->SetColor("_SideColor", Color(0.25f));
    stone->SetColor("_EmissionColor", Color(0.1f));
    stone->SetFloat("_OutlineWidth", 2);
    MeshRenderer& plain = Add(Shape::Cube, Vec3(-2, 0, 0), stone);
    MeshRenderer& lit = Add(Shape::Cube, Vec3(2, 0, 0), stone);
    lit.SetColor("_EmissionColor", Color(3, 1, 0, 1));
    // The last argument is a material slot. The value for slot 0 beats the one set for the whole
    // renderer just above, while the outline width has no slot value and so uses the renderer's
    // 3.2.
    lit.SetColor("_EmissionColor", Color(0, 0, 4, 1), 0);
    lit.SetFloat("_OutlineWidth", 3.2f);
    (void)plain;
    const CameraPass& pass = Plan();
    ASSERT_EQ(pass.opaque.size(), 1u);
    // Both cubes share one batch, and the instances keep the order in which they were added: plain
    // first, then lit.
    const InstanceData& a = pass.instances[0];
    const InstanceData& b = pass.instances[1];
    EXPECT_EQ(a.base, Color(0.5f));
    EXPECT_EQ(a.side, Color(0.25f));
    EXPECT_EQ(a.emission, Color(0.1f));
    EXPECT_FLOAT_EQ(a.outline.w, 2);
    EXPECT_EQ(b.emission, Color(0, 0, 4, 1));
    EXPECT_FLOAT_EQ(b.outline.w, 3.2f);
    // The batch maximum has to take in overrides too: the material says 2, but one instance asks
    // for 3.2.
    EXPECT_FLOAT_EQ(pass.opaque[0].maxOutline, 3.2f);
}

TEST_F(FramePlanTest, OnlyWhatTheCameraCanSeeIsGathered) {
    MeshRenderer& seen = Add(Shape::Cube, Vec3(0), stone);
    Add(Shape::Cube, Vec3(0, 0, -30), stone);   // behind the camera
    Add(Shape::Cube, Vec3(500, 0, 0), stone);   // far to the side
    Add(Shape::Cube, Vec3(0, 0, 2000), stone);  // beyond the far plane
    Add(Shape::Cube, Vec3(1, 0, 0), stone).Owner().SetLayer(7);
    Add(Shape::Cube, Vec3(-1, 0, 0), stone).SetEnabled(false);
    Add(Shape::Cube, Vec3(0, 1, 0), stone).Owner().SetActive(false);
    // Each bit stands for a layer. Clearing bit 7 hides the cube on layer 7, which would otherwise
    // be in view.
    camera->cullingMask = ~(1 << 7);
    const CameraPass& pass = Plan();
    ASSERT_EQ(pass.opaque.size(), 1u);
    EXPECT_EQ(pass.opaque[0].instanceCount, 1u);
    // A count of one does not tell which cube was kept, so its matrix is compared with that of the
    // expected one.
    EXPECT_EQ(pass.instances[0].model, seen.Owner().LocalToWorld());
}

TEST_F(FramePlanTest, ForcedLevelOfDetailDrawsTheCoarserMesh) {
    MeshRenderer& r = Add(Shape::Sphere, Vec3(0), stone);
    r.forcedLod = 3;
    const CameraPass& pass = Plan();
    ASSERT_EQ(pass.opaque.size(), 1u);
    // The batch points at the level's own mesh, not at the sphere the renderer holds, so its index
    // count is the smaller one. The renderer's mesh is left as it was.
    EXPECT_EQ(pass.opaque[0].mesh, &r.mesh->Lod(3));
    EXPECT_LT(pass.opaque[0].indexCount, r.mesh->Indices().size());
}

TEST_F(FramePlanTest, TransparentRenderersDrawBackToFrontAfterTheOpaqueWorld) {
    auto glass = std::make_shared<Material>("Corvane/Unlit", "Glass");
    glass->blend = BlendMode::Alpha;
    glass->renderQueue = Material::TransparentQueue;
    // Added at z 1, 9 and 5 on purpose, so that neither the order of adding nor its reverse is the
    // depth order. Seen from z -10 the depths are 11, 19 and 15, and the instances must come out
    // as 9, 5, 1.
    Add(Shape::Quad, Vec3(0, 0, 1), glass);
    Add(Shape::Quad, Vec3(0, 0, 9), glass);
    Add(Shape::Cube, Vec3(0, 0, 5), stone);
    Add(Shape::Quad, Vec3(0, 0, 5), glass);
    const CameraPass& pass = Plan();
    EXPECT_EQ(pass.opaque.size(), 1u);
    ASSERT_EQ(pass.transparent.size(), 1u);  // one run: the same quad and material, already in depth order
    const DrawBatch& run = pass.transparent[0].batch;
    ASSERT_EQ(run.instanceCount, 3u);
    // Column 3 of the model matrix holds the translation, so its z is the quad's position.
    float z0 = pass.instances[run.firstInstance].model[3].z;
    float z1 = pass.instances[run.firstInstance + 1].model[3].z;
    float z2 = pass.instances[run.firstInstance + 2].model[3].z;
    EXPECT_GT(z0, z1);
    EXPECT_GT(z1, z2);
}

/// Hands out triangles at given depths with given materials.
class Emitter : public DynamicProducer {
public:
    struct Run {
        std::shared_ptr<Material> material;
        float depth;
        int layer = 0;
        bool broken = false;  // points one past the vertices
    };
    // Registering in the constructor is what makes the plan call BuildGeometry, so an emitter has
    // to exist before Plan runs and stay in scope until then.
    explicit Emitter(std::vector<Run> value) : runs(std::move(value)) { Register(*this); }
    void BuildGeometry(const CameraView&, DynamicBatch& batch) const override {
        for (const Run& run : runs) {
            // The batch may already hold vertices from earlier runs, so indices are written
            // relative to the whole list. A second run in an empty batch starts at 3 and writes 3,
            // 4, 5.
            auto first = static_cast<std::uint32_t>(batch.vertices.size());
            for (int i = 0; i < 3; ++i)
                batch.vertices.push_back(DynamicVertex{Vec3(static_cast<float>(i), 0, run.depth), Vec2(0), Color(1)});
            DynamicDraw draw;
            draw.material = run.material;
            draw.layer = run.layer;
            draw.depth = run.depth;
            draw.firstVertex = first;
            draw.firstIndex = static_cast<std::uint32_t>(batch.indices.size());
            draw.indexCount = 3;
            // The run owns first to first + 2, so first + 3 lies beyond the list at the moment it
            // is written. Later vertices would fill that place, which is why the broken run comes
            // last in its emitter.
            batch.indices.insert(batch.indices.end(), {first, first + 1, first + (run.broken ? 3 : 2)});
            batch.draws.push_back(draw);
        }
    }
    std::vector<Run> runs;
};

TEST_F(FramePlanTest, DynamicRunsSortBackToFrontAndMergeWhileTheMaterialStaysTheSame) {
    auto glow = std::make_shared<Material>("Corvane/Additive", "Glow");
    auto smoke = std::make_shared<Material>("Corvane/Unlit", "Smoke");
    smoke->blend = BlendMode::Alpha;
    Emitter a({{glow, 3}, {smoke, 8}, {glow, 9}});
    Emitter b({{glow, 10}, {smoke, 1}, {smoke, 2}, {glow, 5, 9}, {glow, 4, 0, true}});
    // Layer 9 is masked for the sake of the glow at depth 5. Were it drawn, it would join the glow
    // at 3 and the third run would have 6 indices instead of 3.
    camera->cullingMask = ~(1 << 9);
    const CameraPass& pass = Plan();
    // In depth order: glow 10, glow 9 | smoke 8 | glow 3 | smoke 2, smoke 1; the run on layer 9 is not seen
    // and the broken one is left out.
    ASSERT_EQ(pass.transparent.size(), 4u);
    EXPECT_EQ(pass.transparent[0].dynamicMaterial, glow);
    // Two triangles, one from each emitter: runs merge across producers once sorting has made them
    // neighbours. The glow at 3 stays apart because smoke at 8 lies between, and joining them
    // would break the depth order.
    EXPECT_EQ(pass.transparent[0].indexCount, 6u);
    EXPECT_EQ(pass.transparent[1].dynamicMaterial, smoke);
    EXPECT_EQ(pass.transparent[2].dynamicMaterial, glow);
    EXPECT_EQ(pass.transparent[2].indexCount, 3u);
    EXPECT_EQ(pass.transparent[3].indexCount, 6u);
    // Indices point at each run's own vertices, and the first merged run starts with the deepest triangle.
    EXPECT_FLOAT_EQ(pass.dynamic.vertices[pass.dynamicSorted[0]].position.z, 10);
    // Sorting rewrites the index list and leaves the vertices where they were emitted. Entry 3 is
    // the first corner of the second triangle, the glow at 9.
    EXPECT_FLOAT_EQ(pass.dynamic.vertices[pass.dynamicSorted[3]].position.z, 9);
}

TEST_F(FramePlanTest, ShadowCastersAreGatheredOncePerCascade) {
    SceneObject& sun = World::CreateObject("Sun");
    sun.SetEuler(Vec3(50, 20, 0));
    sun.AddComponent<Light>(Light::Type::Directional);
    RenderSettings::Current().shadowCascades = 2;
    Add(Shape::Cube, Vec3(0), stone);
    // This cube is still drawn by the camera, but must not be counted among the casters, hence one
    // caster instance below.
    Add(Shape::Cube, Vec3(1, 0, 0), stone).castShadows = false;
    const CameraPass& pass = Plan();
    EXPECT_TRUE(pass.shadows);
    ASSERT_EQ(pass.cascades.size(), 2u);
    EXPECT_LT(pass.cascades[0].splitFar, pass.cascades[1].splitFar);
    ASSERT_EQ(pass.casters.size(), 1u);
    EXPECT_EQ(pass.casters[0].instanceCount, 1u);
    EXPECT_EQ(plan.draws, 3);  // two cascades and the camera, one batch each

    // The sun is still there, so this shows that the camera's own switch is enough to drop the
    // shadows.
    camera->renderShadows = false;
    EXPECT_FALSE(Plan().shadows);
}

TEST_F(FramePlanTest, TheNearestStrongPointLightsWinAndOneSpot) {
    for (int i = 0; i < 12; ++i) {
        SceneObject& o = World::CreateObject("Lamp");
        // Lamps stand at x 0, 2 and so on up to 22, and the camera is at x 0, so distance grows
        // with the index. Eight of the twelve are kept, and the 16.5 limit below rules out the
        // lamps at 18, 20 and 22.
        o.SetPosition(Vec3(static_cast<float>(i) * 2, 0, 0));
        o.AddComponent<Light>(Light::Type::Point).range = 3;
    }
    SceneObject& weak = World::CreateObject("Beam");
    weak.AddComponent<Light>(Light::Type::Spot).intensity = 0.5f;
    SceneObject& strong = World::CreateObject("Beam");
    strong.SetPosition(Vec3(1, 2, 3));
    // The stronger spot is added second, so it must win by intensity, 2 against 0.5, and not by
    // being found first.
    strong.AddComponent<Light>(Light::Type::Spot).intensity = 2;
    const CameraPass& pass = Plan();
    ASSERT_EQ(pass.points.size(), 8u);
    EXPECT_FLOAT_EQ(pass.points[0].position.x, 0);
    for (const PointLightData& p : pass.points) EXPECT_LT(p.position.x, 16.5f);
    EXPECT_TRUE(pass.spot.enabled);
    EXPECT_EQ(pass.spot.position, Vec3(1, 2, 3));
}

TEST_F(FramePlanTest, WithoutGlTheRendererStillCountsWhatItWouldDraw) {
    for (int i = 0; i < 5; ++i) Add(Shape::Cube, Vec3(static_cast<float>(i), 0, 0), stone);
    Add(Shape::Cube, Vec3(0, 1, 0), wood);
    Renderer::RenderWorld(640, 360);
    EXPECT_EQ(Renderer::LastFrame().draws, 2);
    // Six cubes of twelve triangles each. There is no sun in this world, so no shadow draws add to
    // the two batches or to the triangles.
    EXPECT_EQ(Renderer::LastFrame().triangles, 6 * 12);
    EXPECT_TRUE(Renderer::ReadPixels(0, 0).empty());
}

TEST_F(FramePlanTest, CamerasDrawInDepthOrderAndHooksSeeThem) {
    SceneObject& second = World::CreateObject("Mirror");
    Camera& mirror = second.AddComponent<Camera>();
    mirror.depth = -1;
    std::vector<Camera*> seen;
    // The signal is static while the list is a local captured by reference, so the hook has to be
    // disconnected before the test ends.
    auto connection = Camera::BeginCameraRendering.Connect([&seen](Camera& c) { seen.push_back(&c); });
    // The hooks run during Build itself, once for each camera, in the same order as the passes;
    // nothing needs to be drawn for them to fire.
    plan.Build(640, 360);
    connection.Disconnect();
    ASSERT_EQ(plan.passes.size(), 2u);
    EXPECT_EQ(plan.passes[0].camera, &mirror);
    EXPECT_EQ(seen, (std::vector<Camera*>{&mirror, camera}));
}

}  // namespace
