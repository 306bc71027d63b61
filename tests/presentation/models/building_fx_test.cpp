/*
 * Steps a small house through reveal, upgrade, damage and destruction, and checks what its effects
 * leave on materials, scene objects and particle counts. The tests steer it from outside, by
 * setting the fake building's fields or its health, then advance time with Frames and read back
 * the result. Reveal and upgrade both swap copied materials onto the same renderers, so tests of a
 * later phase first run past BuildTime. Smoke and sparks are counted in systems reached through
 * FxKit's runner, not through the house, so they must be at zero before a puff can be credited to
 * damage.
 */
#include "presentation/models/building_fx.h"

#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "island/run/health.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/effects/fx_kit_runner.h"
#include "presentation/effects/fx_materials.h"
#include "presentation/effects/fx_quality.h"
#include "presentation/models/building_animator.h"
#include "presentation/models/model_test_world.h"
#include "world_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A building that reports its hit points, animator and upgrade as the test sets them.
class FxBuilding : public FakeBuilding {
public:
    Health* health = nullptr;
    BuildingAnimator* anim = nullptr;
    bool upgrading = false;
    float upgrade = 0;

    Health* HealthOf() const override { return health; }
    BuildingAnimator* Animator() const override { return anim; }
    bool IsUpgrading() const override { return upgrading; }
    // Progress reads as zero while no upgrade runs, so a test can clear `upgrading` alone and
    // leave `upgrade` at 0.5.
    float UpgradeProgress01() const override { return upgrading ? upgrade : 0; }
};

// A small house on the island: walls and roof share one lit material, a pennant is drawn unlit. It stands
// as a placed building does, its animator already shrunk for a pop-in, before its effects begin.
class BuildingFxTest : public ModelTestWorld {
protected:
    // The damage test calls this again from its own body, the first time on top of the set-up
    // gtest has already done, so it must stand being repeated and must reassign every pointer and
    // handle.
    void SetUp() override {
        ModelTestWorld::SetUp();
        Resources::Clear();
        FxMaterials::Register();
        FxKit::Reload();
        FxQuality::SetLow(false);
        // A fixed seed makes the random draws repeat from run to run.
        Random::InitState(3);

        // The house hangs under an island instead of being a root itself, which lets the upgrade
        // test tell the island's children from the building's.
        island = &World::CreateObject("Island");
        SceneObject& root = island->CreateChild("House");
        root.SetPosition(At);
        status = &root.AddComponent<FxBuilding>();
        SceneObject& visual = root.CreateChild("Visual");
        walls = Piece(visual, {0, 0.5f, 0}, {1, 1, 0.6f}, paint);
        roof = Piece(visual, {0, 1.1f, 0}, {0.8f, 0.2f, 0.8f}, paint);
        pennant = Piece(visual, {0.2f, 1.3f, 0}, {0.1f, 0.1f, 0.1f}, flat);

        status->anim = &root.AddComponent<BuildingAnimator>();
        status->anim->Init(status);
        status->health = &root.AddComponent<Health>();
        status->health->Init(100, 0.5f, 1.5f);
        // The effects come last, once the animator has been initialised; the measuring test
        // depends on that order.
        fx = &root.AddComponent<BuildingFx>();
        fx->Init(status, {walls, roof, pennant});
    }
    void TearDown() override {
        ModelTestWorld::TearDown();
        Resources::Clear();
    }

    static Handle<MeshRenderer> Piece(SceneObject& parent, Vec3 position, Vec3 scale,
                                      const std::shared_ptr<Material>& material) {
        SceneObject& piece = parent.CreateChild("Piece");
        piece.SetLocalPosition(position);
        piece.SetLocalScale(scale);
        return Handle<MeshRenderer>(piece.AddComponent<MeshRenderer>(Primitives::Cube(), material));
    }
    // Only the first material slot is read. A handle whose renderer is gone gives null, so
    // comparing it with `paint` fails without a crash.
    static std::shared_ptr<Material> Drawn(const Handle<MeshRenderer>& r) {
        const MeshRenderer* renderer = r.Get();
        return renderer != nullptr ? renderer->materials.at(0) : nullptr;
    }
    static void Frames(float seconds) {
        // Adding a half before the cast rounds to the nearest whole frame. Plain truncation would
        // lose a frame whenever the division lands a hair under a whole number.
        const int frames = static_cast<int>(seconds / Step + 0.5f);
        for (int i = 0; i < frames; ++i) WorldFrame(Step);
    }
    static int Smoke() { return FxKit::Runner()->SmokeSystem().ParticleCount(); }
    static int Sparks() { return FxKit::Runner()->SparkSystem().ParticleCount(); }
    // Valid only while copies exist: `at(0)` throws once the reveal has ended and the list is
    // empty.
    float RevealHeight() const { return fx->Copies().at(0)->GetFloat(BuildingFx::RevealId); }

