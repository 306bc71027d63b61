/*
 * Checks where a monster appears on the ring around the island and whether it is rolled as an
 * elite. Both work from a default tuning and the shared random generator, which is seeded first so
 * that a run can be repeated.
 */
#include "defence/waves/spawn_placement.h"

#include "defence/waves/wave_tuning.h"
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SpawnPlacement, MonstersAppearOnTheRingNearTheirLane) {
    const WaveTuning tuning;
    // Angle 90 lands on positive x, so angles run from positive z towards positive x.
    const Vec3 east = SpawnPlacement::SpawnPoint(90, 1, tuning);
    EXPECT_NEAR(east.x, 18, 1e-4);
    EXPECT_NEAR(east.z, 0, 1e-4);
    Random::InitState(3);
    for (int i = 0; i < 200; ++i) {
        // Lane 0 makes the returned angle the offset itself: at most 25 degrees either way, with
        // the radius within 1 of 18.
        const SpawnPlacement p = SpawnPlacement::Scatter(0, 1, tuning);
        const float radius = std::sqrt(p.position.x * p.position.x + p.position.z * p.position.z);
        EXPECT_GE(radius, 17 - 1e-4f);
        EXPECT_LE(radius, 19 + 1e-4f);
        EXPECT_LE(std::fabs(p.angle), 25.0f);
        EXPECT_FLOAT_EQ(p.position.y, 0);
    }
}

TEST(SpawnPlacement, RandomElitesComeAfterNightOneAndGrowToTheirCap) {
    WaveTuning tuning;
    Random::InitState(5);
    const Random::State before = Random::GetState();
    EXPECT_FALSE(SpawnPlacement::RollElite(1, tuning));
    EXPECT_EQ(Random::GetState(), before);  // night 1 draws nothing
    tuning.eliteBaseChance = 1;
    tuning.eliteMaxChance = 0;
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(SpawnPlacement::RollElite(9, tuning));  // the cap wins
    // With the cap raised, the base chance of 1 applies and a single roll has to succeed.
    tuning.eliteMaxChance = 2;
    EXPECT_TRUE(SpawnPlacement::RollElite(2, tuning));
}

}  // namespace
