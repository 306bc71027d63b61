/*
 * Checks the kit that plays glows, stars, sparks, smoke, lights and rings. Effect calls take items
 * from pools on one runner object: up to 80 glow and star quads, up to 8 lights and two particle
 * systems with fixed caps. Rings live in the separate pool of ImpactFx. A test plays effects, runs
 * frames where time matters, and then reads the pools, where a busy flag tells a playing item from
 * an idle one. Pools, materials and random state are static, so the fixture resets them and seeds
 * the generator before a test.
 */
#include "presentation/effects/fx_kit.h"

#include "effects_fixture.h"
#include "engine/core/scene_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "presentation/effects/fx_kit_runner.h"
#include "presentation/effects/impact_fx_item.h"

#include <algorithm>
#include <vector>

namespace {

using GlowItem = FxKitRunner::GlowItem;

constexpr Vec3 Here(1, 2, 3);
constexpr Color Teal(0.4f, 0.9f, 0.8f, 1);

class FxKitTest : public EffectsTest {
protected:
    // Dereferences without a check, so it needs a ready kit. The test that switches the kit off
    // asks FxKit and FxKitRunner directly.
    static FxKitRunner& Runner() { return *FxKit::Runner(); }

    // Glows and stars share one pool and differ by a flag, so a count must name the kind it wants.
    static int Busy(bool star) {
        const auto& glows = Runner().Glows();
        return static_cast<int>(
            std::count_if(glows.begin(), glows.end(), [&](const GlowItem& g) { return g.busy && g.star == star; }));
    }
    static int BusyLights() {
        const auto& lights = Runner().Lights();
        return static_cast<int>(std::count_if(lights.begin(), lights.end(), [](const auto& l) { return l.busy; }));
    }
    static int BusyRings() {
        int busy = 0;
        // A handle in the pool can outlive its item, so a null one is skipped.
        for (const auto& handle : ImpactFx::Pool())
            if (ImpactFxItem* item = handle.Get(); item != nullptr && item->Busy()) ++busy;
        return busy;
    }
    static std::vector<float> BusySizes(bool star) {
        std::vector<float> sizes;
        for (const GlowItem& g : Runner().Glows())
            if (g.busy && g.star == star) sizes.push_back(g.size);
        // Sorted so that tests can compare sizes without relying on the order in which a preset
        // takes its items.
        std::sort(sizes.begin(), sizes.end());
        return sizes;
    }
};

TEST_F(FxKitTest, WithoutTheAdditiveMaterialTheKitIsOffAndMakesNothing) {
    Resources::Remove(FxMaterials::Additive);
    // The kit must look its materials up again after the removal; a reload is what makes it notice
    // the missing one.
    FxKit::Reload();
    EXPECT_FALSE(FxKit::Ready());
    EXPECT_EQ(FxKit::Runner(), nullptr);
    FxKit::Glow(Here, 1, Teal, 1, 1);
    FxKit::Sparks(Here, 10, Teal, 1, 1, 1, Vec3(0), 1, 1);
    FxKit::Light(Here, Teal, 1, 1, 1);
    FxKit::Muzzle(Here, Vec3(1, 0, 0), Teal, 1, true);
    EXPECT_EQ(CountNamed("FxKit"), 0);
    EXPECT_EQ(FxKitRunner::Instance(), nullptr);
}

TEST_F(FxKitTest, AFloodOfGlowsAndStarsStopsAtEightyItems) {
    // No frame runs in between, so not one of the glows can end and make room: 200 requests fill
    // 80 places and the rest are dropped.
    for (int i = 0; i < 200; ++i) FxKit::Glow(Here, 1, Teal, 5, 1);
    EXPECT_EQ(Runner().Glows().size(), 80u);
    EXPECT_EQ(Busy(false), 80);
    FxKit::Star(Here, 1, Teal, 5, 1);
    EXPECT_EQ(Busy(true), 0) << "a full pool drops the star";
    EXPECT_EQ(Runner().Owner().ChildCount(), 2u + 80u) << "two particle systems and the glow quads";
}

TEST_F(FxKitTest, AStarFindsNoRoomAmongEightyIdleGlows) {
    for (int i = 0; i < 80; ++i) FxKit::Glow(Here, 1, Teal, 0.1f, 1);
    // 0.2 s outlasts the 0.1 s glows. All 80 items go idle but stay in the pool, which is
    // therefore still full.
    Frame(0.2f);
    ASSERT_EQ(Busy(false), 0);
    // The pool cannot grow past 80, and an idle glow is not turned into a star, so this call has
    // no effect.
    FxKit::Star(Here, 1, Teal, 1, 1);
    EXPECT_EQ(Busy(true), 0);
    FxKit::Glow(Here, 1, Teal, 1, 1);
    EXPECT_EQ(Busy(false), 1) << "an idle glow of the same kind is reused";
    EXPECT_EQ(Runner().Glows().size(), 80u);
}

TEST_F(FxKitTest, AZeroDurationLastsTwoHundredthsOfASecond) {
    // Zero is raised to 0.02 s. The first frame ends at 0.015 s with both effects alive, and the
    // second at 0.025 s with both over.
    FxKit::Glow(Here, 1, Teal, 0, 1);
    FxKit::Light(Here, Teal, 1, 1, 0);
    Frame(0.015f);
    EXPECT_EQ(Busy(false), 1);
    EXPECT_EQ(BusyLights(), 1);
    Frame(0.01f);
    EXPECT_EQ(Busy(false), 0);
    EXPECT_EQ(BusyLights(), 0);
    // An ended effect is hidden and kept in the pool for reuse, so its entry is still there to be
    // inspected.
    EXPECT_FALSE(Runner().Glows()[0].r->Enabled());
    EXPECT_FALSE(Runner().Lights()[0].light->Enabled());
}

TEST_F(FxKitTest, ANinthLightReusesTheOneStartedEarliest) {
    for (int i = 0; i < 8; ++i) {
        FxKit::Light(Vec3(static_cast<float>(i), 0, 0), Teal, 1, 1, 10);
        // Gives the lights start times 0.05 s apart, so that there is one earliest. With 10 s to
        // run, all eight are still busy when the ninth arrives.
        Frame(0.05f);
    }
    FxKit::Light(Vec3(50, 0, 0), Color(1, 0, 0, 1), 2, 4, 10);
    const auto& lights = Runner().Lights();
    ASSERT_EQ(lights.size(), 8u);
    // The reused light takes over position, colour and range. Lights stand 0.3 above the point
    // asked for.
    EXPECT_EQ(lights[0].light->Owner().Position(), Vec3(50, 0.3f, 0));
    EXPECT_EQ(lights[0].light->color, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(lights[0].light->range, 4);
    EXPECT_EQ(lights[1].light->Owner().Position(), Vec3(1, 0.3f, 0));
}

TEST_F(FxKitTest, ALightFadesWithTheSquareOfWhatIsLeft) {
    FxKit::Light(Here, Teal, 4, 3, 1);
    Frame(0.25f);
    // A quarter of the time is gone, so 0.75 is left and the intensity is 4 x 0.5625 = 2.25.
    EXPECT_NEAR(Runner().Lights()[0].light->intensity, 4 * 0.75f * 0.75f, 1e-4f);
}

TEST_F(FxKitTest, TheLowTierHalvesParticlesAndDropsLights) {
    struct Case {
        int asked;
        int low;
    };
    // Halving rounds down but gives at least 1: 3 becomes 1, and even 0 becomes 1. The normal tier
    // returns the count unchanged, 0 included.
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{3, 1}, Case{10, 5}, Case{0, 1}}) {
        FxQuality::SetLow(true);
        EXPECT_EQ(FxKit::Scaled(c.asked), c.low) << c.asked;
        FxQuality::SetLow(false);
        EXPECT_EQ(FxKit::Scaled(c.asked), c.asked) << c.asked;
    }
    FxQuality::SetLow(true);
    FxKit::Sparks(Here, 10, Teal, 1, 1, 1, Vec3(0), 1, 0);
    FxKit::Smoke(Here, 3, Teal, 1, 1, 1);
    FxKit::Light(Here, Teal, 1, 1, 1);
    EXPECT_EQ(Runner().SparkSystem().ParticleCount(), 5);
    EXPECT_EQ(Runner().SmokeSystem().ParticleCount(), 1);
    EXPECT_TRUE(Runner().Lights().empty());
}

