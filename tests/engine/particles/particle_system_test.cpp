/*
 * Checks the particle system from emission through motion and death to the quads it draws. Most
 * tests take a silent system from Quiet, change the one setting under test, step it by hand with
 * Simulate or Run, and then read the particle list or the batch filled by BuildGeometry. The last
 * two load a scene and run whole world frames instead, because starting by itself,
 * self-destruction and unscaled time depend on the world loop. Expected numbers follow from rate,
 * step and lifetime, so changing a step size usually means working them out again.
 */
#include "engine/particles/particle_system.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "fx_test_support.h"
#include "world_frame.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

namespace {

using fx_test::Camera;
using fx_test::FakeMaterial;

// World and Time are global state, so both are reset before and after each test; otherwise objects
// or a changed time scale could leak into the next one.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Clear();
        Time::Reset();
    }
    void TearDown() override {
        World::Clear();
        Time::Reset();
    }

    /// A playing system that emits nothing by itself and whose particles live long and stand still.
    ParticleSystem& Quiet(const char* name = "Fx") {
        // The reference belongs to the world and must not be used after World::Clear. A lifetime
        // of 100 s outlasts these tests, so a particle count equals the number of births unless a
        // test shortens it.
        ParticleSystem& system = World::CreateObject(name).AddComponent<ParticleSystem>();
        system.emission.rateOverTime = 0;
        system.startSpeed = 0;
        system.startLifetime = 100;
        system.shape.type = ParticleShape::Type::None;
        system.rendering.material = FakeMaterial();
        system.SetSeed(7);
        system.Play();
        return system;
    }

    static void Run(ParticleSystem& system, float seconds, float step) {
        // Rounds to the nearest whole step, since a quotient such as 1 / 0.1f may land just under
        // 10 and truncation would lose a step. A remainder is dropped: 4.02 s at 1/60 s gives 241
        // steps.
        int steps = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < steps; ++i) system.Simulate(step);
    }

    /// The live particles of the named object's system, or -1 when there is no such system.
    static int CountOf(const char* name) {
        // A missing object must not look like an empty system, hence -1 rather than 0.
        SceneObject* object = World::Find(name);
        ParticleSystem* system = object != nullptr ? object->GetComponent<ParticleSystem>() : nullptr;
        return system != nullptr ? system->ParticleCount() : -1;
    }

    static void Frame(float seconds) { WorldFrame(seconds); }
};

