/*
 * Drives the pooled rings, lines, bolts and flashes through their static calls, then steps frames
 * and inspects the items that play them. An item is taken from a pool capped at 64, stays busy for
 * its duration and is then reused by whichever effect comes next, so several tests play one kind
 * after another to catch leftover state. A flash goes to the kit's glow when the kit has its
 * additive material and to a pool item otherwise. The pool belongs to the scene and is rebuilt
 * after a switch.
 */
#include "presentation/effects/impact_fx.h"

#include "effects_fixture.h"
#include "engine/core/scene_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "presentation/effects/fx_kit_runner.h"
#include "presentation/effects/impact_fx_item.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr Vec3 Here(1, 0, -2);
constexpr Color Gold(1, 0.85f, 0.4f, 0.9f);

class ImpactFxTest : public EffectsTest {
protected:
    /// Without the kit's additive material a flash plays on an item instead of as a kit glow.
    static void WithoutKit() {
        // The material has to be gone before the reload, or the kit would find it again and keep
        // playing flashes itself.
        Resources::Remove(FxMaterials::Additive);
        FxKit::Reload();
    }
    static int BusyItems() {
        int busy = 0;
        // Pool entries are handles whose item may already be destroyed, so a null result is
        // skipped and not counted as busy.
        for (const auto& handle : ImpactFx::Pool())
            if (ImpactFxItem* item = handle.Get(); item != nullptr && item->Busy()) ++busy;
        return busy;
    }
    // Returns the first pool item, which is the one in use when a test plays a single effect at a
    // time. An empty pool or a dead handle throws, which fails the test before anything is
    // dereferenced.
    static ImpactFxItem& Only() {
        ImpactFxItem* item = ImpactFx::Pool().at(0).Get();
        if (item == nullptr) throw std::runtime_error("the first item is gone");
        return *item;
    }
};

TEST_F(ImpactFxTest, ItemsGlowWithABrightCopyOfTheKitsLineMaterial) {
    auto material = ImpactFx::ItemMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->Name(), "ImpactFxGlow");
    EXPECT_EQ(material->GetColor("_BaseColor"), Color(2.2f, 2.2f, 2.2f, 1));
    EXPECT_EQ(material->blend, BlendMode::Additive);
    // The kit's own material must keep its tint of 1; brightening it in place would also brighten
    // whatever else draws with it.
    EXPECT_EQ(FxKit::LineMaterial()->GetColor("_BaseColor"), Color(1));
}

TEST_F(ImpactFxTest, WithoutAnyItemMaterialNothingPlaysButTheKitFlash) {
    Resources::Remove(FxMaterials::Line);
    FxKit::Reload();
    ImpactFx::Ring(Here, 1, Gold, 1, 0.1f);
    ImpactFx::Line(Here, Vec3(0), Gold, 1, 0.1f);
    ImpactFx::Lightning(Here, Vec3(0), Gold, 1, 0.1f);
    EXPECT_EQ(CountNamed("ImpactFxPool"), 0);
    ImpactFx::Flash(Here, 1, Gold, 0.2f);
    ASSERT_NE(FxKitRunner::Instance(), nullptr);
    const auto& glow = FxKitRunner::Instance()->Glows().at(0);
    EXPECT_TRUE(glow.busy);
    // The flash was asked for size 1 and 0.2 s, and the glow gets 1.7 and 0.32 s.
    EXPECT_FLOAT_EQ(glow.size, 1.7f);
    EXPECT_FLOAT_EQ(glow.duration, 0.32f);
    EXPECT_FLOAT_EQ(glow.intensity, 2.4f);

    auto fallback = std::make_shared<Material>("Corvane/Additive", "Beacon");
    ImpactFx::material = fallback;
    ImpactFx::Ring(Here, 1, Gold, 1, 0.1f);
    EXPECT_EQ(BusyItems(), 1);
    // The assigned material is used as the very same object, not as a brightened copy.
    EXPECT_EQ(Only().RingRenderer().material, fallback);
}