TEST_F(FxKitTest, SparksWithoutADirectionSprayUpwardWhateverTheSpread) {
    FxKit::Sparks(Here, 200, Teal, 10, 0.1f, 1, Vec3(0), 0, 0);
    for (const auto& p : Runner().SparkSystem().Particles()) {
        // At least 0.2 of the direction points up and the slowest spark has 0.45 of the speed of
        // 10, so no vertical speed is under 0.9. No frame has run, so gravity has not changed it.
        ASSERT_GE(p.velocity.y, 0.2f * 10 * 0.45f - 1e-4f);
        ASSERT_EQ(p.position, Here);
    }
}

TEST_F(FxKitTest, DirectedSparksFanWithinTheSpreadAroundTheDirection) {
    // The length of 2 is deliberate: the speeds below stay between 4.5 and 11, so the direction's
    // length must not add to them.
    const Vec3 dir(0, 0, 2);
    FxKit::Sparks(Here, 200, Teal, 10, 0.1f, 1, dir, 0, 0);
    for (const auto& p : Runner().SparkSystem().Particles()) {
        const float speed = glm::length(p.velocity);
        ASSERT_NEAR(glm::dot(p.velocity / speed, Vec3(0, 0, 1)), 1, 1e-4f);
        ASSERT_GE(speed, 10 * 0.45f - 1e-3f);
        ASSERT_LE(speed, 10 * 1.1f + 1e-3f);
    }
    // Removes the straight sparks, so that the widest angle below is measured over the second
    // burst alone.
    Runner().SparkSystem().Clear();
    // A spread of 0.35 turns each spark at most 0.35 of the way towards a point on the sphere: never more than
    // 0.35 x 180 degrees off the direction.
    FxKit::Sparks(Here, 300, Teal, 10, 0.1f, 1, dir, 0.35f, 0);
    // The smallest cosine belongs to the widest angle, so the search starts at 1, straight along
    // the direction.
    float widest = 1;
    for (const auto& p : Runner().SparkSystem().Particles())
        widest = std::min(widest, glm::dot(glm::normalize(p.velocity), Vec3(0, 0, 1)));
    // 0.35 of 180 degrees is 63 degrees, the most a spark may lean. The next check asks that at
    // least one leans more than 36.
    EXPECT_GE(widest, std::cos(0.35f * Math::Pi) - 1e-3f);
    EXPECT_LT(widest, std::cos(0.2f * Math::Pi)) << "the fan really spreads";
}

