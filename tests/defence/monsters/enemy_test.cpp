/*
 * Drives enemies through walking, fighting, dying and scene changes by stepping game time, then
 * reads their health and position, the beacon's health and the bank's oil. Enemies also share
 * static state: the active list, the boss slot, the kill combo and the hooks in EnemyLinks.
 * Because the combo can carry over from earlier kills, tests compare it with a count taken
 * beforehand.
 */
#include "defence/monsters/enemy.h"

#include "defence/monsters/night_fixture.h"
#include "engine/particles/particle_system.h"
#include "engine/render/light.h"
#include "island/terrain/hex_tile.h"
#include "presentation/effects/particle_fx.h"
#include "presentation/models/monster_look.h"
#include "presentation/quality/graphics_quality.h"

#include <gtest/gtest.h>

namespace {

using EnemyTest = NightFixture;

/// Monsters keep a pointer to their kind, which must outlive them.
const EnemyDefinition plainKind;

/// A sea point on the +z side, beyond the island's rim.
constexpr Vec3 AtSea{0, 0.12f, 9};

TEST_F(EnemyTest, DefaultKindWalksTheFieldFromTheSeaToTheBeaconAndStrikesOnItsBeat) {
    const EnemyDefinition kind;
    Enemy& enemy = Make(kind, AtSea);
    EXPECT_EQ(Enemy::Active().size(), 1U) << "listed before its first frame";
    EXPECT_FLOAT_EQ(enemy.GetHealth()->maxHealth, 30);

    // Reach runs from the beacon's edge, so its radius is added before comparing distances between
    // centres.
    const float reach = kind.attackRange + beacon->radius;
    float walked = 0;
    Vec3 last = enemy.Owner().Position();
    float arrived = -1;
    const float start = Time::Now();
    // The frame limit ends a walk that never arrives; arrived then stays at -1 and the assertion
    // below reports it.
    for (int i = 0; i < 30 * 40 && arrived < 0; ++i) {
        Frames(1);
        const Vec3 now = enemy.Owner().Position();
        walked += Flat(last, now);
        last = now;
        // TileHere() can be null where there is no tile, so the rock check applies only when one
        // is found.
        if (const HexTile* tile = enemy.TileHere()) {
            EXPECT_NE(tile->Terrain(), TerrainType::Rock);
        }
        if (Flat(now, beacon->Owner().Position()) <= reach) arrived = Time::Now();
    }
    ASSERT_GE(arrived, 0) << "never reached the beacon";
    // The straight line less the reach is the shortest walk possible, and a detour only adds to
    // it. The 0.05 allows for stepping in whole frames.
    EXPECT_GE(walked, Flat(AtSea, beacon->Owner().Position()) - reach - 0.05f);
    EXPECT_GE(arrived - start, walked / kind.moveSpeed - 0.05f) << "never faster than its own speed";
    EXPECT_FLOAT_EQ(beacon->Current(), 1000) << "no blow before the first full interval";

    const Vec3 stopped = enemy.Owner().Position();
    // With one blow per second, 3.05 seconds fits the third blow but not a fourth, so the beacon
    // drops to 1000 - 3 * 5 = 985.
    Seconds(3.05f);
    EXPECT_LT(Flat(stopped, enemy.Owner().Position()), 0.05f) << "stands still while in reach";
    EXPECT_FLOAT_EQ(beacon->Current(), 1000 - 3 * kind.attackDamage);
    const HexTile* under = enemy.TileHere();
    ASSERT_NE(under, nullptr);
    EXPECT_NEAR(enemy.Owner().Position().y, under->TopHeight(), 0.01f) << "walkers keep to the ground";
}

TEST_F(EnemyTest, BuildingSeekersStopAtTheirBuildingAndLeaveTheBeaconAlone) {
    SceneObject& hut = World::CreateObject("Hut");
    auto& hutHealth = hut.AddComponent<Health>();
    hutHealth.Init(200, 0.5f, 1);
    SceneObject& lamp = World::CreateObject("Lamp");
    auto& lampHealth = lamp.AddComponent<Health>();
    lampHealth.Init(200, 0.5f, 1);
    EnemyLinks::Current().buildings = [&] {
        return std::vector<EnemyTarget>{{&hutHealth, false}, {&lampHealth, true}};
    };

    struct Case {
        EnemyTargeting targeting;
        Vec3 start;
        Health* expected;
    };
    hut.SetPosition(Vec3(1.5f, grid->CenterHeight(), 1.5f));
    lamp.SetPosition(Vec3(-1.5f, grid->CenterHeight(), -1.5f));
    // The first two cases share a start, so only the targeting differs: the hut is about 2.2 away
    // and the lamp about 6.4, yet the light seeker takes the lamp. In the third the hut is about
    // 7.6 away, and the building seeker goes for the beacon instead.
    const Case cases[] = {
        {EnemyTargeting::NearestBuilding, Vec3(2.5f, 0.5f, 3.5f), &hutHealth},
        {EnemyTargeting::LightSource, Vec3(2.5f, 0.5f, 3.5f), &lampHealth},
        {EnemyTargeting::NearestBuilding, Vec3(0, 0.12f, 9), beacon},
    };
    for (const Case& c : cases) {
        EnemyDefinition kind;
        kind.targeting = c.targeting;
        Enemy& enemy = Make(kind, c.start);
        Frames(1);
        EXPECT_EQ(enemy.Target(), c.expected) << static_cast<int>(c.targeting);
        enemy.Dispel();
        // Gives the dispelled enemy time to leave before its kind goes out of scope at the end of
        // this pass.
        Seconds(0.5f);
    }

    EnemyDefinition seeker;
    seeker.targeting = EnemyTargeting::NearestBuilding;
    seeker.moveSpeed = 3;
    Enemy& enemy = Make(seeker, Vec3(2.5f, 0.5f, 3.5f));
    Seconds(6);
    EXPECT_LT(hutHealth.Current(), 200);
    EXPECT_FLOAT_EQ(beacon->Current(), 1000);

    // Once the hut falls the monster turns to the beacon within the same frame's retarget.
    hutHealth.Damage(1000);
    Frames(1);
    EXPECT_EQ(enemy.Target(), beacon);
}

TEST_F(EnemyTest, AKillCountsPaysAndUnregistersOnceAndTheObjectGoesAfterTheShrink) {
    EnemyDefinition kind;
    kind.oilReward = 4;
    int loot = 0;
    EnemyLinks::Current().lootOnKill = [&](Enemy&, Vec3) { ++loot; };
    Enemy& enemy = Make(kind, AtSea);
    // The handle tests false once the enemy is destroyed, which the plain reference could not
    // show.
    Handle<Enemy> handle(enemy);
    const int combo = KillCombo::Count();

    enemy.TakeDamage(100);
    // The second blow lands on a dying enemy. If it counted as another kill, the oil would be 8,
    // and the loot and combo would each be one too high.
    enemy.TakeDamage(100);
    EXPECT_TRUE(enemy.IsDying());
    EXPECT_TRUE(Enemy::Active().empty());
    EXPECT_EQ(bank->Get(ResourceType::Oil), 4);
    EXPECT_EQ(loot, 1);
    EXPECT_EQ(KillCombo::Count(), combo + 1);

    Seconds(0.2f);
    EXPECT_TRUE(handle) << "lives on for the death shrink";
    Seconds(0.3f);
    EXPECT_FALSE(handle);

    // With a dust material the body bursts into shards of its colour.
    SceneObject& shattered = World::CreateObject("Shattered");
    auto& dusty = shattered.AddComponent<Enemy>();
    // Init is called directly here to pass a dust material as its last argument.
    dusty.Init(kind, grid, beacon, bank, nullptr, nullptr, nullptr, std::make_shared<Material>());
    const ParticleSystem* before = ParticleFx::ShardSystem();
    // The shard system may not exist yet, which counts as zero. Taking the difference keeps shards
    // from earlier deaths out of the expected 10.
    const int shardsBefore = before != nullptr ? before->ParticleCount() : 0;
    dusty.TakeDamage(100);
    const ParticleSystem* shards = ParticleFx::ShardSystem();
    ASSERT_NE(shards, nullptr);
    EXPECT_EQ(shards->ParticleCount() - shardsBefore, 10);
}

TEST_F(EnemyTest, ARisingMonsterPaysNothingTheFirstTimeIsImmuneWhileRisingAndDiesForGoodTheSecond) {
    EnemyDefinition kind;
    kind.reviveHealth = 0.4f;
    Enemy& enemy = Make(kind, AtSea);
    // Exactly the default maximum health, so the blow is lethal and starts the rising instead of a
    // death.
    enemy.TakeDamage(30);
    EXPECT_FALSE(enemy.IsDying());
    EXPECT_TRUE(enemy.IsReviving());
    EXPECT_EQ(Enemy::Active().size(), 1U);
    EXPECT_EQ(bank->Get(ResourceType::Oil), 0);

    Seconds(1.0f);
    enemy.TakeDamage(5);
    EXPECT_TRUE(enemy.GetHealth()->IsDead()) << "no damage while rising";
    // By 1.4 seconds in all the rising is over, and health stands at 0.4 * 30 = 12.
    Seconds(0.4f);
    EXPECT_FALSE(enemy.IsReviving());
    EXPECT_FLOAT_EQ(enemy.GetHealth()->Current(), 12);

    // Takes the revived health to exactly zero. The revival is spent, so this death is final and
    // pays the default reward of 1.
    enemy.TakeDamage(12);
    EXPECT_TRUE(enemy.IsDying());
    EXPECT_EQ(bank->Get(ResourceType::Oil), 1);
}

TEST_F(EnemyTest, TheDamagePipelineAppliesLightDarkShellAndArmourAsTold) {
    struct Case {
        const char* what;
        float armor;
        float darkResist;
        float lightVulnerability;
        bool lit;
        bool shelled;
        bool heavy;
        float expected;
    };
    // Light decides which factor applies: unlit, 10 * 0.5 = 5 and the vulnerability is ignored;
    // lit, 10 * 1.5 = 15 and the dark resistance is ignored. Armour and shell stack as 10 * 0.5 *
    // 0.15 = 0.75, and a heavy blow skips both.
    const Case cases[] = {
        {"plain", 0, 0, 1, false, false, false, 10},
        {"dark resist", 0, 0.5f, 1.5f, false, false, false, 5},
        {"lit vulnerable", 0, 0.5f, 1.5f, true, false, false, 15},
        {"armour and shell multiply", 0.5f, 0, 1, false, true, false, 10 * 0.5f * 0.15f},
        {"heavy ignores both", 0.5f, 0, 1, false, true, true, 10},
    };
    for (const Case& c : cases) {
        EnemyDefinition kind;
        kind.maxHealth = 1000;
        kind.armor = c.armor;
        kind.darkResist = c.darkResist;
        kind.lightVulnerability = c.lightVulnerability;
        // A line at full health means the first damage already brings on the shell, while 0 leaves
        // the kind without one.
        kind.shellAt = c.shelled ? 1.0f : 0.0f;
        Enemy& enemy = Make(kind, AtSea);
        if (c.lit) enemy.MarkLit(5);
        if (c.shelled) {
            enemy.TakeDamage(1, false, true);
            ASSERT_TRUE(enemy.Shelled()) << c.what;
        }
        // Read after the shelling blow, so that its one point stays out of the measured loss.
        const float before = enemy.GetHealth()->Current();
        enemy.TakeDamage(10, false, c.heavy);
        EXPECT_NEAR(before - enemy.GetHealth()->Current(), c.expected, 1e-4f) << c.what;
        enemy.Dispel();
    }
}

TEST_F(EnemyTest, AKillingBlowBelowTheShellLineDoesNotShellAndTheShellComesOnce) {
    EnemyDefinition kind;
    kind.shellAt = 0.5f;
    Enemy& dead = Make(kind, AtSea);
    // The line is at 15 of 30 health. This blow passes it and zero together, and death takes
    // precedence over the shell.
    dead.TakeDamage(40, false, true);
    EXPECT_FALSE(dead.Shelled());
    EXPECT_TRUE(dead.IsDying());

    Enemy& crab = Make(kind, AtSea);
    // Leaves 10 of 30 health, below the line but alive, so the shell comes.
    crab.TakeDamage(20, false, true);
    EXPECT_TRUE(crab.Shelled());
    Seconds(3.1f);
    // The wait outlasts the first shell and the heal lifts the crab back over the line, so a shell
    // able to return would show after the next blow.
    crab.GetHealth()->Heal(30);
    crab.TakeDamage(20, false, true);
    EXPECT_FALSE(crab.Shelled());
}

TEST_F(EnemyTest, SlowsKeepTheStrongerFactorUntilTheLaterEnds) {
    Enemy& enemy = Make(plainKind, AtSea);
    // A smaller factor is the stronger slow. The two merge into 0.5 lasting 2 seconds: it still
    // holds at 1.5, past its own duration, and at 2.05 the speed factor is back to 1.
    enemy.ApplySlow(0.5f, 1);
    enemy.ApplySlow(0.8f, 2);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(enemy.SlowFactor(), 0.5f);
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(enemy.SlowFactor(), 1);
}

TEST_F(EnemyTest, ElitesAndBossesTakeTheirMultipliers) {
    EnemyDefinition kind;
    kind.maxHealth = 50;
    Enemy& elite = Make(kind, AtSea);
    elite.MakeElite();
    // Repeated on purpose: health goes from 50 to 200 once, and a second multiplication would give
    // 800.
    elite.MakeElite();
    EXPECT_FLOAT_EQ(elite.GetHealth()->maxHealth, 200) << "four times, once";
    EXPECT_FLOAT_EQ(elite.GetHealth()->Current(), 200);
    EXPECT_TRUE(elite.IsBig());
    const SceneObject* glow = elite.Owner().FindDeep("EliteGlow");
    ASSERT_NE(glow, nullptr) << "an elite carries its own golden light";
    const Light* light = glow->GetComponent<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->color, MonsterLook::EliteColor);
    EXPECT_FLOAT_EQ(light->range, 2.8f);
    EXPECT_FLOAT_EQ(glow->LocalPosition().y, 0.8f);
    // The quality tier is global, so it has to be reset after this check or later code would run
    // on Low.
    GraphicsQuality::Set(QualityTier::Low);
    Enemy& plainElite = Make(kind, AtSea);
    plainElite.MakeElite();
    EXPECT_EQ(plainElite.Owner().FindDeep("EliteGlow"), nullptr) << "no light to spare on Low";
    GraphicsQuality::Reset();