TEST_F(ImpactFxTest, AFloodOfRingsStopsAtSixtyFourItems) {
    // Of the 150 requests, 64 get an item and the other 86 add nothing to the pool.
    for (int i = 0; i < 150; ++i) ImpactFx::Ring(Here, 1, Gold, 1, 0.1f);
    EXPECT_EQ(ImpactFx::Pool().size(), 64u);
    EXPECT_EQ(BusyItems(), 64);
    ASSERT_EQ(CountNamed("ImpactFxPool"), 1);
    EXPECT_EQ(World::Find("ImpactFxPool")->ChildCount(), 64u);
    // Four steps of 0.3 s add up to 1.2 s, past the rings' duration of 1 s, so every item goes
    // idle.
    Frame(0.3f);
    Frame(0.3f);
    Frame(0.3f);
    Frame(0.3f);
    EXPECT_EQ(BusyItems(), 0);
    ImpactFx::Line(Here, Vec3(0), Gold, 1, 0.1f);
    EXPECT_EQ(ImpactFx::Pool().size(), 64u) << "an idle item is reused";
}

TEST_F(ImpactFxTest, AZeroDurationLastsTwoHundredthsOfASecond) {
    ImpactFx::Ring(Here, 1, Gold, 0, 0.1f);
    // The two frames bracket the 0.02 s minimum: 0.015 s is still inside it, 0.025 s is beyond it.
    Frame(0.015f);
    EXPECT_TRUE(Only().Busy());
    Frame(0.01f);
    EXPECT_FALSE(Only().Busy());
    EXPECT_FALSE(Only().RingRenderer().Enabled());
}