TEST_F(FxKitTest, SparksAreSizedTimedAndWhitenedWithinTheirRanges) {
    const Color c(0.2f, 0.4f, 0.6f, 0.5f);
    FxKit::Sparks(Here, 100, c, 1, 0.5f, 2, Vec3(0), 1, 0);
    for (const auto& p : Runner().SparkSystem().Particles()) {
        // The size of 0.5 varies from 0.7 to 1.3 times, giving 0.35 to 0.65. The lifetime of 2
        // varies from 0.6 to 1.2 times, giving 1.2 to 2.4.
        ASSERT_GE(p.startSize, 0.35f - 1e-5f);
        ASSERT_LE(p.startSize, 0.65f + 1e-5f);
        ASSERT_GE(p.lifetime, 1.2f - 1e-5f);
        ASSERT_LE(p.lifetime, 2.4f + 1e-5f);
        // Works the share of white back out of the red channel. Red 0.2 whitened by 0.3 becomes
        // 0.44, and 0.24 / 0.8 gives 0.3 again. Blue must then have moved by the same share, from
        // 0.6 to 0.72.
        const float g = (p.startColor.r - c.r) / (1 - c.r);
        ASSERT_GE(g, -1e-5f);
        ASSERT_LE(g, 0.3f + 1e-5f);
        ASSERT_NEAR(p.startColor.b, c.b + (1 - c.b) * g, 1e-4f) << "one whitening for every channel";
        ASSERT_FLOAT_EQ(p.startColor.a, c.a);
    }
}

