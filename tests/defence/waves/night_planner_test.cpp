/*
 * Checks the night planner against loaded game data: monster totals, waves, lanes, elites, bosses,
 * health growth and spawn times. A fixture loads the catalog and tuning and seeds the shared
 * random generator; a test then calls Plan for a night and reads the result back through the
 * planner's accessors. Plan replaces what the previous call left, so the order of calls matters,
 * and its draws advance the generator. Some tests swap the tuning's schedule or pass hand-made
 * kinds to reach cases the data does not give.
 */
#include "defence/waves/night_planner.h"

#include "defence/defence_test_data.h"
#include "defence/monsters/monster_catalog.h"
#include "defence/waves/wave_schedule.h"
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class NightPlannerTest : public testing::Test {
protected:
    // Load returns an empty result on success. A failed ASSERT here also keeps the test body from
    // running, so no test plans from half-loaded data. The seed comes last, just before the body,
    // which gives each test the same draws.
    void SetUp() override {
        ASSERT_TRUE(MonsterCatalog::Load(DefenceDataFolder(), catalog).empty());
        ASSERT_TRUE(WaveTuning::Load(DefenceDataFolder(), tuning).empty());
        kinds = catalog.Kinds();
        Random::InitState(7);
    }

    // A wave's size is the distance between its start and the next one's. The last round of the
    // loop asks for the start one past the last wave, which has to be the end of the plan: with
    // starts 0, 18 and 41 and 70 monsters, the last size is 70 - 41 = 29.
    std::vector<int> WaveSizes() const {
        std::vector<int> sizes;
        for (int w = 0; w < static_cast<int>(planner.WaveStarts().size()); ++w)
            sizes.push_back(planner.GroupStart(w + 1) - planner.GroupStart(w));
        return sizes;
    }

    int Elites() const {
        return static_cast<int>(std::count(planner.PlannedElite().begin(), planner.PlannedElite().end(), true));
    }

    MonsterCatalog catalog;
    // Declared before the planner because members are built in that order and the planner takes
    // this object in its constructor. SetUp fills it afterwards, and tests that change it expect
    // the next Plan to follow.
    WaveTuning tuning;
    std::vector<const EnemyDefinition*> kinds;
    NightPlanner planner{tuning};
};

TEST_F(NightPlannerTest, NightsGrowInMonstersLanesAndElites) {
    struct Row {
        int night;
        int total;  // before the waves round
        int planned;
        int lanes;
        int plannedElites;  // the schedule's, before any random roll at spawn time
        bool boss;
    };
    // Total and planned differ where the waves' rounded sizes do not add up to the night's total:
    // night 3 asks for 91 and gets 90, night 8 asks for 175 and gets 176. The rows run one after
    // another without reseeding, so these figures must not depend on the random draws.
    const Row table[] = {{1, 70, 70, 2, 0, false},   {2, 80, 80, 2, 1, false},   {3, 91, 90, 2, 1, false},
                         {5, 148, 148, 3, 2, true},  {6, 135, 134, 3, 1, false}, {8, 175, 176, 3, 2, false},
                         {9, 200, 200, 4, 2, false}, {10, 285, 285, 4, 4, true}, {11, 260, 260, 4, 2, false},
                         {18, 620, 620, 4, 4, false}};
    for (const Row& row : table) {
        planner.Plan(row.night, kinds);
        EXPECT_EQ(planner.TotalUnits(row.night), row.total) << "night " << row.night;
        EXPECT_EQ(static_cast<int>(planner.Planned().size()), row.planned) << "night " << row.night;
        EXPECT_EQ(static_cast<int>(planner.Directions().size()), row.lanes) << "night " << row.night;
        EXPECT_EQ(Elites(), row.plannedElites) << "night " << row.night;
        EXPECT_EQ(planner.BossPending(), row.boss) << "night " << row.night;
        for (const EnemyDefinition* kind : planner.Planned())
            EXPECT_LE(kind->unlockNight, row.night) << kind->id << " on night " << row.night;
    }
}

TEST_F(NightPlannerTest, NightOneSplitsIntoItsThreeWavesOfWisps) {
    planner.Plan(1, kinds);
    // The sizes add up to the night's 70, so nothing is lost to rounding here. They put the wave
    // starts at 0, 18 and 41, the indices the spawn time test uses.
    EXPECT_EQ(WaveSizes(), (std::vector<int>{18, 23, 29}));
    EXPECT_EQ(planner.WaveNames(), (std::vector<std::string>{"雾影探路", "雾影", "雾潮"}));
    EXPECT_EQ(planner.WaveLanes(), (std::vector<int>{1, 0, 0}));
    for (const EnemyDefinition* kind : planner.Planned()) EXPECT_EQ(kind->id, "enm_wisp");
    EXPECT_EQ(planner.Summary(kinds), "雾影探路 → 雾影 → 雾潮　雾影 ×70");
}