    Enemy& boss = Make(kind, AtSea);
    boss.MakeBoss(700);
    EXPECT_TRUE(boss.IsBoss());
    EXPECT_EQ(Enemy::CurrentBoss(), &boss);
    EXPECT_FLOAT_EQ(boss.GetHealth()->maxHealth, 700);

    struct Push {
        Enemy* who;
        float resist;
        float kept;
    };
    EnemyDefinition stubborn = kind;
    stubborn.knockbackResist = 0.45f;
    Enemy& stubbornElite = Make(stubborn, AtSea);
    stubbornElite.MakeElite();
    Enemy& plain = Make(kind, AtSea);
    // Boss and elite keep a twentieth of a push, 10 * 0.05 = 0.5, and the elite's own 0.45
    // resistance does not reduce that further. The upward part is dropped before the direction is
    // normalised; otherwise the plain enemy would keep about 1.96 along x instead of 10.
    for (const Push& p : {Push{&boss, 0, 0.5f}, Push{&stubbornElite, 0, 0.5f}, Push{&plain, 0, 10}}) {
        p.who->Knockback(Vec3(1, 5, 0), 10);
        EXPECT_NEAR(p.who->KnockVelocity().x, p.kept, 1e-4f);
        EXPECT_FLOAT_EQ(p.who->KnockVelocity().y, 0);
    }
    Enemy& weak = Make(kind, AtSea);
    weak.MakeElite();
    // An elite keeps 0.02 * 0.05 = 0.001, which is under the threshold.
    weak.Knockback(Vec3(1, 0, 0), 0.02f);
    EXPECT_FLOAT_EQ(weak.KnockVelocity().x, 0) << "a kept push of 0.01 or less does nothing";