TEST_F(FxKitTest, TheLastSparksCallDecidesTheGravityOfEverySpark) {
    FxKit::Sparks(Here, 5, Teal, 1, 1, 1, Vec3(0), 1, 0.3f);
    // Sparks share one system and gravity belongs to the system, so this call also changes how the
    // first five fall.
    FxKit::Sparks(Here, 5, Teal, 1, 1, 1, Vec3(0), 1, 1.4f);
    EXPECT_FLOAT_EQ(Runner().SparkSystem().gravityModifier, 1.4f);
}

TEST_F(FxKitTest, TheSharedSystemsAreSetUpForSparksAndSmoke) {
    FxKit::Smoke(Here, 1, Teal, 1, 1, 0);
    const ParticleSystem& sparks = Runner().SparkSystem();
    const ParticleSystem& smoke = Runner().SmokeSystem();
    EXPECT_EQ(sparks.Owner().Name(), "Sparks");
    EXPECT_EQ(smoke.Owner().Name(), "Smoke");
    for (const ParticleSystem* s : {&sparks, &smoke}) {
        // Unscaled time keeps the particles moving while the game is paused.
        EXPECT_TRUE(s->useUnscaledTime);
        EXPECT_EQ(s->simulationSpace, ParticleSystem::Space::World);
        EXPECT_FALSE(s->looping);
        // The systems do not emit by themselves; the particles come from the effect calls, which
        // choose position and velocity.
        EXPECT_FALSE(s->emission.enabled);
        EXPECT_FALSE(s->shape.enabled);
    }
    EXPECT_EQ(sparks.maxParticles, 800);
    EXPECT_EQ(smoke.maxParticles, 200);
    EXPECT_EQ(sparks.rendering.mode, ParticleSystem::RenderMode::Stretched);
    EXPECT_FLOAT_EQ(sparks.rendering.velocityScale, 0.045f);
    EXPECT_FLOAT_EQ(sparks.rendering.lengthScale, 1.2f);
    EXPECT_EQ(smoke.rendering.mode, ParticleSystem::RenderMode::Billboard);
    EXPECT_EQ(sparks.rendering.material->Name(), "FxSparks");
    // The sparks are brightened threefold on a copy of the additive material, since glows use the
    // original.
    EXPECT_EQ(sparks.rendering.material->GetColor("_BaseColor"), Color(3, 3, 3, 1));
    EXPECT_EQ(FxKit::Additive()->GetColor("_BaseColor"), Color(1)) << "the copy leaves the kit's material alone";
    EXPECT_EQ(smoke.rendering.material, FxKit::SmokeMaterial());
    EXPECT_FLOAT_EQ(sparks.sizeOverLifetime.size.Evaluate(0), 1);
    EXPECT_FLOAT_EQ(sparks.sizeOverLifetime.size.Evaluate(1), 0);
    EXPECT_FLOAT_EQ(smoke.sizeOverLifetime.size.Evaluate(0), 0.55f);
    EXPECT_FLOAT_EQ(smoke.sizeOverLifetime.size.Evaluate(1), 1.6f);
    // Sparks keep full alpha for the first half of their life and then fade evenly, so 0.75 gives
    // 0.5. Smoke starts at 0 and is fully in at 0.15.
    EXPECT_FLOAT_EQ(sparks.colorOverLifetime.color.Evaluate(0.5f).a, 1);
    EXPECT_FLOAT_EQ(sparks.colorOverLifetime.color.Evaluate(0.75f).a, 0.5f);
    EXPECT_FLOAT_EQ(smoke.colorOverLifetime.color.Evaluate(0).a, 0);
    EXPECT_FLOAT_EQ(smoke.colorOverLifetime.color.Evaluate(0.15f).a, 1);
    EXPECT_TRUE(smoke.limitVelocityOverLifetime.enabled);
    EXPECT_FLOAT_EQ(smoke.limitVelocityOverLifetime.limit, 0.4f);
    EXPECT_FLOAT_EQ(smoke.limitVelocityOverLifetime.dampen, 0.15f);
    EXPECT_FALSE(sparks.limitVelocityOverLifetime.enabled);
}