    static constexpr Vec3 At{2, 0.5f, 0};
    std::shared_ptr<Material> paint = std::make_shared<Material>("Corvane/StylizedLit", "Walls");
    std::shared_ptr<Material> flat = std::make_shared<Material>("Corvane/Unlit", "Pennant");
    SceneObject* island = nullptr;
    FxBuilding* status = nullptr;
    Handle<MeshRenderer> walls;
    Handle<MeshRenderer> roof;
    Handle<MeshRenderer> pennant;
    BuildingFx* fx = nullptr;
};

TEST_F(BuildingFxTest, TheModelIsMeasuredAtFullSizeThoughTheAnimatorHadShrunkIt) {
    // No frame has run yet, so all of these values come from the set-up alone.
    EXPECT_EQ(status->Owner().LocalScale(), Vec3(1));
    EXPECT_FLOAT_EQ(fx->ModelHeight(), status->anim->Height());
    // The walls are 1 wide and so reach 0.5 from the centre, further than the roof's 0.4 or the
    // pennant's 0.2 + 0.05 = 0.25.
    EXPECT_NEAR(fx->Radius(), 0.5f, 1e-4f) << "the walls' half-width, not the shrunk model's floor of 0.35";
    EXPECT_NEAR(fx->Outer(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(fx->BaseY(), At.y);
}

TEST_F(BuildingFxTest, TheRevealCutsOneCopyOfEachSharedMaterialAndPutsTheOwnBack) {
    ASSERT_TRUE(fx->Swapped());
    ASSERT_EQ(fx->Copies().size(), 1u) << "walls and roof share one copy; the unlit pennant has none";
    const std::shared_ptr<Material> copy = fx->Copies()[0];
    EXPECT_EQ(Drawn(walls), copy);
    EXPECT_EQ(Drawn(roof), copy);
    EXPECT_EQ(Drawn(pennant), flat);
    EXPECT_EQ(copy->Name(), "Walls (施工)");
    EXPECT_TRUE(copy->IsKeywordEnabled(BuildingFx::RevealKeyword));
    // The fallback is 1, not 0, so a copy without the property cannot pass for one whose outline
    // was switched off.
    EXPECT_FLOAT_EQ(copy->GetFloat("_OutlineWidth", 1), 0);
    EXPECT_FALSE(paint->IsKeywordEnabled(BuildingFx::RevealKeyword)) << "the shared material itself is untouched";
    // The cut starts just under the base, at 0.5 - 0.02 = 0.48, with the whole model still above
    // it.
    EXPECT_NEAR(RevealHeight(), At.y - 0.02f, 1e-4f);

    Frames(BuildingFx::BuildTime / 2);
    // Halfway through, the height need only lie strictly inside the model, which leaves the shape
    // of the curve free.
    EXPECT_GT(RevealHeight(), At.y);
    EXPECT_LT(RevealHeight(), At.y + fx->ModelHeight());

    // The extra 0.05 s carries the run past the end, so rounding to whole frames cannot stop it
    // just short.
    Frames(BuildingFx::BuildTime / 2 + 0.05f);
    EXPECT_FALSE(fx->Swapped());
    EXPECT_FALSE(fx->Revealing());
    EXPECT_TRUE(fx->Copies().empty());
    EXPECT_EQ(Drawn(walls), paint);
    EXPECT_EQ(Drawn(roof), paint);
}

TEST_F(BuildingFxTest, DestroyingTheEffectsMidRevealRestoresTheModel) {
    Frames(0.3f);
    World::Destroy(*fx);
    // The materials are looked at after one more frame, so the own ones need only be back by the
    // end of that frame.
    Frames(Step);
    EXPECT_EQ(Drawn(walls), paint);
    EXPECT_EQ(Drawn(roof), paint);
}

TEST_F(BuildingFxTest, AnUpgradeRaisesAScaffoldOutsideTheModelScansItAndEndsInAPillar) {
    Frames(BuildingFx::BuildTime + 0.1f);
    status->upgrading = true;
    status->upgrade = 0.5f;
    // Half a second is also enough for the scaffold to reach its full height, which the y scale of
    // 1 checks further down.
    Frames(0.5f);
    SceneObject* scaffold = fx->Scaffold();
    ASSERT_NE(scaffold, nullptr);
    EXPECT_EQ(scaffold->Parent(), island) << "beside the building, so its squash leaves the scaffold standing";
    EXPECT_EQ(scaffold->ChildCount(), 12u) << "four posts and two rings of four rails";
    // With Outer at 0.5 a post stands 0.54 from the middle. The sign is dropped because either
    // side will do for the first child.
    EXPECT_NEAR(std::abs(scaffold->Child(0).LocalPosition().x), 1.08f * fx->Outer(), 1e-4f);
    EXPECT_NEAR(scaffold->LocalScale().y, 1, 1e-3f);
    ASSERT_EQ(fx->Copies().size(), 1u);
    EXPECT_FLOAT_EQ(fx->Copies()[0]->GetFloat("_OutlineWidth", -1), paint->GetFloat("_OutlineWidth", -1))
        << "an upgrade keeps the outlines";
    // At progress 0.5 the scan line is 0.02 + 0.49 = 0.51 of the model's height above the base; at
    // full progress it would reach the top.
    EXPECT_NEAR(fx->Copies()[0]->GetFloat(BuildingFx::ScanId), At.y + fx->ModelHeight() * (0.02f + 0.98f * 0.5f),
                1e-4f);

    status->upgrading = false;
    // A single frame must both clear the upgrade away and light the pillar.
    Frames(Step);
    EXPECT_EQ(fx->Scaffold(), nullptr);
    EXPECT_FALSE(fx->Swapped());
    const LineRenderer* pillar = fx->Pillar();
    EXPECT_TRUE(pillar != nullptr && pillar->Enabled());
    // The pillar is switched off, not destroyed, so the pointer taken before this second is still
    // good to read after it.
    Frames(1);
    EXPECT_FALSE(fx->PillarShowing());
    EXPECT_TRUE(pillar != nullptr && !pillar->Enabled());
}

TEST_F(BuildingFxTest, AnUpgradeBegunUnderTheRevealGetsNoScaffoldButStillItsPillar) {
    status->upgrading = true;
    // The run goes half a second past the reveal, so the scaffold is not merely late: an upgrade
    // begun under the reveal goes without one to its end.
    Frames(BuildingFx::BuildTime + 0.5f);
    EXPECT_EQ(fx->Scaffold(), nullptr);
    status->upgrading = false;
    Frames(Step);
    EXPECT_TRUE(fx->PillarShowing());
}

TEST_F(BuildingFxTest, DamageSmokesBelowSixtyPercentAndShedsEmbersBelowThirty) {
    struct Row {
        float fraction;
        int smoke;
        bool embers;
    };
    // The first puff comes at once; then one every half second, or every quarter when badly hurt.
    for (const Row row : {Row{0.7f, 0, false}, Row{0.5f, 2, false}, Row{0.2f, 4, true}}) {
        SetUp();
        // This lets the reveal finish and its particles die out; the two checks for zero confirm
        // it before the health is lowered.
        Frames(2.5f);
        ASSERT_EQ(Smoke(), 0);
        ASSERT_EQ(Sparks(), 0);
        status->health->Restore(100, row.fraction * 100);
        // At a half-second pace puffs come at 0 and 0.5 s, making 2; at a quarter they come at 0,
        // 0.25, 0.5 and 0.75 s, making 4. Both paces would puff again at 1 s, so stopping at 0.95
        // keeps the counts clear of that edge.
        Frames(0.95f);
        EXPECT_EQ(Smoke(), row.smoke) << row.fraction;
        EXPECT_EQ(Sparks() > 0, row.embers) << row.fraction;
        TearDown();
    }
}

TEST_F(BuildingFxTest, TheDeadNeitherSmokeNorSparkWhenHit) {
    Frames(2.5f);
    // Zero health lies under both thresholds, so a quiet second afterwards shows that death is
    // ruled out separately.
    status->health->Damage(100);
    Frames(1);
    EXPECT_EQ(Smoke(), 0);
    EXPECT_EQ(Sparks(), 0);
}

TEST_F(BuildingFxTest, DestructionMidUpgradeTakesTheScaffoldAndBlows) {
    Frames(BuildingFx::BuildTime + 0.1f);
    status->upgrading = true;
    Frames(0.2f);
    ASSERT_NE(fx->Scaffold(), nullptr);
    // `upgrading` stays true, so the scaffold must go, and stay gone for the next frame, while the
    // building still reports an upgrade.
    fx->OnDestroyed();
    Frames(Step);
    EXPECT_EQ(fx->Scaffold(), nullptr);
    EXPECT_EQ(Drawn(walls), paint);
    EXPECT_GT(Smoke(), 0);
}

}  // namespace
