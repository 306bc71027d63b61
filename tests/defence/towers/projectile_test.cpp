/*
 * Flies bolts and lobbed shells through a small live world and checks whom they hurt and by how
 * much. A test places sturdy monsters that stand still, fills in a BoltSpec, spawns the shot and
 * then steps time in frames of 1/30 s. Results are read as health lost, so the distances between
 * the monsters decide what passes. The last two tests spawn light pools directly; the mark bonus
 * they involve is shared state, which the fixture resets before and after a test.
 */
#include "defence/towers/projectile.h"

#include "defence/towers/projectile_enchantment.h"
#include "defence/towers/tower_fixture.h"

#include <gtest/gtest.h>

namespace {

using ProjectileTest = TowerFixture;

// With 5000 health no hit in these tests can kill, so a loss reads as the full damage dealt.
// Namespace scope makes it outlast the monsters made from it.
const EnemyDefinition walker = Sturdy();

// Sets just what a plain shot needs; a test then switches on the effects it studies.
BoltSpec Bolt(float damage) {
    BoltSpec bolt;
    bolt.damage = damage;
    bolt.size = 1;
    bolt.color = Color(1);
    return bolt;
}

TEST_F(ProjectileTest, ABoltWhoseTargetDiesGoesOnToItsLastPointThenPiercesToTheNearestUnhit) {
    Enemy& doomed = Monster(walker, 2, 0);
    Enemy& near = Monster(walker, 3, 1);
    Enemy& far = Monster(walker, 3, -1.5f);
    BoltSpec bolt = Bolt(10);
    bolt.pierce = 2;
    Projectile& shot = Projectile::Spawn(Vec3(-2, 1, 0), &doomed, bolt, nullptr, nullptr);
    // Two frames leave the bolt still in the air when its target goes, so it has to finish the
    // flight to (2, 0), where the target stood.
    Frames(2);
    doomed.Dispel();
    Frames(3);
    ASSERT_EQ(Shots().size(), 1U) << "still flying after reaching the last point";
    // From (2, 0) near is 1.41 away and far 1.80, so near comes next. The jump has already cost
    // one pierce and a fifth of the damage, 10 to 8, although the bolt struck nobody at that
    // point.
    EXPECT_EQ(shot.Target(), &near);
    EXPECT_EQ(shot.Bolt().pierce, 1);
    EXPECT_FLOAT_EQ(shot.Bolt().damage, 8);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Lost(near), 8);
    EXPECT_NEAR(Lost(far), 6.4f, 1e-3f) << "the last pierce, 0.8 again";
    EXPECT_TRUE(Shots().empty());
}

TEST_F(ProjectileTest, ChainLightningJumpsOnlyAsFarAsItFindsMonsters) {
    Enemy& first = Monster(walker, 1, 0);
    Enemy& second = Monster(walker, 3, 0);
    // It stands 5 from the first and 7 from the second, out of reach from either. The chain of 3
    // therefore ends with jumps to spare, and the one jump made carries 0.6 of the damage, 10 to
    // 6.
    Enemy& remote = Monster(walker, -4, 0);
    BoltSpec bolt = Bolt(10);
    bolt.chain = 3;
    Projectile::Spawn(Vec3(0, 1, 0), &first, bolt, nullptr, nullptr);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Lost(first), 10);
    EXPECT_FLOAT_EQ(Lost(second), 6);
    EXPECT_FLOAT_EQ(Lost(remote), 0) << "farther than 3.5 from the last one struck";
}

TEST_F(ProjectileTest, ExplosionAndFrostLandAroundTheHitAndSpareTheTarget) {
    Enemy& target = Monster(walker, 1, 0);
    // At 1.2 from the target this one is inside the blast; the next, at 1.8, is outside. The
    // explosion share of 0.5 turns 10 damage into 5.
    Enemy& beside = Monster(walker, 2.2f, 0);
    Enemy& outside = Monster(walker, 2.8f, 0);
    BoltSpec bolt = Bolt(10);
    bolt.explosion = 0.5f;
    bolt.frost = 0.4f;
    Projectile::Spawn(Vec3(-1, 1, 0), &target, bolt, nullptr, nullptr);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Lost(target), 10) << "the explosion spares the monster hit";
    EXPECT_FLOAT_EQ(Lost(beside), 5);
    EXPECT_FLOAT_EQ(Lost(outside), 0);
    // Unlike the explosion, frost does work on the monster struck: 0.4 comes off and leaves a
    // factor of 0.6.
    EXPECT_FLOAT_EQ(target.SlowFactor(), 0.6f);
}