    // The boss strikes two and a half times as hard and frees the boss slot when it dies.
    boss.Owner().SetPosition(beacon->Owner().Position() + Vec3(0, 0, 1));
    // Long enough for one blow but not two: 2.5 * 5 = 12.5, leaving the beacon at 987.5.
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(beacon->Current(), 1000 - 2.5f * kind.attackDamage);
    boss.TakeDamage(10000, false, true);
    EXPECT_EQ(Enemy::CurrentBoss(), nullptr);
}

TEST_F(EnemyTest, ADispelledMonsterGivesNothingAndADyingOneTakesNoDamage) {
    int loot = 0;
    EnemyLinks::Current().lootOnKill = [&](Enemy&, Vec3) { ++loot; };
    const int combo = KillCombo::Count();
    Enemy& enemy = Make(plainKind, AtSea);
    enemy.Dispel();
    // A blow after the dispel must not turn it into a paid kill, so health stays at the full 30.
    enemy.TakeDamage(100);
    EXPECT_TRUE(Enemy::Active().empty());
    EXPECT_EQ(bank->Get(ResourceType::Oil), 0);
    EXPECT_EQ(loot, 0);
    EXPECT_EQ(KillCombo::Count(), combo);
    EXPECT_FLOAT_EQ(enemy.GetHealth()->Current(), 30);
}