TEST_F(FxKitTest, AFloodOfSparksAndSmokeStaysWithinTheSystemsCaps) {
    // Asks for 2000 sparks and 1000 puffs without running a frame, so no particle dies and the
    // caps alone limit the counts.
    for (int i = 0; i < 50; ++i) {
        FxKit::Sparks(Here, 40, Teal, 1, 1, 5, Vec3(0), 1, 0);
        FxKit::Smoke(Here, 20, Teal, 1, 5, 1);
    }
    EXPECT_EQ(Runner().SparkSystem().ParticleCount(), 800);
    EXPECT_EQ(Runner().SmokeSystem().ParticleCount(), 200);
}

TEST_F(FxKitTest, SmokePuffsRiseAndDriftFromWithinTheSpread) {
    const Color grey(0.5f, 0.5f, 0.5f, 0.4f);
    FxKit::Smoke(Here, 100, grey, 2, 1, 0.5f);
    for (const auto& p : Runner().SmokeSystem().Particles()) {
        ASSERT_LE(glm::length(p.position - Here), 0.5f + 1e-4f);
        ASSERT_GE(p.velocity.y, 0.3f - 1e-5f);
        ASSERT_LE(p.velocity.y, 0.9f + 1e-5f);
        ASSERT_LE(std::abs(p.velocity.x), 0.4f + 1e-5f);
        ASSERT_LE(std::abs(p.angularVelocity), 40 + 1e-4f);
        // The size of 2 varies from 0.7 to 1.3 times, as it does for sparks.
        ASSERT_GE(p.startSize, 1.4f - 1e-5f);
        ASSERT_LE(p.startSize, 2.6f + 1e-5f);
        ASSERT_EQ(p.startColor, grey);
    }
}

TEST_F(FxKitTest, GlowsSwellAndStarsShrinkWhileBothFade) {
    FxKit::Glow(Here, 2, Color(0.5f, 0.25f, 1, 0.8f), 1, 3);
    FxKit::Star(Here, 2, Teal, 1, 1);
    const GlowItem& glow = Runner().Glows()[0];
    const GlowItem& star = Runner().Glows()[1];
    // A glow starts at 0.55 of its size and swells to the full size; a star starts at 1.15 and
    // shrinks to 0.6.
    EXPECT_FLOAT_EQ(glow.t->LocalScale().x, 2 * 0.55f);
    EXPECT_FLOAT_EQ(star.t->LocalScale().x, 2 * 1.15f);
    // The intensity of 3 multiplies red, green and blue, but not alpha, which is left to the fade.
    EXPECT_EQ(*glow.r->GetColor("_BaseColor"), Color(1.5f, 0.75f, 3, 0.8f));
    EXPECT_FLOAT_EQ(glow.spin, 0);
    EXPECT_LE(std::abs(star.spin), 160);
    Frame(0.5f);  // capped to a third of a second
    const float k = Time::MaxDelta;
    // With k at a third, 1 - (2/3)^2 is 5/9, so the glow stands at 0.8 of its size, 1.6. The star
    // shrinks evenly to about 1.93, and the glow's alpha falls to 4/9 of 0.8, about 0.36.
    EXPECT_NEAR(glow.t->LocalScale().x, 2 * (0.55f + 0.45f * (1 - (1 - k) * (1 - k))), 1e-4f);
    EXPECT_NEAR(star.t->LocalScale().x, 2 * (1.15f - 0.55f * k), 1e-4f);
    EXPECT_NEAR(glow.r->GetColor("_BaseColor")->a, 0.8f * (1 - k) * (1 - k), 1e-4f);
}