TEST_F(ProjectileTest, LobbedImpactsReachTheirSplashAndOnlyBouldersHitWithTheirDamage) {
    struct Case {
        const char* what;
        bool flare;
        float splash;
        float damage;
        float nearLoss;
    };
    const Case cases[] = {
        {"a boulder with splash 0 reaches 1.4", false, 0, 20, 20},
        {"a flare shell with no damage only lights and burns", true, 0, 0, 0},
        {"a flare shell with damage hits its pool", true, 0, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The test framework has already run SetUp once; running it again gives the row a fresh
        // world, so references to monsters must be taken after this call.
        SetUp();
        Enemy& target = Monster(walker, 2, 0);
        // 1.3 and 1.6 from the impact lie on either side of the 1.4 that a splash of 0 stands for.
        Enemy& inside = Monster(walker, 2, 1.3f);
        Enemy& outside = Monster(walker, 2, -1.6f);
        BoltSpec bolt = Bolt(c.damage);
        bolt.lob = true;
        bolt.heavy = !c.flare;
        bolt.flare = c.flare;
        bolt.splash = c.splash;
        Projectile::Spawn(Vec3(-2, 1, 0), &target, bolt, nullptr, nullptr);
        Seconds(1.25f);
        EXPECT_TRUE(Shots().empty());
        EXPECT_FLOAT_EQ(Lost(inside), c.nearLoss);
        EXPECT_FLOAT_EQ(Lost(outside), 0);
        EXPECT_EQ(FlareLight::Active().size(), c.flare ? 1U : 0U);
        if (c.flare) {
            EXPECT_TRUE(inside.IsIlluminated());
            EXPECT_FALSE(outside.IsIlluminated());
        }
        TearDown();
    }
}

TEST_F(ProjectileTest, AShotPassingBraziersTakesTheFirstOnesFireOnce) {
    BuildingDefinition fire = Kind(TowerType::Burn, 0.01f, 0);
    fire.enchantSplash = 1.1f;
    fire.enchantBurnDps = 4;
    fire.enchantBurnSeconds = 3;
    BuildingDefinition later = fire;
    later.enchantBurnDps = 9;
    // Manual keeps the braziers from attacking, so the burning measured below comes from the shot.
    Tower& first = Manual(Build(fire, HexCoord(-1, 0)));
    Tower& second = Manual(Build(later, HexCoord(1, 0)));
    const float x0 = first.Owner().Position().x;
    const float x1 = second.Owner().Position().x;

    BoltSpec probe = Bolt(1);
    const Vec3 from(x0 - 1, 1, first.Owner().Position().z);
    const Vec3 to(x1 + 1, 1, second.Owner().Position().z);
    EXPECT_EQ(ProjectileEnchantment::Crossing(from, to), first.OwnerBuilding());
    EXPECT_EQ(ProjectileEnchantment::Crossing(to, from), second.OwnerBuilding()) << "the first along the path";
    ASSERT_TRUE(ProjectileEnchantment::Apply(from, to, probe));
    EXPECT_FLOAT_EQ(probe.igniteDps, 4);
    // On the way back the brazier worth 9 comes first, yet the bolt already carries fire, so Apply
    // refuses and the 4 stays.
    EXPECT_FALSE(ProjectileEnchantment::Apply(to, from, probe)) << "never twice";
    EXPECT_FLOAT_EQ(probe.igniteDps, 4);

    const float hex = grid->Map().HexSize();
    Enemy& target = Monster(walker, x1 + 1.5f, to.z);
    Enemy& beside = Monster(walker, x1 + 1.5f, to.z + 1.0f * hex);
    Enemy& away = Monster(walker, x1 + 1.5f, to.z - 1.3f * hex);
    // A fresh bolt, since the probe is already lit: this one has to pick up its fire in flight.
    Projectile::Spawn(from, &target, Bolt(1), nullptr, nullptr);
    Seconds(0.4f);
    EXPECT_TRUE(Shots().empty());
    Seconds(3.2f);
    // At 4 per second a half-second tick does 2, and six ticks make 12. This monster stands 1.0
    // hex size from the target, within the splash of 1.1; the one at 1.3 is outside.
    EXPECT_NEAR(Lost(beside), 4 * 0.5f * 6, 1e-3f) << "burning inside enchantSplash x hexSize for 3 s";
    EXPECT_FLOAT_EQ(Lost(away), 0);
    EXPECT_GT(Lost(target), 1);
}

TEST_F(ProjectileTest, FlarePoolsLightTheirRimAndTickApartWhenTheyOverlap) {
    Enemy& rim = Monster(walker, 2, 0);
    Enemy& both = Monster(walker, 0, 0);
    FlareLight::Spawn(Vec3(0, 0, 0), 2, FlareLight::ShellSeconds, 8);
    // Covers the monster at x 0, 1 from this centre, but not the one at x 2, which is 3 away.
    FlareLight::Spawn(Vec3(-1, 0, 0), 1.5f, FlareLight::ShellSeconds, 8);
    Frames(1);
    EXPECT_TRUE(rim.IsIlluminated()) << "the rim counts";
    // The first tick lands on the first frame: 8 per second over half a second is 4.
    EXPECT_FLOAT_EQ(Lost(rim), 4);
    EXPECT_FLOAT_EQ(Lost(both), 8) << "4 from each pool";
    Seconds(7);
    EXPECT_FLOAT_EQ(Lost(rim), 4 * 12) << "twelve ticks in six seconds";
    EXPECT_TRUE(FlareLight::Active().empty());
}

TEST_F(ProjectileTest, TheMarkBonusComesWithTheFirstFlareTowerAndStays) {
    Enemy& e = Monster(walker, 0, 0);
    FlareLight::Spawn(Vec3(0), 2, 100, 0);
    Frames(1);
    e.TakeDamage(10);
    EXPECT_FLOAT_EQ(Lost(e), 10) << "no flare tower yet";
    BuildingDefinition gun = Kind(TowerType::Flare);
    gun.markBonus = 0.2f;
    // Building the tower is what brings the bonus in; the second hit then does 10 x 1.2 = 12,
    // which makes 22 in total.
    SceneObject& tower = Manual(Build(gun, HexCoord(2, 0))).Owner();
    World::Destroy(tower);
    Frames(1);
    e.TakeDamage(10);
    EXPECT_FLOAT_EQ(Lost(e), 22) << "the bonus outlives the tower";
}

}  // namespace