TEST_F(NightPlannerTest, TheSameGeneratorStateGivesTheSamePlan) {
    planner.Plan(7, kinds);
    const std::vector<const EnemyDefinition*> first = planner.Planned();
    const std::vector<bool> firstElite = planner.PlannedElite();
    const std::vector<float> firstLanes = planner.Directions();
    planner.Plan(7, kinds);
    // Without this check the test would also pass if the lanes were not random at all.
    EXPECT_NE(planner.Directions(), firstLanes);  // the generator moved on
    Random::InitState(7);
    planner.Plan(7, kinds);
    EXPECT_EQ(planner.Planned(), first);
    EXPECT_EQ(planner.PlannedElite(), firstElite);
    EXPECT_EQ(planner.Directions(), firstLanes);
}

TEST_F(NightPlannerTest, ElitesAreTheStrongestOfTheirWaveAndTheCycleAddsToTheLastWave) {
    planner.Plan(11, kinds);
    for (int w = 0; w < 3; ++w) {
        int elites = 0;
        // Starting values for a running minimum and maximum, so the first monster of either group
        // replaces them. They are compared only when the wave has an elite.
        int weakestElite = 99;
        int strongestOther = 0;
        for (int i = planner.GroupStart(w); i < planner.GroupStart(w + 1); ++i) {
            const int threat = planner.Planned()[static_cast<std::size_t>(i)]->threatCost;
            if (planner.PlannedElite()[static_cast<std::size_t>(i)]) {
                ++elites;
                weakestElite = std::min(weakestElite, threat);
            } else {
                strongestOther = std::max(strongestOther, threat);
            }
        }
        // Night 11 replays night 6, whose last wave has one elite, with one more.
        EXPECT_EQ(elites, w == 2 ? 2 : 0) << "wave " << w;
        if (elites > 0) {
            // Equal threat is allowed: when several monsters tie for strongest, some of them stay
            // ordinary.
            EXPECT_GE(weakestElite, strongestOther);
        }
    }
    EXPECT_EQ(planner.WaveNames(), (std::vector<std::string>{"两翼夹击", "铁壳", "混战"}));
}

TEST_F(NightPlannerTest, AWaveOfLockedKindsDrawsFromEveryUnlockedOne) {
    // Night 1 of this schedule asks only for crabs, which come on night 4.
    tuning.schedule = {WaveSchedule::N({WaveSchedule::W("蟹", 1, 0, 0, 0, 0, 1, 0, 0)})};
    // Keeps the default threat and unlock night, which makes it the light, unlocked choice beside
    // the heavy one.
    EnemyDefinition cheap;
    cheap.id = "enm_wisp";
    EnemyDefinition heavy;
    heavy.id = "enm_big";
    heavy.threatCost = 4;
    EnemyDefinition locked;
    locked.id = "enm_crab";
    locked.unlockNight = 4;
    // The null entry must be skipped, not dereferenced. The count still comes to night 1's 70,
    // because a wave whose own kinds are locked is filled from the others instead of being left
    // short.
    planner.Plan(1, {&cheap, nullptr, &heavy, &locked});
    ASSERT_EQ(planner.Planned().size(), 70u);
    const auto heavies = std::count(planner.Planned().begin(), planner.Planned().end(), &heavy);
    EXPECT_EQ(std::count(planner.Planned().begin(), planner.Planned().end(), &locked), 0);
    // Both draw at the minimum weight, the heavy one divided by its threat: about one in five.
    EXPECT_GT(heavies, 3);
    // With weights 1 and 1/4 the heavy share is 0.25 / 1.25 = 0.2, about 14 of 70. The bounds are
    // wide because the draw is random, yet they still fail if the threat is ignored, which would
    // give about 35.
    EXPECT_LT(heavies, 30);
}

TEST_F(NightPlannerTest, WithoutAnUnlockedKindNothingIsPlannedAndTheWaveListsStay) {
    std::vector<int> resets;
    const Connection reset = planner.NightReset.Connect([&](int night) { resets.push_back(night); });
    planner.Plan(1, kinds);
    EnemyDefinition late;
    late.unlockNight = 3;
    // The one kind offered unlocks on night 3, so night 2 has nothing to draw from. Monsters and
    // lanes are emptied and the planned night moves on, but the wave names remain those of night 1
    // and NightReset does not fire again.
    planner.Plan(2, {&late});
    EXPECT_TRUE(planner.Planned().empty());
    EXPECT_TRUE(planner.Directions().empty());
    EXPECT_EQ(planner.WaveNames().size(), 3u);
    EXPECT_EQ(planner.PlannedNight(), 2);
    EXPECT_EQ(resets, std::vector<int>{1});
}