TEST_F(FxKitTest, EffectsKeepAnimatingWhileTheGameIsPaused) {
    Time::SetScale(0);
    FxKit::Glow(Here, 1, Teal, 0.1f, 1);
    FxKit::Sparks(Here, 3, Teal, 1, 1, 0.5f, Vec3(0), 1, 0);
    ImpactFx::Ring(Here, 1, Teal, 0.1f, 0.1f);
    Frame(0.05f);
    EXPECT_GT(Runner().SparkSystem().Particles()[0].age, 0);
    // Brings the total to 0.11 s, past the 0.1 s of the glow and the ring, although scaled time
    // has not moved.
    Frame(0.06f);
    EXPECT_EQ(Busy(false), 0);
    EXPECT_EQ(BusyRings(), 0);
}

TEST_F(FxKitTest, PresetsPlayTheirPartsWithTheirCounts) {
    struct Case {
        const char* name;
        void (*play)();
        int glows, stars, sparks, smoke, lights, rings;
    };
    // Six sparks at a scale of 0.75 make 4.5 and seven at 0.5 make 3.5. Both cases expect 4, as
    // rounding half to even gives.
    const Case cases[] = {
        {"muzzle", [] { FxKit::Muzzle(Here, Vec3(1, 0, 0), Teal, 1, true); }, 1, 1, 6, 2, 1, 0},
        {"muzzle without smoke, scale 0.75", [] { FxKit::Muzzle(Here, Vec3(1, 0, 0), Teal, 0.75f, false); }, 1, 1, 4, 0,
         1, 0},
        {"hit", [] { FxKit::Hit(Here, Teal, 1, false); }, 1, 0, 7, 0, 0, 0},
        {"hit at half scale", [] { FxKit::Hit(Here, Teal, 0.5f, false); }, 1, 0, 4, 0, 0, 0},
        {"critical hit", [] { FxKit::Hit(Here, Teal, 1, true); }, 1, 1, 14, 0, 1, 1},
        {"blast", [] { FxKit::Blast(Here, 1, Teal, true); }, 2, 1, 24, 5, 1, 2},
        {"small blast without smoke", [] { FxKit::Blast(Here, 0.25f, Teal, false); }, 2, 1, 18, 0, 1, 2},
    };
    for (const Case& c : cases) {
        // Starts from empty pools, so the counts belong to one preset alone.
        Reset();
        c.play();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Busy(false), c.glows);
        EXPECT_EQ(Busy(true), c.stars);
        EXPECT_EQ(Runner().SparkSystem().ParticleCount(), c.sparks);
        EXPECT_EQ(Runner().SmokeSystem().ParticleCount(), c.smoke);
        EXPECT_EQ(BusyLights(), c.lights);
        EXPECT_EQ(BusyRings(), c.rings);
    }
}

