/*
 * Sends soul orbs from a fixed body point to the fixture's tower and checks where the oil ends up:
 * in the bank on arrival when an orb flies, at once when none can. Each test calls Load() first,
 * then reads the shared bank, the tower's lamp boost and the live orb count.
 */
#include "defence/monsters/soul_orb.h"

#include "beacon_fixture.h"

#include <gtest/gtest.h>

namespace {

using SoulOrbTest = BeaconFixture;

constexpr Vec3 Body{3, 1, 2};

TEST_F(SoulOrbTest, AnOrbArcsToTheLampSpeedingUpAndShrinkingThenBanksItsOilAndFeedsTheBeacon) {
    Load();
    const auto glow = std::make_shared<Material>();
    SoulOrb::Spawn(Body, &tower->Owner(), 5, bank, glow);
    ASSERT_EQ(SoulOrb::Alive(), 1);
    const SoulOrb* orb = World::FindFirst<SoulOrb>();
    ASSERT_NE(orb, nullptr);
    EXPECT_GE(orb->Duration(), SoulOrb::MinDuration);
    EXPECT_LE(orb->Duration(), SoulOrb::MaxDuration);
    const Vec3 end = tower->Owner().Position() + Vec3(0, SoulOrb::ArrivalHeight, 0);

    // Scale is compared with the orb's own Progress() because progress need not be half at half
    // time; at progress 0.4 the scale is 0.12 - 0.05 * 0.4 = 0.10.
    Seconds(orb->Duration() / 2);
    const float c = orb->Progress();
    EXPECT_NEAR(orb->Owner().LocalScale().x, 0.12f - 0.05f * c, 1e-4f) << "shrinks linearly";
    const Vec3 at = orb->Owner().Position();
    EXPECT_LT(glm::length(at - Body), glm::length(at - end)) << "slow at first: still nearer the body";
    EXPECT_EQ(bank->Get(ResourceType::Oil), 0);

    // Bounded at 60 frames, so an orb that never arrives fails the next check instead of hanging
    // the test.
    for (int i = 0; i < 60 && SoulOrb::Alive() > 0; ++i) Frames(1);
    EXPECT_EQ(SoulOrb::Alive(), 0);
    EXPECT_EQ(bank->Get(ResourceType::Oil), 5);
    EXPECT_GT(tower->LampBoost(), 0) << "the lamp brightened on arrival";
}

TEST_F(SoulOrbTest, WithoutABeaconOrMaterialOrPastTheCapTheOilIsPaidAtOnceAndNoOrbFlies) {
    Load();
    const auto glow = std::make_shared<Material>();
    SoulOrb::Spawn(Body, nullptr, 3, bank, glow);
    SoulOrb::Spawn(Body, &tower->Owner(), 4, bank, nullptr);
    EXPECT_EQ(SoulOrb::Alive(), 0);
    // Both refused orbs pay in full: 3 without a beacon and 4 without a material.
    EXPECT_EQ(bank->Get(ResourceType::Oil), 7);

    for (int i = 0; i < SoulOrb::MaxAlive; ++i) SoulOrb::Spawn(Body, &tower->Owner(), 1, bank, glow);
    EXPECT_EQ(SoulOrb::Alive(), SoulOrb::MaxAlive);
    EXPECT_EQ(bank->Get(ResourceType::Oil), 7);
    SoulOrb::Spawn(Body, &tower->Owner(), 10, bank, glow);
    EXPECT_EQ(SoulOrb::Alive(), SoulOrb::MaxAlive) << "the 81st is not made";
    EXPECT_EQ(bank->Get(ResourceType::Oil), 17);
    Frames(1);
    EXPECT_FLOAT_EQ(tower->LampBoost(), 0) << "oil paid at once does not feed the beacon";
}

TEST_F(SoulOrbTest, AnEmptySoulStillFliesAndTheCountUnwindsWithTheScene) {
    Load();
    SoulOrb::Spawn(Body, &tower->Owner(), 0, bank, std::make_shared<Material>());
    EXPECT_EQ(SoulOrb::Alive(), 1);
    World::Clear();
    EXPECT_EQ(SoulOrb::Alive(), 0);
}

TEST_F(SoulOrbTest, AMonsterKilledForGoodSendsItsSoulToTheScenesBeacon) {
    Load();
    EnemyLinks::Current().soulOrb = [&](Vec3 from, int oil, ResourceBank* to) {
        SoulOrb::Spawn(from, &tower->Owner(), oil, to, std::make_shared<Material>());
    };
    EnemyDefinition kind = StillKind();
    kind.oilReward = 4;
    Enemy& enemy = Monster(Body, kind);
    Frames(1);
    enemy.TakeDamage(10000, false, true);
    EXPECT_EQ(SoulOrb::Alive(), 1);
    // The reward travels only with the orb; a kill that also paid the bank directly would leave 8
    // here.
    Seconds(1);
    EXPECT_EQ(bank->Get(ResourceType::Oil), 4);
}

}  // namespace