TEST_F(EnemyTest, AFlierGoesStraightAtFlyHeight) {
    EnemyDefinition moth;
    moth.flies = true;
    moth.moveSpeed = 2;
    Enemy& enemy = Make(moth, AtSea);
    Seconds(2);
    const Vec3 p = enemy.Owner().Position();
    EXPECT_NEAR(p.x, 0, 1e-3f) << "no detour along the field";
    // Two seconds at speed 2 cover 4 units; asking for 3.5 leaves room for the start of the
    // flight.
    EXPECT_LT(p.z, AtSea.z - 3.5f);
    Seconds(3);
    const HexTile* tile = enemy.TileHere();
    // Fly height counts from the ground below, or from water level where there is no tile.
    const float ground = tile != nullptr ? tile->TopHeight() : HexGrid::HeightOf(TerrainType::Water);
    EXPECT_NEAR(enemy.Owner().Position().y, ground + moth.flyHeight, 0.3f);
}

TEST_F(EnemyTest, ASceneSwitchEmptiesTheLiveListAndTheBossSlot) {
    Enemy& boss = Make(plainKind, AtSea);
    boss.MakeBoss(500);
    Make(plainKind, AtSea);
    ASSERT_EQ(Enemy::Active().size(), 2U);
    // Neither enemy is killed, so the list and the boss slot must be cleared as the scene goes;
    // entries left behind would point at destroyed enemies.
    World::LoadScene("Elsewhere");
    Frames(1);
    EXPECT_TRUE(Enemy::Active().empty());
    EXPECT_EQ(Enemy::CurrentBoss(), nullptr);
}

}  // namespace