TEST_F(FxKitTest, PresetsSizeTheirGlowsStarsAndLightsByScaleAndRadius) {
    // At a scale of 2 the glow is 1.6 and the star 1.8 in size, and the light's intensity is 4
    // with a range of 5.
    FxKit::Muzzle(Here, Vec3(1, 0, 0), Teal, 2, false);
    EXPECT_EQ(BusySizes(false), std::vector<float>{0.8f * 2});
    EXPECT_EQ(BusySizes(true), std::vector<float>{0.9f * 2});
    EXPECT_FLOAT_EQ(Runner().Lights()[0].intensity, 4);
    EXPECT_FLOAT_EQ(Runner().Lights()[0].light->range, 5);
    for (const auto& p : Runner().SparkSystem().Particles()) ASSERT_GT(p.velocity.x, 0) << "fanned along dir";

    // Clears the muzzle's items, which would otherwise be counted among those of the blast.
    Reset();
    FxKit::Blast(Here, 2, Color(0.2f, 0.4f, 0.6f, 1), false);
    EXPECT_EQ(BusySizes(false), (std::vector<float>{1.1f * 2, 2.2f * 2}));
    EXPECT_EQ(BusySizes(true), std::vector<float>{2.4f * 2});
    EXPECT_FLOAT_EQ(Runner().Lights()[0].light->range, 7);
    // The blast has glows of 2.2 and 4.4, so a size under 3 picks the inner one whatever its place
    // in the pool.
    const auto& core =
        *std::find_if(Runner().Glows().begin(), Runner().Glows().end(), [](const GlowItem& g) { return g.size < 3; });
    // Whitening moves a channel towards 1 by a share of the gap: 0.2 + 0.8 x 0.6 = 0.68.
    EXPECT_NEAR(core.color.r, 0.2f + 0.8f * 0.6f, 1e-5f) << "the core is whitened by 0.6";
    std::vector<float> radii;
    for (const auto& handle : ImpactFx::Pool()) {
        ImpactFxItem* item = handle.Get();
        ASSERT_NE(item, nullptr);
        // The blast drops its rings 0.3 below its centre, and a ring lies 0.06 above its own
        // point: 2 - 0.3 + 0.06 = 1.76.
        EXPECT_NEAR(item->Owner().Position().y, Here.y - 0.3f + 0.06f, 1e-5f);
        // A new ring is drawn at 0.15 of its final radius. No frame has run, so dividing by that
        // share gives the radius back: 0.21 means 1.4.
        radii.push_back(item->Owner().LocalScale().x / 0.15f);
    }
    std::sort(radii.begin(), radii.end());
    ASSERT_EQ(radii.size(), 2u);
    EXPECT_NEAR(radii[0], 0.7f * 2, 1e-4f);
    EXPECT_NEAR(radii[1], 1.15f * 2, 1e-4f);
}

TEST_F(FxKitTest, ASceneSwitchTakesTheRunnerAndTheNextEffectBuildsAFreshOne) {
    World::RegisterScene("FxA", [] {});
    World::RegisterScene("FxB", [] {});
    World::LoadSceneNow("FxA");
    // Overfills the glow and light pools, so that anything left over after the switch would show
    // in the counts below.
    for (int i = 0; i < 120; ++i) FxKit::Glow(Here, 1, Teal, 5, 1);
    for (int i = 0; i < 9; ++i) FxKit::Light(Here, Teal, 1, 1, 5);
    FxKitRunner* first = FxKit::Runner();
    ASSERT_EQ(first->Glows().size(), 80u);
    // The runner belongs to the old scene and goes with it, so the pointer taken above must not be
    // used from here on.
    World::LoadSceneNow("FxB");
    EXPECT_EQ(FxKitRunner::Instance(), nullptr);
    EXPECT_EQ(CountNamed("FxKit"), 0);
    FxKit::Star(Here, 1, Teal, 5, 1);
    ASSERT_NE(FxKitRunner::Instance(), nullptr);
    EXPECT_EQ(CountNamed("FxKit"), 1);
    // One item proves that the pool is new; the old one held 80 glows and would have had no room
    // for a star.
    EXPECT_EQ(Runner().Glows().size(), 1u);
    EXPECT_EQ(Busy(true), 1);
    EXPECT_TRUE(Runner().Lights().empty());
}

}  // namespace
