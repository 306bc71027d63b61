/*
 * Exercises the towers from choosing a target to the harm done, in a small world with monsters
 * held in place. Some tests let frames run so the tower fires on its own timer; others call the
 * attack directly, often with the tower disabled through Manual, so that the number of shots is
 * exact. Damage, slowing and pushes are then read from the monsters, and the aim from the tower or
 * its shot. Tests that loop over cases rebuild the world for each row, and the order within a row
 * matters, because a tower receives its clock when it is built.
 */
#include "defence/towers/tower.h"

#include "defence/defence_test_data.h"
#include "defence/towers/flying_harpoon.h"
#include "defence/towers/perk_catalog.h"
#include "defence/towers/tower_fixture.h"
#include "engine/render/line_renderer.h"
#include "island/buildings/building_worker.h"
#include "presentation/models/building_animator.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <vector>

namespace {

using TowerTest = TowerFixture;

const EnemyDefinition walker = Sturdy();
const EnemyDefinition flier = Sturdy(true);
// A threat of 3 instead of 1 is what makes the harpoon treat this one as big.
const EnemyDefinition brute = Sturdy(false, 3);

// Asks CanTarget directly and runs no frame after placing the monster, so the answer depends on
// the row alone and not on the attack timer.
TEST_F(TowerTest, ReachFollowsTheClockTheLightTheMinimumAndTheFliers) {
    struct Case {
        const char* what;
        TowerType type;
        bool night;
        bool groundOnly;
        float minRange;
        float distance;
        bool lit;
        bool flies;
        bool expected;
    };
    // Day range 4, night range 2.
    const Case cases[] = {
        {"inside the day range by day", TowerType::Single, false, false, 0, 3.5f, false, false, true},
        {"past the day range", TowerType::Single, false, false, 0, 4.5f, true, false, false},
        {"dark past the night range at night", TowerType::Single, true, false, 0, 3, false, false, false},
        {"lit past the night range at night", TowerType::Single, true, false, 0, 3, true, false, true},
        {"dark inside the night range at night", TowerType::Single, true, false, 0, 1.5f, false, false, true},
        {"a lens ignores the dark even up close", TowerType::Lens, true, false, 0, 1.5f, false, false, false},
        {"a lens takes a lit one", TowerType::Lens, true, false, 0, 3.5f, true, false, true},
        {"a flare gun ignores the night reach", TowerType::Flare, true, false, 0, 3.5f, false, false, true},
        {"a ground-only tower passes a flier", TowerType::Harpoon, false, true, 0, 2, false, true, false},
        {"a ground-only tower takes a walker", TowerType::Harpoon, false, true, 0, 2, false, false, true},
        {"inside the minimum range by day", TowerType::Catapult, false, true, 2.5f, 2, false, false, false},
        {"inside the minimum range lit at night", TowerType::Catapult, true, true, 2.5f, 2, true, false, false},
        {"past the minimum range", TowerType::Catapult, false, true, 2.5f, 3, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Must come before Build, which hands the fixture's clock to the building; without this
        // call the clock is null and the tower keeps its day range.
        if (c.night) Night();
        BuildingDefinition def = Kind(c.type);
        def.groundOnly = c.groundOnly;
        def.minRange = c.minRange;
        Tower& tower = Build(def, HexCoord::Zero);
        Enemy& e = Monster(c.flies ? flier : walker, c.distance, 0);
        // Lit for as long as the monster is held, so the light cannot run out before the check.
        if (c.lit) e.MarkLit(HoldSeconds);
        EXPECT_EQ(tower.CanTarget(&e), c.expected);
        TearDown();
    }
}

/// A survivor at work in a tower, with the traits the test gives it.
class Gunner : public BuildingWorker {
public:
    // WorkerTraits returns a view into this vector, so fill it before the gunner is set to work
    // and keep the gunner alive while a tower uses it.
    std::vector<TraitDefinition> traits;
    std::span<const TraitDefinition> WorkerTraits() const override { return traits; }
    // Keeps hunger out of the multipliers measured below.
    bool Hungry() const override { return false; }
};

// Makes a trait with a single effect, so a change in a multiplier can be traced to one value.
TraitDefinition Trait(TraitEffect effect, float value) {
    TraitDefinition t;
    t.id = "test_trait";
    t.effect = effect;
    t.value = value;
    return t;
}

TEST_F(TowerTest, MultipliersCountTheWorkerPerksAndTheirCaps) {
    BuildingDefinition def = Kind(TowerType::Single, 4, 10);
    def.attackInterval = 0.5f;
    Tower& tower = Build(def, HexCoord::Zero);
    EXPECT_FLOAT_EQ(tower.DamageMultiplier(), 1);
    // 10 damage every 0.5 s is 20. The tower already has a chance to crit, but the estimate leaves
    // it out.
    EXPECT_FLOAT_EQ(tower.EstimatedDps(), 20);
    EXPECT_FLOAT_EQ(tower.CritChance(), Tower::SingleCrit);
    EXPECT_FALSE(tower.BestTier().has_value());
    EXPECT_EQ(tower.Aura().Line(), nullptr) << "no aura before the first perk";

    Gunner gunner;
    gunner.traits = {Trait(TraitEffect::TowerSpeedPercent, -0.9f), Trait(TraitEffect::TowerDamagePercent, 0.1f)};
    tower.OwnerBuilding()->SetWorker(&gunner);
    // The trait alone would leave 1 - 0.9 = 0.1 of the speed, so the lower limit takes over.
    EXPECT_FLOAT_EQ(tower.SpeedMultiplier(), Tower::SlowestWorker) << "never below a fifth";
    EXPECT_FLOAT_EQ(tower.DamageMultiplier(), Tower::DefaultMannedDamage + 0.1f) << "no survivor catalogue";
    // Replaces the default bonus for a manned tower, and the next call picks it up without a
    // rebuild. The trait is added and not multiplied: 1.3 + 0.1 = 1.4, where a product would give
    // 1.43. The fixture clears this link again.
    TowerLinks::Current().mannedTowerDamage = [] { return std::optional<float>(0.3f); };
    EXPECT_FLOAT_EQ(tower.DamageMultiplier(), 1.3f + 0.1f);
    // The gunner is a local and dies before the fixture clears the world, so the building has to
    // let go of it here.
    tower.OwnerBuilding()->SetWorker(nullptr);

    PerkCatalog catalog;
    ASSERT_TRUE(PerkCatalog::Load(DefenceDataFolder(), catalog).empty());
    const PerkDef* eye = catalog.Find(TowerType::Single, "鹰眼");
    ASSERT_NE(eye, nullptr);
    // Three copies of the best tier push the perks' share past its limit, which the next check
    // needs.
    for (int i = 0; i < 3; ++i) tower.AddPerk({eye, PerkTier::Rainbow});
    EXPECT_FLOAT_EQ(tower.CritChance(), 1) << "the perks' crit stops at 0.85";
    EXPECT_EQ(tower.BestTier(), PerkTier::Rainbow);
    EXPECT_NE(tower.Aura().Line(), nullptr);

    BuildingDefinition zero = Kind(TowerType::Burn);
    // An interval of 0 must give an estimate of 0 and not a division by zero.
    zero.attackInterval = 0;
    EXPECT_FLOAT_EQ(Build(zero, HexCoord(1, 0)).EstimatedDps(), 0);
}

TEST_F(TowerTest, ATowerWithoutATargetStaysReadyAndFiresTheFrameOneComesIntoReach) {
    BuildingDefinition def = Kind(TowerType::Single);
    def.attackInterval = 2;
    Tower& tower = Build(def, HexCoord::Zero);
    // Longer than the interval of 2 s on purpose: the timer has to stop at 2 and not run on to 3,
    // or shots would be saved up while nobody is in reach.
    Seconds(3);
    EXPECT_FLOAT_EQ(tower.Timer(), def.attackInterval) << "stays full";
    Monster(walker, 2, 0);
    Frames(1);
    EXPECT_EQ(Shots().size(), 1U);
    // One frame is about 0.033 s, so a value this low means the timer began again with the shot.
    EXPECT_LT(tower.Timer(), 0.1f) << "emptied by the shot";
}

TEST_F(TowerTest, CrossbowShootsNearestTheCoreAndStacksOnAHeldFocus) {
    BuildingDefinition def = Kind(TowerType::Single, 5, 10);
    def.stackBonus = 0.2f;
    def.stackMax = 0.3f;
    // With the timer out of play, the four calls below are the only volleys, and the stack can be
    // counted exactly.
    Tower& tower = Manual(Build(def, HexCoord(1, 0)));
    const Vec3 at = tower.Owner().Position();
    Enemy& far = Monster(walker, at.x + 3, at.z);
    Enemy& near = Monster(walker, at.x - 1.5f, at.z);

    float lastDamage = 0;
    for (int volley = 0; volley < 4; ++volley) {
        ASSERT_TRUE(tower.FireAtTargets());
        ASSERT_EQ(Shots().size(), 1U);
        // Refers to the bolt inside the flying shot, so the damage is copied out before the frames
        // that let it land.
        const BoltSpec& bolt = Shots().front()->Bolt();
        EXPECT_EQ(Shots().front()->Target(), &near) << "the one nearer the centre";
        // The bonus counts earlier volleys at the same target: factors 1, 1.2, 1.3 and 1.3, the
        // third being 1.4 cut to the cap of 0.3. Crits are random and double the damage, so the
        // check reads the crit flag first.
        const float multiplier = 1 + std::min(def.stackBonus * static_cast<float>(volley), def.stackMax);
        EXPECT_NEAR(bolt.damage, (bolt.crit ? 20.0f : 10.0f) * multiplier, 1e-4f) << "volley " << volley;
        lastDamage = bolt.damage;
        // Gives the bolt time to land, so the next round finds exactly one shot in the air.
        Seconds(0.5f);
    }
    // The factors add up to 4.8, so the least loss is 48; crits can only raise it, hence no exact
    // match.
    EXPECT_GE(Lost(near), 10 * (1 + 1.2f + 1.3f + 1.3f)) << "all four bolts landed";
    EXPECT_FLOAT_EQ(Lost(far), 0);
    EXPECT_GT(lastDamage, 0);
    // Four volleys leave a count of 3, because the first one just sets the focus.
    EXPECT_EQ(tower.Focus().Count(), 3);
}

TEST_F(TowerTest, EachKindHitsWhatItsRuleSays) {
    struct Case {
        TowerType type;
        const char* rule;
    };
    const Case cases[] = {
        {TowerType::Burn, "burns everything in reach at once, nothing beyond"},
        {TowerType::Slow, "slows and hurts everything in reach"},
        {TowerType::Windmill, "pushes everything in reach away and lights it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // A new world for each kind, so damage and pushes from the row before cannot be counted.
        SetUp();
        BuildingDefinition def = Kind(c.type, 3, 6);
        def.slowFactor = 0.4f;
        Build(def, HexCoord::Zero);
        Enemy& a = Monster(walker, 1.5f, 0);
        Enemy& b = Monster(flier, -1, 1);
        // At 3.6 it is outside the range of 3, while the other two are about 1.5 and 1.4 away.
        Enemy& out = Monster(walker, 0, 3.6f);
        // A single frame is enough, since a new tower starts out ready to attack; it also limits
        // the loss to one hit of 6.
        Frames(1);
        for (const Enemy* in : {&a, &b}) {
            EXPECT_FLOAT_EQ(Lost(*in), 6);
            if (c.type == TowerType::Slow) {
                // The definition's factor is the speed that remains, so 0.4 means slowed to 40%
                // and not by 40%.
                EXPECT_FLOAT_EQ(in->SlowFactor(), 0.4f);
            }
            if (c.type == TowerType::Windmill) {
                EXPECT_TRUE(in->IsIlluminated());
                const Vec3 away = Tower::Flat(in->Owner().Position());
                EXPECT_GT(glm::dot(in->KnockVelocity(), away), 0) << "pushed away from the tower";
            }
        }
        EXPECT_FLOAT_EQ(Lost(out), 0);
        if (c.type == TowerType::Windmill) {
            EXPECT_NEAR(glm::length(Tower::Flat(b.KnockVelocity())), glm::length(Tower::Flat(a.KnockVelocity())), 1e-3f)
                << "flyerKnock 1 pushes fliers like walkers";
        }
        // Clears the world while def is still in scope, because the tower standing in it was built
        // on that definition.
        TearDown();
    }
}

TEST_F(TowerTest, WindmillKnocksFliersHarderAndStunsThem) {
    BuildingDefinition def = Kind(TowerType::Windmill, 3, 0);
    def.flyerKnock = 3;
    Tower& tower = Build(def, HexCoord::Zero);
    EnemyDefinition loose = flier;
    Enemy& moth = Monster(loose, 1.5f, 0);
    EnemyDefinition ground = walker;
    Enemy& wisp = Monster(ground, -1.5f, 0);
    // No frame runs before or after this call, so the speeds are those of this one gust. Walkers
    // get 3, and the flyerKnock of 3 makes it 9 for the moth.
    ASSERT_TRUE(tower.Gust(1, true));
    EXPECT_NEAR(glm::length(Tower::Flat(moth.KnockVelocity())), 9, 1e-3f);
    EXPECT_NEAR(glm::length(Tower::Flat(wisp.KnockVelocity())), 3, 1e-3f);
    EXPECT_FLOAT_EQ(Lost(moth), 0) << "no damage at damage 0";
}

TEST_F(TowerTest, BellStunsOnEveryThirdRingThatFoundSomething) {
    BuildingDefinition def = Kind(TowerType::Slow, 3, 1);
    def.stunEvery = 3;
    def.stunDuration = 5;
    def.slowFactor = 0;
    Tower& tower = Manual(Build(def, HexCoord::Zero));
    // A ring that finds nobody returns false and is not counted, so empty rings cannot bring the
    // stun closer.
    EXPECT_FALSE(tower.RingBell(1, true)) << "nothing in reach";
    EXPECT_EQ(tower.BellCount(), 0);
    EnemyDefinition free = walker;
    SceneObject& object = World::CreateObject("free");
    // Set up without the long stun that Monster gives, since a monster already held could not show
    // whether the bell stops it.
    object.SetPosition(Vec3(2.5f, grid->GroundHeightAt(Vec3(2.5f, 0, 0)), 0));
    auto& e = object.AddComponent<Enemy>();
    e.Init(free, grid, beacon, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(tower.RingBell(1, true));
    ASSERT_TRUE(tower.RingBell(1, true));
    EXPECT_FLOAT_EQ(e.SlowFactor(), 0.1f) << "slowFactor 0 still leaves a tenth";
    // Taken before the third ring. The stun lasts 5 s and the wait is 3 s, so the monster must
    // stay put throughout; a slowed one would still creep forward.
    const Vec3 before = e.Owner().Position();
    ASSERT_TRUE(tower.RingBell(1, true));
    EXPECT_EQ(tower.BellCount(), 3);
    Seconds(3);
    EXPECT_LT(Math::DistanceXZ(before, e.Owner().Position()), 0.01f) << "the third ring stunned it";
}

TEST_F(TowerTest, HarpoonStrikesTheWholeLineBigFirstAndPushesAlongIt) {
    BuildingDefinition def = Kind(TowerType::Harpoon, 4, 10);
    def.groundOnly = true;
    def.knockback = 2;
    Tower& tower = Build(def, HexCoord::Zero);
    Enemy& moth = Monster(flier, -2, 0);
    EXPECT_FALSE(tower.FireHarpoons()) << "a flier alone is never aimed at";

    // Nearer to the tower and to the centre than the big one, but off the line at (1, 1), so it
    // tests both the choice of target and the width of the throw.
    Enemy& small = Monster(walker, 1, 1);
    Enemy& big = Monster(brute, 3, 0.1f);
    Enemy& onLine = Monster(flier, 1.5f, 0.05f);
    Enemy& behind = Monster(walker, -1.5f, 0);
    // Nearly in line with the big one, so only the length saves it: 1.15 x 4 reaches 4.6, and it
    // stands at 4.8.
    Enemy& beyond = Monster(walker, 4.8f, 0.15f);
    ASSERT_TRUE(tower.FireHarpoons());
    EXPECT_EQ(tower.AimTarget(), &big) << "big monsters go first, though farther from the centre";
    // Read without running a frame: the damage is dealt inside FireHarpoons, before the harpoon
    // that is seen flying has moved.
    EXPECT_FLOAT_EQ(Lost(big), 15) << "big monsters take 1.5 times";
    EXPECT_FLOAT_EQ(Lost(onLine), 10) << "a flier on the line is struck";
    EXPECT_FLOAT_EQ(Lost(small), 0);
    EXPECT_FLOAT_EQ(Lost(behind), 0);
    EXPECT_FLOAT_EQ(Lost(moth), 0);
    EXPECT_FLOAT_EQ(Lost(beyond), 0) << "past 1.15 x the day range";
    EXPECT_GT(onLine.KnockVelocity().x, 0) << "pushed along the line, away from the tower";
    // One harpoon for the whole line, however many monsters it strikes.
    EXPECT_EQ(World::FindAll<FlyingHarpoon>().size(), 1U);
}

TEST_F(TowerTest, FlyingHarpoonFliesSticksAndShrinksAway) {
    FlyingHarpoon* harpoon = FlyingHarpoon::Spawn(Vec3(0), Vec3(10, 0, 0), 1);
    ASSERT_NE(harpoon, nullptr);
    // The time in the air follows from the distance, so a longer throw arrives later at the same
    // speed.
    EXPECT_NEAR(harpoon->Flight(), 10.0f / FlyingHarpoon::Speed, 1e-5f);
    // A throw of 0.05 spawns nothing, so callers have to expect null.
    EXPECT_EQ(FlyingHarpoon::Spawn(Vec3(0), Vec3(0.05f, 0, 0), 1), nullptr) << "too short a throw";
    SceneObject& object = harpoon->Owner();
    Seconds(0.6f);
    EXPECT_NEAR(object.Position().x, 10, 1e-4f);
    EXPECT_FLOAT_EQ(object.LocalScale().x, 1) << "still sticking";
    Seconds(0.2f);
    EXPECT_LT(object.LocalScale().x, 1);
    Seconds(0.15f);
    // Searches the world instead of using object, as that reference is no longer valid once the
    // harpoon is gone.
    EXPECT_TRUE(World::FindAll<FlyingHarpoon>().empty()) << "gone by 0.89 s";
}

TEST_F(TowerTest, CatapultLobsAtTheDensestClusterOutsideItsMinimum) {
    BuildingDefinition def = Kind(TowerType::Catapult, 6.5f, 20);
    def.groundOnly = true;
    def.minRange = 2.5f;
    Tower& tower = Manual(Build(def, HexCoord::Zero));
    Enemy& close = Monster(walker, 1.5f, 0);
    EXPECT_FALSE(tower.LobBoulders()) << "inside the minimum range";
    Enemy& lone = Monster(walker, 3, 0);
    // Its two companions stand 0.71 and 0.8 away, close enough for one boulder to hit all three,
    // while the lone monster is 7 away on the other side.
    Enemy& pack = Monster(walker, -4, 0);
    Enemy& packB = Monster(walker, -4.5f, 0.5f);
    Enemy& packC = Monster(walker, -4, -0.8f);
    ASSERT_TRUE(tower.LobBoulders());
    EXPECT_EQ(tower.AimTarget(), &pack);
    ASSERT_EQ(Shots().size(), 1U);
    EXPECT_TRUE(Shots().front()->Bolt().heavy);
    // The boulder needs time to come down. The monsters are held still, so it lands where it was
    // aimed.
    Seconds(1.5f);
    for (const Enemy* e : {&pack, &packB, &packC}) EXPECT_FLOAT_EQ(Lost(*e), 20);
    EXPECT_FLOAT_EQ(Lost(lone), 0);
    EXPECT_FLOAT_EQ(Lost(close), 0);
    EXPECT_GT(tower.Rig().ArmKick(), 0) << "the arm swings";
}

TEST_F(TowerTest, LensRampsOnAHeldTargetUpToItsCapAndStartsOverOnANewOne) {
    BuildingDefinition def = Kind(TowerType::Lens, 4, 10);
    def.attackInterval = 0.5f;
    def.rampPerSecond = 1;
    def.rampMax = 1.5f;
    Tower& tower = Manual(Build(def, HexCoord::Zero));
    Enemy& e = Monster(walker, 2, 0);
    // A tick adds interval x rampPerSecond = 0.5, and the first tick already includes it: 1.5, 2,
    // 2.5, 3. The extra then stops at 2, the larger of rampMax 1.5 and 2, so the factor stays at
    // 3.
    const float expected[] = {10 * 1.5f, 10 * 2, 10 * 2.5f, 10 * 3, 10 * 3, 10 * 3};
    float before = 0;
    for (float amount : expected) {
        // No frame passes between the calls, so the ramp grows with the ticks and not with the
        // clock.
        ASSERT_TRUE(tower.BeamTick());
        EXPECT_NEAR(Lost(e) - before, amount, 1e-3f) << "cap is max(rampMax, 2)";
        before = Lost(e);
    }
    e.Dispel();
    Frames(1);
    Enemy& next = Monster(walker, -2, 0);
    ASSERT_TRUE(tower.BeamTick());
    // Back to the first step, 10 x 1.5, so the ramp of the old target is not carried over.
    EXPECT_NEAR(Lost(next), 15, 1e-3f);
}

TEST_F(TowerTest, FlareGunPrefersUnlitClustersAndFallsBackToLitOnes) {
    BuildingDefinition def = Kind(TowerType::Flare, 6, 4);
    Tower& tower = Build(def, HexCoord::Zero);
    Enemy& litPack = Monster(walker, 3, 0);
    Enemy& litPackB = Monster(walker, 3.5f, 0.3f);
    Enemy& dark = Monster(walker, -3, 0);
    litPack.MarkLit(HoldSeconds);
    litPackB.MarkLit(HoldSeconds);
    ASSERT_TRUE(tower.FireFlares());
    // One dark monster wins over two lit ones close together: darkness is weighed before numbers.
    EXPECT_EQ(tower.AimTarget(), &dark);
    // With no dark monster left the gun must still fire, and now numbers decide.
    dark.MarkLit(HoldSeconds);
    ASSERT_TRUE(tower.FireFlares());
    EXPECT_EQ(tower.AimTarget(), &litPack) << "all lit: the densest of them";
}

TEST_F(TowerTest, TheHeadTurnsToItsTargetShootsFromItselfAndKicksBack) {
    const BuildingDefinition def = Kind(TowerType::Single);
    Tower& tower = Build(def, HexCoord::Zero, true);
    ASSERT_NE(tower.Rig().Head(), nullptr);
    // Straight along -z, so the direction the head should face can be read from one component.
    Monster(walker, 0, -2.5f);
    Frames(1);
    ASSERT_EQ(Shots().size(), 1U);
    EXPECT_NEAR(Shots().front()->Owner().Position().y, tower.Rig().Head()->Position().y, 0.5f)
        << "the bolt leaves from the head";
    EXPECT_GT(tower.Rig().Recoil(), 0.8f);
    Seconds(0.6f);
    const Vec3 facing = tower.Rig().Head()->Forward();
    // Below -0.9 means within about 26 degrees of the monster's direction; the turn takes time,
    // hence the 0.6 s before the check.
    EXPECT_LT(facing.z, -0.9f) << "turned to the monster on the -z side";
    EXPECT_LT(tower.Rig().Recoil(), 0.2f) << "settles between shots";
}

TEST_F(TowerTest, UpgradingHoldsTheTimerAndTheEchoesUntilItEnds) {
    BuildingDefinition def = Kind(TowerType::Slow, 3, 1);
    def.attackInterval = 0.2f;
    Tower& tower = Build(def, HexCoord::Zero);
    Monster(walker, 1, 0);
    ASSERT_TRUE(tower.RingBell(1, true));
    auto* building = tower.OwnerBuilding();
    ASSERT_NE(building, nullptr);
    // An upgrade of 1 s. The count is taken after it starts, so it includes the ring made by hand
    // above.
    building->StartUpgrade(1, [] {});
    const int rings = tower.BellCount();
    // At 0.2 s per ring a working bell would have rung about four times by now.
    Seconds(0.8f);
    EXPECT_EQ(tower.BellCount(), rings) << "no ring while upgrading";
    // Brings the total to 1.3 s, past the end of the upgrade and long enough to ring again.
    Seconds(0.5f);
    EXPECT_GT(tower.BellCount(), rings);
}

TEST_F(TowerTest, DensestTriesEveryCandidateBelowFortyEightAndPrefersTheEarlierOnATie) {
    std::vector<Enemy*> list;
    list.push_back(&Monster(walker, 0, 2));
    list.push_back(&Monster(walker, 2, 0));
    list.push_back(&Monster(walker, 2.5f, 0));
    list.push_back(&Monster(walker, 0, 2.5f));
    // With a radius of 1 the four form two pairs, 0.5 apart within a pair, so each has one
    // neighbour and the order in the list decides.
    EXPECT_EQ(Tower::DensestOf(list, 1), list[0]) << "a tie keeps the first";
    list.push_back(&Monster(walker, 2.2f, 0.3f));
    // The newcomer is 0.36 from list[1] and 0.42 from list[2]. These three now see two others
    // each, and the earliest of them wins over the pair that list[0] belongs to.
    EXPECT_EQ(Tower::DensestOf(list, 1), list[1]);
    // No candidates gives null, so a caller must check before aiming.
    EXPECT_EQ(Tower::DensestOf({}, 1), nullptr);
}

}  // namespace