TEST_F(ParticleSystemTest, RateEmitsItsShareOfEachStepAndCarriesTheFractions) {
    ParticleSystem& exact = Quiet("Exact");
    exact.emission.rateOverTime = 10;
    // Each step owes 2.5 particles, so four steps reach 10 only if the halves are carried over.
    Run(exact, 1, 0.25f);
    EXPECT_EQ(exact.ParticleCount(), 10);

    // 2.5 a second in frames of 1/60 s owes a fraction every frame; none of it may be lost.
    ParticleSystem& smoke = Quiet("Smoke");
    smoke.emission.rateOverTime = 2.5f;
    // 241 steps last about 4.017 s and owe 10.04 particles. The little extra beyond 4 s keeps
    // float rounding from deciding whether the tenth is born.
    Run(smoke, 4.02f, 1.0f / 60.0f);
    EXPECT_EQ(smoke.ParticleCount(), 10);

    ParticleSystem& off = Quiet("Off");
    off.emission.rateOverTime = 50;
    off.emission.enabled = false;
    Run(off, 1, 0.1f);
    EXPECT_EQ(off.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAndNotWhilePaused) {
    ParticleSystem& system = Quiet();
    system.duration = 1;
    // Each burst is a time within the cycle and a count: 5 at the start and 3 halfway through the
    // 1 s cycle.
    system.emission.bursts = {{0, 5}, {0.5f, 3}};

    system.Simulate(0);  // A paused frame: no time passes, so the burst at 0 waits.
    EXPECT_EQ(system.ParticleCount(), 0);
    system.Simulate(0.1f);
    EXPECT_EQ(system.ParticleCount(), 5);
    // Runs from 0.1 to 0.6 s, past the second burst: 5 + 3.
    Run(system, 0.5f, 0.1f);
    EXPECT_EQ(system.ParticleCount(), 8);
    Run(system, 0.5f, 0.1f);  // Wraps into the second cycle.
    EXPECT_EQ(system.ParticleCount(), 13);
    EXPECT_TRUE(system.IsEmitting());

    // A step as long as a whole cycle fires each burst once, across the wrap.
    system.Simulate(1.0f);
    // The step goes from 1.1 to 2.1 s. It passes the burst at 0.5 of the second cycle and the one
    // at 0 of the third, so 13 + 3 + 5.
    EXPECT_EQ(system.ParticleCount(), 21);
}

TEST_F(ParticleSystemTest, OneShotStopsEmittingAfterItsDuration) {
    ParticleSystem& system = Quiet();
    system.looping = false;
    system.duration = 0.5f;
    system.emission.rateOverTime = 10;
    system.emission.bursts = {{0, 4}};
    Run(system, 2, 0.1f);
    EXPECT_FALSE(system.IsEmitting());
    // Four from the burst and five from the rate, 10 a second for 0.5 s; the remaining 1.5 s add
    // nothing.
    EXPECT_EQ(system.ParticleCount(), 4 + 5);
    // Alive is not the same as emitting: the system counts as alive while particles remain.
    EXPECT_TRUE(system.IsAlive());
}

TEST_F(ParticleSystemTest, ParticlesDieWhenTheirLifetimeIsUsedUp) {
    ParticleSystem& system = Quiet();
    system.startLifetime = RandomRange<float>(0.4f, 0.8f);
    system.Emit(200);
    float shortest = 1;
    float longest = 0;
    for (const ParticleSystem::Particle& p : system.Particles()) {
        shortest = std::min(shortest, p.lifetime);
        longest = std::max(longest, p.lifetime);
    }
    EXPECT_GE(shortest, 0.4f);
    EXPECT_LE(longest, 0.8f);
    EXPECT_LT(longest - shortest, 0.4f);
    // With 200 draws from a range 0.4 wide, a spread over 0.3 shows that lifetimes are drawn per
    // particle, not once per Emit.
    EXPECT_GT(longest - shortest, 0.3f);

    // 0.3 s is below the shortest possible lifetime, so nobody may die yet; the next 0.6 s bring
    // the age to 0.9, beyond the longest.
    Run(system, 0.3f, 0.1f);
    EXPECT_EQ(system.ParticleCount(), 200);
    Run(system, 0.6f, 0.1f);
    EXPECT_EQ(system.ParticleCount(), 0);
    for (const ParticleSystem::Particle& p : system.Particles()) EXPECT_LT(p.age, p.lifetime);

    ParticleSystem::EmitParams stillborn;
    // A particle with no lifetime must not show up in the count even before the next step.
    stillborn.startLifetime = 0;
    system.Emit(stillborn, 3);
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, CapDropsExtraParticlesAndStorageIsKept) {
    ParticleSystem& system = Quiet();
    system.maxParticles = 5;
    system.startLifetime = 0.25f;
    system.Emit(20);
    EXPECT_EQ(system.ParticleCount(), 5);
    // Compared by address later, so any reallocation of the particle list would show.
    const ParticleSystem::Particle* storage = system.Particles().data();

    // A steady stream of births and deaths at the cap never moves the storage.
    system.emission.rateOverTime = 40;
    // Two seconds at 40 a second with a life of 0.25 s would keep about 10 particles alive without
    // the cap, so the limit of 5 is under pressure throughout.
    for (int i = 0; i < 120; ++i) {
        system.Simulate(1.0f / 60.0f);
        EXPECT_LE(system.ParticleCount(), 5);
    }
    EXPECT_EQ(system.Particles().data(), storage);
    EXPECT_EQ(system.ParticleCount(), 5);
}

TEST_F(ParticleSystemTest, NonsenseSettingsNeitherHangNorOverflow) {
    struct Case {
        const char* name;
        float rate;
        float duration;
        int emitted;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Infinite and huge rates stop at the cap of 50, while a NaN or negative rate emits nothing. A
    // zero or NaN duration must not stop emission: 100 a second for one second also fills the cap.
    const Case cases[] = {
        {"endless rate", inf, 1, 50}, {"huge rate", 1e30f, 1, 50},   {"rate not a number", nan, 1, 0},
        {"negative rate", -5, 1, 0},  {"zero duration", 100, 0, 50}, {"duration not a number", 100, nan, 50},
    };
    for (const Case& c : cases) {
        ParticleSystem& system = Quiet(c.name);
        system.maxParticles = 50;
        system.emission.rateOverTime = c.rate;
        system.duration = c.duration;
        Run(system, 1, 0.1f);
        EXPECT_EQ(system.ParticleCount(), c.emitted) << c.name;
    }
    ParticleSystem& burst = Quiet("Burst");
    burst.maxParticles = 50;
    // The count must be limited before it is added or looped over: INT_MAX births would take very
    // long, and adding it to a live count could overflow. A negative count is ignored.
    burst.Emit(std::numeric_limits<int>::max());
    EXPECT_EQ(burst.ParticleCount(), 50);
    burst.Emit(-3);
    EXPECT_EQ(burst.ParticleCount(), 50);
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticlesWithoutTouchingGameplayDraws) {
    Random::InitState(42);
    // The shared generator's state is captured here and compared after both runs, so a single draw
    // from it by a particle system would fail the test.
    Random::State before = Random::GetState();
    auto make = [&](const char* name) -> ParticleSystem& {
        ParticleSystem& system = Quiet(name);
        // Replaces the seed 7 that Quiet set, so A and B share one seed although they are separate
        // objects.
        system.SetSeed(99);
        system.shape.type = ParticleShape::Type::Sphere;
        system.startSpeed = RandomRange<float>(1, 3);
        system.startSize = RandomRange<float>(0.1f, 0.3f);
        system.startLifetime = RandomRange<float>(1, 2);
        system.startColor = RandomRange<Color>(Color(1, 0, 0, 1), Color(0, 1, 0, 1));
        system.gravityModifier = 0.5f;
        system.emission.rateOverTime = 30;
        return system;
    };
    ParticleSystem& a = make("A");
    ParticleSystem& b = make("B");
    Run(a, 1.5f, 1.0f / 60.0f);
    Run(b, 1.5f, 1.0f / 60.0f);
    // Guards against an empty comparison. With lifetimes of at least 1 s, the roughly 30 births of
    // the last second are still alive.
    ASSERT_GT(a.ParticleCount(), 20);
    ASSERT_EQ(a.ParticleCount(), b.ParticleCount());
    for (int i = 0; i < a.ParticleCount(); ++i) {
        // Exact equality is intended: the same seed and the same steps must repeat the same
        // arithmetic.
        EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
        EXPECT_EQ(a.Particles()[i].startColor, b.Particles()[i].startColor);
    }
    EXPECT_EQ(Random::GetState(), before);

    ParticleSystem& c = make("C");
    c.SetSeed(100);
    Run(c, 1.5f, 1.0f / 60.0f);
    EXPECT_NE(c.Particles()[0].position, a.Particles()[0].position);
}

TEST_F(ParticleSystemTest, GravityAndDriftMoveParticlesInTheirSpace) {
    ParticleSystem& world = Quiet("World");
    world.simulationSpace = ParticleSystem::Space::World;
    world.gravityModifier = 1;
    world.Emit(1);
    Run(world, 1, 0.01f);
    EXPECT_NEAR(world.Particles()[0].velocity.y, -9.81f, 1e-3f);
    // Stepping by 0.01 s misses the exact fall of 4.905 by about 0.049, half a step's worth of the
    // final speed, which the tolerance of 0.06 allows.
    EXPECT_NEAR(world.Particles()[0].position.y, -9.81f / 2, 0.06f);

    // Chimney smoke drifts sideways in world space whatever way its object is turned.
    ParticleSystem& smoke = Quiet("Smoke");
    // A quarter turn would exchange the x and z drift if it were applied in local space. The two
    // ranges do not overlap, so such a mix-up cannot pass.
    smoke.Owner().SetEuler(Vec3(0, 90, 0));
    smoke.velocityOverLifetime.enabled = true;
    smoke.velocityOverLifetime.space = ParticleSystem::Space::World;
    smoke.velocityOverLifetime.x = RandomRange<float>(0.12f, 0.2f);
    smoke.velocityOverLifetime.z = RandomRange<float>(0.05f, 0.1f);
    smoke.Emit(20);
    Run(smoke, 1, 0.1f);
    const Mat4& toWorld = smoke.Owner().LocalToWorld();
    for (const ParticleSystem::Particle& p : smoke.Particles()) {
        // Particles here are stored in the object's space, so they are turned back to world space
        // first. After one second the distance moved equals the drift speed.
        Vec3 moved = Vec3(toWorld * Vec4(p.position, 1));
        EXPECT_GE(moved.x, 0.12f - 1e-4f);
        EXPECT_LE(moved.x, 0.2f + 1e-4f);
        EXPECT_GE(moved.z, 0.05f - 1e-4f);
        EXPECT_LE(moved.z, 0.1f + 1e-4f);
        EXPECT_NEAR(moved.y, 0, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheirObjectAndWorldOnesStayBehind) {
    ParticleSystem& local = Quiet("Local");
    ParticleSystem& world = Quiet("World");
    world.simulationSpace = ParticleSystem::Space::World;
    local.Emit(1);
    world.Emit(1);
    // The objects move after the emission and without another Simulate, so the local particle's
    // shift must come from the transform read while drawing.
    local.Owner().SetPosition(Vec3(5, 0, 0));
    world.Owner().SetPosition(Vec3(5, 0, 0));

    CameraView camera = Camera(Vec3(0, 0, -10));
    DynamicBatch batch;
    local.BuildGeometry(camera, batch);
    world.BuildGeometry(camera, batch);
    ASSERT_EQ(batch.draws.size(), 2u);
    auto centre = [&](const DynamicDraw& draw) {
        Vec3 sum(0);
        // Each system adds one draw holding a single quad; averaging its four corners gives the
        // particle's position whatever its size.
        for (std::uint32_t i = 0; i < 4; ++i) sum += batch.vertices[draw.firstVertex + i].position;
        return sum / 4.0f;
    };
    EXPECT_NEAR(centre(batch.draws[0]).x, 5, 1e-5f);
    EXPECT_NEAR(centre(batch.draws[1]).x, 0, 1e-5f);
}

TEST_F(ParticleSystemTest, LimitTakesAwayTheDampenedShareOfExcessSpeed) {
    ParticleSystem& system = Quiet();
    // Enabled, a speed limit of 0.4 and a dampening of 0.15 for each 1/60 s.
    system.limitVelocityOverLifetime = {true, 0.4f, 0.15f};
    ParticleSystem::EmitParams fast;
    fast.velocity = Vec3(0, 2.4f, 0);
    system.Emit(fast, 1);
    system.Simulate(1.0f / 60.0f);
    // The excess over the limit is 2.4 - 0.4 = 2.0, and 85 percent of it survives one step,
    // leaving a speed of 2.1.
    EXPECT_NEAR(system.Particles()[0].velocity.y, 0.4f + 2.0f * 0.85f, 1e-4f);
    // Two frames at 30 a second dampen as much as four at 60 would.
    system.Simulate(1.0f / 30.0f);
    system.Simulate(1.0f / 30.0f);
    // The exponent counts sixtieths of a second: one from the first step and two from each of the
    // two longer ones.
    EXPECT_NEAR(system.Particles()[0].velocity.y, 0.4f + 2.0f * std::pow(0.85f, 5.0f), 1e-4f);
    Run(system, 5, 0.1f);
    // The excess fades towards nothing, but the speed must settle at the limit and not drop below
    // it.
    EXPECT_NEAR(glm::length(system.Particles()[0].velocity), 0.4f, 1e-3f);
}

TEST_F(ParticleSystemTest, ExplicitEmitKeepsWhatItIsGiven) {
    ParticleSystem& system = Quiet();
    system.simulationSpace = ParticleSystem::Space::World;
    system.shape.type = ParticleShape::Type::Sphere;
    // The sphere shape and the distant owner are there to be ignored: explicit parameters in world
    // space must not be offset or redirected by them.
    system.Owner().SetPosition(Vec3(9, 9, 9));
    ParticleSystem::EmitParams spark;
    spark.position = Vec3(1, 2, 3);
    spark.velocity = Vec3(0, 4, 0);
    spark.startSize = 0.05f;
    spark.startLifetime = 0.3f;
    spark.startColor = Color(1, 0.8f, 0.4f, 1);
    spark.rotation = 45;
    spark.angularVelocity = 90;
    system.Emit(spark, 1);
    const ParticleSystem::Particle& p = system.Particles()[0];
    EXPECT_EQ(p.position, Vec3(1, 2, 3));
    EXPECT_EQ(p.velocity, Vec3(0, 4, 0));
    EXPECT_FLOAT_EQ(p.startSize, 0.05f);
    EXPECT_FLOAT_EQ(p.lifetime, 0.3f);
    EXPECT_EQ(p.startColor, Color(1, 0.8f, 0.4f, 1));
    system.Simulate(0.1f);
    // Read from the list again after the step rather than through the earlier reference. 45
    // degrees plus 90 a second for 0.1 s is 54.
    EXPECT_NEAR(system.Particles()[0].rotation, 54, 1e-4f);
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheParticlesLife) {
    ParticleSystem& system = Quiet();
    system.startSize = 2;
    system.startLifetime = 1;
    system.startColor = Color(1, 0.5f, 0.5f, 0.8f);
    system.sizeOverLifetime = {true, Curve::Linear(1, 0)};
    Gradient fade;
    // The colour stays white; the alpha holds at 1 until half of life, then falls to 0 at the end,
    // so it is 0.5 at three quarters.
    fade.SetKeys({{0, Color(1)}}, {{0, 1}, {0.5f, 1}, {1, 0}});
    system.colorOverLifetime = {true, fade};
    system.Emit(1);
    Run(system, 0.75f, 0.25f);

    CameraView camera = Camera(Vec3(0, 0, -10));
    DynamicBatch batch;
    system.BuildGeometry(camera, batch);
    ASSERT_EQ(batch.vertices.size(), 4u);
    // A quarter of life left: a quarter of the size, half the alpha.
    EXPECT_NEAR(glm::length(batch.vertices[2].position - batch.vertices[0].position), 0.5f * std::sqrt(2.0f), 1e-5f);
    // The gradient multiplies the start colour: 0.8 * 0.5 = 0.4 in alpha, while green keeps its
    // 0.5 because the gradient is white.
    EXPECT_NEAR(batch.vertices[0].color.a, 0.4f, 1e-5f);
    EXPECT_NEAR(batch.vertices[0].color.g, 0.5f, 1e-5f);
}

TEST_F(ParticleSystemTest, QuadsFaceTheCameraInEachRenderMode) {
    ParticleSystem& system = Quiet();
    system.simulationSpace = ParticleSystem::Space::World;
    system.startSize = 0.5f;
    system.startRotation = RandomRange<float>(0, 360);
    system.shape.type = ParticleShape::Type::Sphere;
    system.startSpeed = RandomRange<float>(1, 4);
    system.Emit(30);
    system.Simulate(0.05f);

    CameraView camera = Camera(Vec3(3, 8, -6), Math::Euler(40, -25, 0));
    DynamicBatch batch;
    system.BuildGeometry(camera, batch);
    ASSERT_EQ(batch.vertices.size(), 120u);
    ASSERT_EQ(batch.indices.size(), 180u);
    for (std::size_t q = 0; q < batch.vertices.size(); q += 4) {
        Vec3 centre(0);
        for (std::size_t i = 0; i < 4; ++i) centre += batch.vertices[q + i].position;
        centre /= 4.0f;
        for (std::size_t i = 0; i < 4; ++i) {
            // Quads lie parallel to the view plane, perpendicular to the camera's forward axis
            // rather than to the line from each particle to the eye. The random roll must not tilt
            // them out of it.
            EXPECT_NEAR(glm::dot(batch.vertices[q + i].position - centre, camera.forward), 0, 1e-5f);
            EXPECT_NEAR(glm::length(batch.vertices[q + i].position - centre), 0.25f * std::sqrt(2.0f), 1e-5f);
        }
    }
    EXPECT_TRUE(fx_test::AllFrontFacing(batch, camera.position));
    Vec3 mean(0);
    for (const ParticleSystem::Particle& p : system.Particles()) mean += p.position;
    mean /= static_cast<float>(system.ParticleCount());
    // Depth is measured along the view direction to the mean particle position, not as straight
    // distance to the eye.
    EXPECT_NEAR(batch.draws[0].depth, glm::dot(mean - camera.position, camera.forward), 1e-4f);

    // BuildGeometry appends to the batch, so the earlier quads must go before the new mode is
    // checked.
    batch.Clear();
    system.rendering.mode = ParticleSystem::RenderMode::Horizontal;
    system.BuildGeometry(camera, batch);
    for (std::size_t q = 0; q < batch.vertices.size(); q += 4)
        for (std::size_t i = 1; i < 4; ++i)
            EXPECT_NEAR(batch.vertices[q + i].position.y, batch.vertices[q].position.y, 1e-5f);
    // Horizontal quads ignore the camera's tilt and show their front to a viewer above.
    EXPECT_TRUE(fx_test::AllFrontFacing(batch, Vec3(0, 100, 0)));
}

TEST_F(ParticleSystemTest, StretchedQuadsLieAlongTheFlight) {
    ParticleSystem& system = Quiet();
    system.simulationSpace = ParticleSystem::Space::World;
    system.rendering.mode = ParticleSystem::RenderMode::Stretched;
    system.rendering.velocityScale = 0.045f;
    system.rendering.lengthScale = 1.2f;
    ParticleSystem::EmitParams spark;
    spark.position = Vec3(0);
    spark.velocity = Vec3(6, 8, 0);
    spark.startSize = 0.1f;
    system.Emit(spark, 1);

    CameraView camera = Camera(Vec3(0, 0, -10));
    DynamicBatch batch;
    system.BuildGeometry(camera, batch);
    ASSERT_EQ(batch.vertices.size(), 4u);
    Vec3 along = batch.vertices[1].position - batch.vertices[0].position;  // Bottom-left to top-left.
    Vec3 across = batch.vertices[3].position - batch.vertices[0].position;
    // Size times length scale plus speed times velocity scale: 0.12 + 0.45 = 0.57, the speed being
    // 10 for (6, 8, 0). The width stays at the plain size.
    float length = 0.1f * 1.2f + 10 * 0.045f;
    EXPECT_NEAR(glm::length(along), length, 1e-5f);
    EXPECT_NEAR(glm::dot(Math::Normalize(along), Vec3(0.6f, 0.8f, 0)), 1, 1e-5f);
    EXPECT_NEAR(glm::length(across), 0.1f, 1e-5f);
    // The particle is the head of its streak.
    EXPECT_NEAR(glm::length((batch.vertices[1].position + batch.vertices[2].position) * 0.5f), 0, 1e-5f);
    EXPECT_TRUE(fx_test::AllFrontFacing(batch, camera.position));
}

TEST_F(ParticleSystemTest, NothingIsDrawnWithoutMaterialOrOnAHiddenLayer) {
    ParticleSystem& system = Quiet();
    system.Emit(3);
    CameraView camera = Camera(Vec3(0, 0, -10));
    DynamicBatch batch;
    // Clears only bit 4, the layer the object is moved to next.
    camera.cullingMask = ~(1 << 4);
    system.Owner().SetLayer(4);
    system.BuildGeometry(camera, batch);
    EXPECT_TRUE(batch.draws.empty());
    // All layers are visible again, so only the missing material can keep the system from drawing.
    camera.cullingMask = ~0;
    system.rendering.material = nullptr;
    system.BuildGeometry(camera, batch);
    EXPECT_TRUE(batch.vertices.empty());
}

TEST_F(ParticleSystemTest, PlaysOnStartAndDestroysItsObjectWhenDone) {
    World::RegisterScene("Puff", [] {
        ParticleSystem& puff = World::CreateObject("DustPuff").AddComponent<ParticleSystem>();
        puff.looping = false;
        puff.duration = 0.5f;
        // The lifetimes outlast the 0.5 s of emission, which separates the end of emission from
        // the end of the system.
        puff.startLifetime = RandomRange<float>(0.65f, 0.8f);
        puff.emission.rateOverTime = 0;
        puff.emission.bursts = {{0, 6}};
        puff.stopAction = ParticleSystem::StopAction::Destroy;
        puff.rendering.material = FakeMaterial();
        World::CreateObject("Loop").AddComponent<ParticleSystem>().stopAction = ParticleSystem::StopAction::Destroy;
    });
    World::LoadSceneNow("Puff");
    // Both systems are listed once the scene is loaded, even the one without a material.
    ASSERT_EQ(DynamicProducer::All().size(), 2u);
    Frame(0.1f);
    EXPECT_EQ(CountOf("DustPuff"), 6);
    for (int i = 0; i < 6; ++i) Frame(0.1f);
    EXPECT_NE(World::Find("DustPuff"), nullptr);  // Emission is over, but the slowest puffs still live.
    // This brings the clock to about 1 s, past the longest lifetime of 0.8 s, so the stop action
    // must have run.
    for (int i = 0; i < 3; ++i) Frame(0.1f);
    EXPECT_EQ(World::Find("DustPuff"), nullptr);
    EXPECT_NE(World::Find("Loop"), nullptr);  // A looping system never finishes.
    // The destroyed system must leave the producer list too, or drawing would reach a dead object.
    EXPECT_EQ(DynamicProducer::All().size(), 1u);
}

TEST_F(ParticleSystemTest, UnscaledSystemsRunWhileTheGameIsPaused) {
    World::RegisterScene("Paused", [] {
        for (const char* name : {"Scaled", "Unscaled"}) {
            ParticleSystem& system = World::CreateObject(name).AddComponent<ParticleSystem>();
            system.emission.rateOverTime = 10;
            system.startLifetime = 10;
            system.useUnscaledTime = std::string_view(name) == "Unscaled";
        }
    });
    World::LoadSceneNow("Paused");
    // Set after loading, so both systems start normally and then see ten frames of 0.1 s. Unscaled
    // time adds up to 1 s and 10 particles, scaled time to none.
    Time::SetScale(0);
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_EQ(CountOf("Scaled"), 0);
    EXPECT_EQ(CountOf("Unscaled"), 10);
}

}  // namespace