TEST_F(NightPlannerTest, BossesRotateAndGrowOnSpikeNights) {
    // Three bosses take turns, one per spike night, so night 20 comes back to the boss of night 5.
    const std::pair<int, const char*> rotation[] = {
        {5, "enm_drowned"}, {10, "enm_snuffer"}, {15, "enm_crab"}, {20, "enm_drowned"}};
    for (const auto& [night, id] : rotation) EXPECT_EQ(planner.BossDefinition(night, kinds)->id, id) << night;
    EXPECT_NEAR(planner.BossHealth(5), 700, 0.01);
    // The tolerance widens with the size of the value, since the expected figures are whole
    // numbers.
    EXPECT_NEAR(planner.BossHealth(10), 3216, 1);
    EXPECT_NEAR(planner.BossHealth(15), 7848, 1);
    EXPECT_NEAR(planner.BossHealth(20), 14779, 2);
    EnemyDefinition only;
    only.id = "enm_other";
    // When the kind whose turn it is is not in the list, the first entry that is not null stands
    // in. An empty list gives null, so callers have to check.
    EXPECT_EQ(planner.BossDefinition(5, {nullptr, &only}), &only);
    EXPECT_EQ(planner.BossDefinition(5, {}), nullptr);
    // Before the first spike night the rotation would index below its start; it wraps instead.
    EXPECT_EQ(planner.BossDefinition(3, kinds)->id, "enm_crab");

    planner.Plan(5, kinds);
    // Only the elite and boss part is matched, as the monster counts before it can vary with the
    // draws. The two elites agree with night 5's row in the table above.
    EXPECT_NE(planner.Summary(kinds).find("  精英 ×2  首领：潮尸"), std::string::npos) << planner.Summary(kinds);
}

TEST_F(NightPlannerTest, FodderGrowsSlowerThanBigKinds) {
    const EnemyDefinition& wisp = *catalog.Find("enm_wisp");
    const EnemyDefinition& crab = *catalog.Find("enm_crab");
    EXPECT_FLOAT_EQ(planner.HealthMultiplier(1, &wisp), 1);
    EXPECT_FLOAT_EQ(planner.HealthMultiplier(11, &wisp), 1.5f);
    // By night 11 the crab has gained 3.2 times its base health and the wisp 0.5. A null kind
    // gives the same multiplier as leaving the kind out.
    EXPECT_FLOAT_EQ(planner.HealthMultiplier(11, &crab), 1 + 1.2f + 2);
    EXPECT_FLOAT_EQ(planner.HealthMultiplier(11, nullptr), planner.HealthMultiplier(11));
}

TEST_F(NightPlannerTest, FirepowerComparesTowerDamageWithTonightsHealth) {
    EXPECT_FLOAT_EQ(planner.FirepowerRatio(0), 1);  // nothing planned yet
    planner.Plan(1, kinds);
    // 70 wisps within 32.5 s need 70 times a wisp's hit points over 32.5 damage a second.
    const float needed = 70 * catalog.Find("enm_wisp")->maxHealth / 32.5f;
    EXPECT_NEAR(planner.FirepowerRatio(needed), 1, 0.001);
    EXPECT_NEAR(planner.FirepowerRatio(needed / 2), 0.5f, 0.001);
}

TEST_F(NightPlannerTest, WavesStartEvenlyUpToTheLastWaveShare) {
    planner.Plan(1, kinds);
    EXPECT_FLOAT_EQ(planner.SpawnTime(0, 65), 0);
    // The last wave starts at 0.62 of the 65 seconds, 40.3, and the middle one at half of that,
    // 20.15. Index 9 is halfway through the first wave's 18 monsters and comes at 2.5, so monsters
    // inside a wave are spread out too.
    EXPECT_FLOAT_EQ(planner.SpawnTime(18, 65), 20.15f);
    EXPECT_FLOAT_EQ(planner.SpawnTime(41, 65), 40.3f);
    EXPECT_FLOAT_EQ(planner.SpawnTime(9, 65), 2.5f);
    // A one-wave night starts at once.
    tuning.schedule = {WaveSchedule::N({WaveSchedule::Mix("独", 1, 0)})};
    planner.Plan(1, kinds);
    EXPECT_FLOAT_EQ(planner.SpawnTime(0, 65), 0);
}

TEST(NightPlannerCompass, LaneAnglesRoundHalfToEvenOntoEightPoints) {
    // An angle is divided by 45, rounded and wrapped onto eight points. 22.5 gives 0.5, which goes
    // to 0, north; 67.5 gives 1.5, which goes to 2, east; 202.5 gives 4.5, which goes to 4, south.
    // 350 rounds up to 8 and wraps to north, and -90 wraps to west. Names that repeat are kept,
    // one per lane.
    EXPECT_EQ(NightPlanner::CompassNames({350, 22.5f, 67.5f, -90, 360, 202.5f, 157.5f, -45}),
              "北、北、东、西、北、南、南、西北");
    EXPECT_EQ(NightPlanner::CompassNames({}), "");
}

}  // namespace