TEST_F(ImpactFxTest, ARingLiesFlatAndGrowsFromASmallCircleWhileItFades) {
    ImpactFx::Ring(Here, 2, Gold, 1, 0.2f);
    ImpactFxItem& item = Only();
    EXPECT_EQ(item.Owner().Position(), Here + Vec3(0, 0.06f, 0));
    EXPECT_NEAR(std::abs(item.Owner().Up().z), 1, 1e-5f) << "the circle's plane is the ground";
    EXPECT_NEAR(item.Owner().LocalScale().x, 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(item.RingRenderer().widthMultiplier, 0.2f);
    Frame(0.25f);
    // A quarter of the way through, growth eases out to 1 - 0.75² = 0.4375, giving a scale of 0.3
    // + 1.7 x 0.4375 = 1.04375. Alpha falls with the square of time, to 0.9 x 0.9375 = 0.84375.
    const float grow = 1 - 0.75f * 0.75f;
    EXPECT_NEAR(item.Owner().LocalScale().x, 0.3f + (2 - 0.3f) * grow, 1e-4f);
    EXPECT_NEAR(item.RingRenderer().colorGradient.Evaluate(0).a, 0.9f * (1 - 0.25f * 0.25f), 1e-4f);
}

TEST_F(ImpactFxTest, AFlashAfterAWideRingIsDrawnAtItsOwnSize) {
    WithoutKit();
    ImpactFx::Ring(Here, 3, Gold, 0.05f, 0.1f);
    // The ring lasts 0.05 s, so this frame frees its item and the flash reuses it.
    Frame(0.1f);
    ImpactFx::Flash(Here, 1, Gold, 1);
    ImpactFxItem& item = Only();
    ASSERT_TRUE(item.Busy());
    EXPECT_TRUE(item.FlashRenderer().Enabled());
    EXPECT_FALSE(item.RingRenderer().Enabled());
    // The lossy scale includes the parents, so a scale left on the item by the ring of radius 3
    // would show up here.
    EXPECT_NEAR(item.FlashRenderer().Owner().LossyScale().x, 0.4f, 1e-5f);
    EXPECT_EQ(*item.FlashRenderer().GetColor("_BaseColor"), Gold);
}

TEST_F(ImpactFxTest, ARingAfterALineIsAClosedFortyPointCircleAgain) {
    ImpactFx::Lightning(Here, Vec3(5, 0, 0), Gold, 0.05f, 0.1f);
    ASSERT_EQ(Only().RingRenderer().PositionCount(), 8);
    EXPECT_FALSE(Only().RingRenderer().loop);
    Frame(0.1f);
    // The reused renderer still holds an open bolt of 8 points, so the ring has to restore the
    // loop, the space, the alignment and the points.
    ImpactFx::Ring(Here, 1, Gold, 1, 0.1f);
    const LineRenderer& ring = Only().RingRenderer();
    EXPECT_TRUE(ring.loop);
    EXPECT_FALSE(ring.useWorldSpace);
    EXPECT_EQ(ring.alignment, LineRenderer::Alignment::TransformZ);
    ASSERT_EQ(ring.PositionCount(), 40);
    for (const Vec3& p : ring.Positions()) ASSERT_NEAR(glm::length(p), 1, 1e-5f);
    // Forty points are 9 degrees apart, so point 10 sits at 90 degrees, the top of the unit
    // circle.
    EXPECT_NEAR(ring.Positions()[10].y, 1, 1e-5f);
}

TEST_F(ImpactFxTest, ALineThinsAndFadesInWorldSpace) {
    ImpactFx::Line(Here, Vec3(4, 1, 0), Gold, 1, 0.3f);
    const LineRenderer& line = Only().RingRenderer();
    EXPECT_TRUE(line.useWorldSpace);
    EXPECT_EQ(line.alignment, LineRenderer::Alignment::View);
    EXPECT_EQ(line.Positions(), (std::vector<Vec3>{Here, Vec3(4, 1, 0)}));
    Frame(0.25f);
    EXPECT_NEAR(line.widthMultiplier, 0.75f * 0.3f, 1e-5f);
}

TEST_F(ImpactFxTest, LightningJitsSidewaysButItsEndsStayExact) {
    const Vec3 from(0, 1, 0);
    const Vec3 to(7, 1, 0);
    ImpactFx::Lightning(from, to, Gold, 1, 0.1f);
    // Eight points split the 7 units into seven equal steps, so before any jitter point i lies at
    // x = i.
    const auto& points = Only().RingRenderer().Positions();
    ASSERT_EQ(points.size(), 8u);
    EXPECT_EQ(points.front(), from);
    EXPECT_EQ(points.back(), to);
    bool jittered = false;
    for (int i = 1; i < 7; ++i) {
        EXPECT_NEAR(points[i].x, static_cast<float>(i), 1e-4f) << "the side of a line along x is z";
        EXPECT_LE(std::abs(points[i].z), 0.25f + 1e-5f);
        EXPECT_LE(std::abs(points[i].y - 1), 0.1f + 1e-5f);
        // The limits above would also pass for a straight line, so at least one point must visibly
        // leave it.
        jittered = jittered || std::abs(points[i].z) > 0.01f;
    }
    EXPECT_TRUE(jittered);
}

TEST_F(ImpactFxTest, AVerticalBoltHasNoSidewaysJitter) {
    const Vec3 from(2, 0, 3);
    const Vec3 to(2, 7, 3);
    ImpactFx::Lightning(from, to, Gold, 1, 0.1f);
    const auto& points = Only().RingRenderer().Positions();
    EXPECT_EQ(points.front(), from);
    EXPECT_EQ(points.back(), to);
    // A vertical bolt has no horizontal direction to take a side from. The x and z checks also
    // fail on NaN, which normalising a zero-length side vector would produce.
    for (const Vec3& p : points) {
        EXPECT_FLOAT_EQ(p.x, 2);
        EXPECT_FLOAT_EQ(p.z, 3);
    }
}

TEST_F(ImpactFxTest, ASceneSwitchBuildsANewPoolThatDoesNotCountTheOldItems) {
    World::RegisterScene("FxA", [] {});
    World::RegisterScene("FxB", [] {});
    World::LoadSceneNow("FxA");
    // The rings last 5 s so that all 64 are still busy at the switch. If they counted towards the
    // new scene's cap, the next ring would find no item.
    for (int i = 0; i < 64; ++i) ImpactFx::Ring(Here, 1, Gold, 5, 0.1f);
    ASSERT_EQ(BusyItems(), 64);
    World::LoadSceneNow("FxB");
    EXPECT_EQ(CountNamed("ImpactFxPool"), 0);
    ImpactFx::Ring(Here, 1, Gold, 5, 0.1f);
    EXPECT_EQ(CountNamed("ImpactFxPool"), 1);
    EXPECT_EQ(ImpactFx::Pool().size(), 1u);
    EXPECT_EQ(BusyItems(), 1);
}

}  // namespace
