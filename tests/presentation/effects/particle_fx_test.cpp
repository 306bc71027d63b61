/*
 * Covers the three ways particles are made: shared systems that sparks and shards are emitted
 * into, one-shot bursts and puffs that destroy themselves, and loops that last until their owner
 * destroys them. The tests find each system by its object name, compare its settings with the
 * expected recipe, and step frames to check particle counts and clean-up. Shared systems hold
 * their particles as soon as the emit call returns, whereas bursts and puffs are given a frame
 * before being counted. A null material makes every one of these calls do nothing.
 */
#include "presentation/effects/particle_fx.h"

#include "effects_fixture.h"
#include "engine/core/scene_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "presentation/effects/dust_puff.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr Vec3 Here(2, 1, -1);

class ParticleFxTest : public EffectsTest {
protected:
    // The base set-up has to come first, because the load below needs the resources it prepares.
    void SetUp() override {
        EffectsTest::SetUp();
        dust = Resources::Load<Material>(FxMaterials::Dust);
    }

    std::shared_ptr<Material> dust;

    // Looks a system up by the name of its object. A missing object or component throws, which
    // ends the test with a message, so callers always receive a valid reference.
    static ParticleSystem& System(std::string_view name) {
        SceneObject* object = World::Find(name);
        ParticleSystem* system = object != nullptr ? object->GetComponent<ParticleSystem>() : nullptr;
        if (system == nullptr) throw std::runtime_error("no particle system named " + std::string(name));
        return *system;
    }
};

TEST_F(ParticleFxTest, WithoutAMaterialNothingIsMade) {
    const std::shared_ptr<Material> none;
    ParticleFx::EmitSparks(Here, 5, none);
    ParticleFx::EmitShards(Here, Color(1), 5, none);
    ParticleFx::Burst(BuildingEffect::WoodChips, Here, none);
    EXPECT_EQ(ParticleFx::CreateLoop(BuildingEffect::Embers, Here, none), nullptr);
    DustPuff::Spawn(Here, none, Color(1), 1, 5, 1);
    // No roots at all means that not even an empty holder object was created before the material
    // was checked.
    EXPECT_TRUE(World::Roots().empty());
}

TEST_F(ParticleFxTest, SparksWithoutAColourAreWarmAndOpaque) {
    ParticleFx::EmitSparks(Here, 50, dust);
    ParticleSystem* sparks = &System("Fx_SharedSparks");
    ASSERT_NE(sparks, nullptr);
    EXPECT_FLOAT_EQ(sparks->gravityModifier, 0.3f);
    EXPECT_EQ(sparks->maxParticles, 600);
    EXPECT_FALSE(sparks->useUnscaledTime);
    for (const auto& p : sparks->Particles()) {
        // No frame has run since the emit, so the sparks still sit exactly at the emission point.
        ASSERT_EQ(p.position, Here);
        ASSERT_FLOAT_EQ(p.startColor.r, 1);
        ASSERT_FLOAT_EQ(p.startColor.a, 1);
        ASSERT_GE(p.startColor.g, 0.45f - 1e-5f);
        // The slowest climb allowed is 0.2 x 1.2 = 0.24 units per second.
        ASSERT_GE(p.velocity.y, 0.2f * 1.2f - 1e-4f) << "every spark flies upward";
        ASSERT_GE(p.startSize, 0.04f - 1e-6f);
        ASSERT_LE(p.lifetime, 0.5f + 1e-6f);
    }
    ParticleFx::EmitSparks(Here, 1, dust, Color(0.1f, 0.2f, 0.3f, 0.4f));
    // The newest particle is the last in the list. A colour that is passed in is used unchanged,
    // including its alpha of 0.4, instead of the warm opaque range.
    EXPECT_EQ(sparks->Particles().back().startColor, Color(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST_F(ParticleFxTest, TheFirstMaterialStaysWithTheSharedSystem) {
    ParticleFx::EmitSparks(Here, 1, dust);
    // The second call joins the system that already exists, so its different material is ignored
    // and both sparks end up in one place.
    ParticleFx::EmitSparks(Here, 1, std::make_shared<Material>("Corvane/Unlit", "Other"));
    EXPECT_EQ(System("Fx_SharedSparks").rendering.material, dust);
    EXPECT_EQ(CountNamed("Fx_SharedSparks"), 1);
    EXPECT_EQ(System("Fx_SharedSparks").ParticleCount(), 2);
}

TEST_F(ParticleFxTest, AFloodOfShardsStaysWithinTheCapAndASceneSwitchRebuildsTheSystem) {
    World::RegisterScene("FxA", [] {});
    World::LoadSceneNow("FxA");
    // This asks for 100 x 20 = 2000 shards, of which 800 may be alive at once.
    for (int i = 0; i < 100; ++i) ParticleFx::EmitShards(Here, Color(0.5f, 0.2f, 0.2f, 1), 20, dust);
    ParticleSystem* shards = &System("Fx_SharedShards");
    ASSERT_NE(shards, nullptr);
    EXPECT_EQ(shards->ParticleCount(), 800);
    EXPECT_FLOAT_EQ(shards->gravityModifier, 1.6f);
    for (const auto& p : shards->Particles()) {
        ASSERT_LE(glm::length(p.position - Here), 0.15f + 1e-4f);
        ASSERT_GE(p.startColor.r, 0.5f - 1e-5f);
        // A shard may be lighter than the given colour but not darker: red starts at 0.5 and moves
        // at most 30% of the way to 1, which is 0.65.
        ASSERT_LE(p.startColor.r, 0.5f + 0.5f * 0.3f + 1e-5f);
    }
    // Loading the same scene again still destroys its objects, so the next emit must notice that
    // the shared system is gone and build another one. The count of 3 shows that nothing was
    // carried over.
    World::LoadSceneNow("FxA");
    EXPECT_EQ(CountNamed("Fx_SharedShards"), 0);
    ParticleFx::EmitShards(Here, Color(1), 3, dust);
    EXPECT_EQ(CountNamed("Fx_SharedShards"), 1);
    EXPECT_EQ(System("Fx_SharedShards").ParticleCount(), 3);
}

TEST_F(ParticleFxTest, BurstsAreSetUpFromTheirRecipesAndCleanUpAfterThemselves) {
    struct Case {
        BuildingEffect effect;
        const char* name;
        Color color;
        float gravity;
        ParticleShape::Type shape;
        float angle, radius;
        int count;
    };
    // An angle of 0 marks a recipe without a cone, for which the angle and direction checks below
    // are skipped.
    const Case cases[] = {
        {BuildingEffect::WoodChips,
         "Fx_WoodChips",
         {0.62f, 0.44f, 0.26f, 1},
         1.2f,
         ParticleShape::Type::Cone,
         35,
         0.15f,
         10},
        {BuildingEffect::StoneDust,
         "Fx_StoneDust",
         {0.78f, 0.76f, 0.73f, 0.7f},
         0.2f,
         ParticleShape::Type::Sphere,
         0,
         0.3f,
         14},
        {BuildingEffect::Splash, "Fx_Splash", {0.85f, 0.93f, 1, 0.9f}, 1.5f, ParticleShape::Type::Cone, 25, 0.2f, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        ParticleFx::Burst(c.effect, Here, dust);
        ParticleSystem* burst = &System(c.name);
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->Owner().Position(), Here);
        EXPECT_EQ(burst->startColor.min, c.color);
        EXPECT_FLOAT_EQ(burst->gravityModifier, c.gravity);
        EXPECT_EQ(burst->shape.type, c.shape);
        EXPECT_FLOAT_EQ(burst->shape.radius, c.radius);
        if (c.angle > 0) {
            EXPECT_FLOAT_EQ(burst->shape.angle, c.angle);
            // The cone opens along its local z axis, so the shape's rotation has to turn z onto
            // world up.
            EXPECT_NEAR((burst->shape.rotation * Vec3(0, 0, 1)).y, 1, 1e-5f) << "the cone points up";
        }
        EXPECT_FALSE(burst->looping);
        // The alpha factor stays at 1 until at least 60% of a particle's life and reaches 0 at its
        // end, so particles fade out instead of vanishing.
        EXPECT_FLOAT_EQ(burst->colorOverLifetime.color.Evaluate(0.6f).a, 1);
        EXPECT_FLOAT_EQ(burst->colorOverLifetime.color.Evaluate(1).a, 0);
        Frame(0.02f);
        EXPECT_EQ(burst->ParticleCount(), c.count);
        // Twelve steps of 0.2 s cover 2.4 s, enough for the last particle to die and the object to
        // remove itself.
        for (int i = 0; i < 12; ++i) Frame(0.2f);
        EXPECT_EQ(CountNamed(c.name), 0) << "a burst destroys itself once its particles are gone";
    }
}

// Burst and CreateLoop each accept only their own effects. Handing one the other's effect, or
// None, must be a silent no-op with no object left in the world.
TEST_F(ParticleFxTest, EffectsWithoutABurstOrLoopLeaveNothingBehind) {
    for (BuildingEffect e : {BuildingEffect::None, BuildingEffect::ChimneySmoke, BuildingEffect::Embers})
        ParticleFx::Burst(e, Here, dust);
    for (BuildingEffect e : {BuildingEffect::None, BuildingEffect::WoodChips, BuildingEffect::Splash})
        EXPECT_EQ(ParticleFx::CreateLoop(e, Here, dust), nullptr);
    Frame(0.02f);
    EXPECT_TRUE(World::Roots().empty());
}

TEST_F(ParticleFxTest, LoopsKeepEmittingUntilTheirOwnerDestroysThem) {
    // The caller receives the object and is responsible for destroying it, since a loop never ends
    // by itself.
    SceneObject* smoke = ParticleFx::CreateLoop(BuildingEffect::ChimneySmoke, Here, dust);
    SceneObject* embers = ParticleFx::CreateLoop(BuildingEffect::Embers, Here, dust);
    ASSERT_NE(smoke, nullptr);
    ASSERT_NE(embers, nullptr);
    EXPECT_EQ(smoke->Name(), "Fx_ChimneySmoke");
    EXPECT_EQ(embers->Name(), "Fx_Embers");
    auto& s = *smoke->GetComponent<ParticleSystem>();
    auto& e = *embers->GetComponent<ParticleSystem>();
    EXPECT_TRUE(s.looping);
    EXPECT_FLOAT_EQ(s.duration, 5);
    EXPECT_FLOAT_EQ(s.emission.rateOverTime, 2.5f);
    EXPECT_FLOAT_EQ(e.emission.rateOverTime, 6);
    // Negative gravity makes the embers drift upwards.
    EXPECT_FLOAT_EQ(e.gravityModifier, -0.05f);
    EXPECT_FLOAT_EQ(s.sizeOverLifetime.size.Evaluate(0), 0.5f);
    // Smoke swells from 0.5 to 1.8 times its start size, 3.6 times wider by the end of its life.
    EXPECT_FLOAT_EQ(s.sizeOverLifetime.size.Evaluate(1), 1.8f);
    EXPECT_TRUE(s.velocityOverLifetime.enabled);
    // World space keeps the smoke drifting the same way however its object is turned.
    EXPECT_EQ(s.velocityOverLifetime.space, ParticleSystem::Space::World);
    EXPECT_FLOAT_EQ(s.velocityOverLifetime.x.min, 0.12f);
    EXPECT_FLOAT_EQ(s.velocityOverLifetime.z.max, 0.1f);
    EXPECT_FALSE(e.velocityOverLifetime.enabled);
    for (int i = 0; i < 60; ++i) Frame(0.2f);  // twelve seconds: more than two cycles
    EXPECT_EQ(CountNamed("Fx_ChimneySmoke"), 1);
    EXPECT_TRUE(s.IsEmitting());
    EXPECT_GT(e.ParticleCount(), 0);
}

TEST_F(ParticleFxTest, ParticleEffectsFreezeWhileTheGameIsPaused) {
    ParticleFx::EmitSparks(Here, 3, dust);
    // With a time scale of 0 the 0.2 s frame adds no scaled time, so the spark must not age at
    // all.
    Time::SetScale(0);
    Frame(0.2f);
    EXPECT_FLOAT_EQ(System("Fx_SharedSparks").Particles()[0].age, 0);
}

TEST_F(ParticleFxTest, ADustPuffIsAFlatRingThatDestroysItself) {
    const Color sand(0.85f, 0.78f, 0.62f, 0.4f);
    DustPuff::Spawn(Here, dust, sand, 0.5f, 12, 2);
    ParticleSystem* puff = &System("DustPuff");
    ASSERT_NE(puff, nullptr);
    // The speed passed in is the upper limit; the lower one is 40% of it, 0.4 x 2 = 0.8.
    EXPECT_FLOAT_EQ(puff->startSpeed.min, 0.8f);
    EXPECT_FLOAT_EQ(puff->startSpeed.max, 2);
    EXPECT_FLOAT_EQ(puff->gravityModifier, 0.6f);
    EXPECT_FALSE(puff->useUnscaledTime);
    // A single millisecond lets the puff emit while its particles are still practically on their
    // starting circle.
    Frame(0.001f);
    ASSERT_EQ(puff->ParticleCount(), 12);
    for (const auto& p : puff->Particles()) {
        ASSERT_NEAR(p.position.y, Here.y, 1e-3f) << "the circle lies flat";
        ASSERT_LE(Math::DistanceXZ(p.position, Here), 0.5f + 1e-3f);
        ASSERT_EQ(p.startColor, sand);
        ASSERT_GE(p.startSize, 0.15f - 1e-5f);
        ASSERT_LE(p.startSize, 0.35f + 1e-5f);
    }
    // Another 1.6 s lets all the particles die, after which the puff's object must be gone.
    for (int i = 0; i < 8; ++i) Frame(0.2f);
    EXPECT_EQ(CountNamed("DustPuff"), 0);
}

}  // namespace
