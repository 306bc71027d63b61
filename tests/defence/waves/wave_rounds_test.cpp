/*
 * Steps WaveRounds through nights and endless rounds by hand, with a fake scene in place of the
 * game. A test plans a night, calls OnDusk, then runs Update frame by frame; WaveRounds reads the
 * host's flags and live count and calls back to spawn, announce, save or dispel. The host keeps
 * those calls in a log, counters and a list, which are compared with what the planner holds. Frame
 * numbers must rise after dusk, or the spawn clock stands still.
 */
#include "defence/waves/wave_rounds.h"

#include "defence/defence_test_data.h"
#include "defence/monsters/monster_catalog.h"
#include "defence/waves/night_planner.h"
#include "defence/waves/wave_host.h"
#include "defence/waves/wave_schedule.h"
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// A scene in miniature: monsters are entries of a list, and everything asked of it is written down.
class FakeHost : public WaveHost {
public:
    bool Frozen() const override { return frozen; }
    bool Endless() const override { return endless; }
    int LiveMonsters() const override { return live; }
    bool CheckpointSafe() const override { return safe; }
    void SaveCheckpoint() override { ++saves; }
    void RequestCheckpoint() override { ++requests; }
    void AnnounceWave(int wave) override { log += "wave" + std::to_string(wave) + " "; }
    void SpawnBoss() override {
        log += "boss ";
        // The boss counts as live but stays out of the spawned list, so that list can be compared
        // directly with the planner's.
        ++live;
    }
    void Spawn(const EnemyDefinition& kind, float, bool) override {
        // Keeps the address, so a comparison with planner.Planned() checks both the definitions
        // themselves and their order.
        spawned.push_back(&kind);
        ++live;
    }
    void DispelAll() override {
        ++dispels;
        live = 0;
    }
    void BeginEndlessRound(int round, bool chest) override {
        log += "round" + std::to_string(round) + (chest ? "+chest " : " ");
    }

    bool frozen = false;
    bool endless = false;
    bool safe = true;
    // Rises with each spawn, boss included, and falls only in DispelAll; tests set it by hand to
    // stand for deaths or a crowded island.
    int live = 0;
    int saves = 0;
    int requests = 0;
    int dispels = 0;
    std::string log;
    std::vector<const EnemyDefinition*> spawned;
};

constexpr float NightLength = 65;

class WaveRoundsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(MonsterCatalog::Load(DefenceDataFolder(), catalog).empty());
        // Seeding before each test keeps its random draws the same, whichever tests ran earlier.
        Random::InitState(11);
    }

    WaveRounds& Rounds() {
        // Built on first use, so a test can still change the tuning before WaveRounds is given it.
        if (!rounds) rounds = std::make_unique<WaveRounds>(tuning, planner, catalog.Kinds());
        return *rounds;
    }

    /// Runs frames of the given length until the predicate holds or the frames run out.
    template <typename Until>
    int RunFrames(float step, int frames, Until until) {
        for (int i = 0; i < frames; ++i) {
            // The number goes up before the call; an update carrying the number given to OnDusk
            // would not move the clock.
            Rounds().Update(host, step, ++frame, NightLength);
            if (until()) return i + 1;
        }
        return -1;
    }

    // Members are built top to bottom and destroyed in reverse, so the planner finds its tuning
    // ready, and rounds goes before the planner and catalog it was given.
    MonsterCatalog catalog;
    WaveTuning tuning;
    NightPlanner planner{tuning};
    std::unique_ptr<WaveRounds> rounds;
    FakeHost host;
    long long frame = 0;
};

TEST_F(WaveRoundsTest, ALongFrameSpawnsAtMostItsShareAndTheRestFollowInOrder) {
    Rounds().Plan(1);
    Rounds().OnDusk(host, frame);
    // The clock does not move in the frame the night begins.
    Rounds().Update(host, 10, frame, NightLength);
    EXPECT_TRUE(host.spawned.empty());
    // One update spawns five at most, however long it is. The 70 monsters of night 1 therefore
    // need at least 14 frames, well within the 40 allowed below.
    Rounds().Update(host, 10, ++frame, NightLength);
    EXPECT_EQ(host.spawned.size(), 5u);
    EXPECT_EQ(host.log, "wave0 ");
    RunFrames(10, 40, [&] { return !Rounds().Spawning(); });
    EXPECT_EQ(host.spawned, planner.Planned());
    EXPECT_EQ(host.log, "wave0 wave1 wave2 ");
    EXPECT_EQ(Rounds().RemainingToSpawn(), 0);
}

TEST_F(WaveRoundsTest, TheLiveCapPausesSpawningWithoutDroppingAnyone) {
    Rounds().Plan(1);
    Rounds().OnDusk(host, frame);
    // 180 is the live cap, so 120 s pass without a spawn, longer than the whole night, and all 70
    // stay queued.
    host.live = 180;
    RunFrames(1, 120, [] { return false; });
    EXPECT_TRUE(host.spawned.empty());
    EXPECT_EQ(Rounds().RemainingToSpawn(), 70);
    host.live = 178;  // two die
    // The step is tiny, so the two spawned are overdue monsters that fill 178 back up to 180.
    RunFrames(0.01f, 1, [] { return false; });
    EXPECT_EQ(host.spawned.size(), 2u);
    host.live = 0;
    RunFrames(1, 100, [&] { return !Rounds().Spawning(); });
    EXPECT_EQ(host.spawned, planner.Planned());
}

TEST_F(WaveRoundsTest, TheBossJoinsTheLastWaveOnceEvenWhenItFillsTheCap) {
    Rounds().Plan(5);
    ASSERT_TRUE(planner.BossPending());
    Rounds().OnDusk(host, frame);
    // Index of the last wave's first monster, which is also how many waves 0 and 1 spawn together.
    const int lastWave = planner.GroupStart(2);
    RunFrames(0.05f, 10000, [&] { return static_cast<int>(host.spawned.size()) == lastWave; });
    ASSERT_EQ(Rounds().CurrentWave(), 2);
    host.live = 179;  // room for the boss alone
    RunFrames(0.05f, 800, [] { return false; });
    EXPECT_EQ(host.log, "wave0 wave1 wave2 boss ");
    // The boss took the live count from 179 to 180, so the 40 s just run add no ordinary monster.
    EXPECT_EQ(static_cast<int>(host.spawned.size()), lastWave);
    host.live = 0;
    RunFrames(0.05f, 2000, [&] { return !Rounds().Spawning(); });
    EXPECT_EQ(host.log, "wave0 wave1 wave2 boss ");
    EXPECT_EQ(host.spawned, planner.Planned());
    EXPECT_FALSE(planner.BossPending());
}

TEST_F(WaveRoundsTest, APausedGameOrHaltedClockFreezesTheSpawnClock) {
    Rounds().Plan(1);
    Rounds().OnDusk(host, frame);
    host.frozen = true;
    RunFrames(1, 50, [] { return false; });
    EXPECT_FLOAT_EQ(Rounds().SpawnClock(), 0);
    host.frozen = false;
    // The round's first update only lets the checkpoint see it before its first monster.
    RunFrames(1, 2, [] { return false; });
    // Reads 1 and not 51: the 50 frozen seconds are dropped, not saved up.
    EXPECT_FLOAT_EQ(Rounds().SpawnClock(), 1);
}

TEST_F(WaveRoundsTest, DawnDispelsTheRestAndPlansTheNextNight) {
    Rounds().Plan(1);
    Rounds().OnDusk(host, frame);
    RunFrames(1, 10, [] { return false; });
    // Ten frames at five spawns each leave at least 20 of the 70 queued; dawn drops them.
    Rounds().OnDawn(host, 2);
    EXPECT_FALSE(Rounds().Spawning());
    EXPECT_EQ(host.dispels, 1);
    EXPECT_EQ(host.live, 0);
    EXPECT_EQ(planner.PlannedNight(), 2);
}

TEST_F(WaveRoundsTest, EndlessRoundsFollowWhenTheIslandIsClearAndWaitForTheirCheckpoint) {
    host.endless = true;
    // One night of one wave, six units and growth 1 keep the sums small: rounds 1 and 2 spawn six
    // each.
    tuning.schedule = {WaveSchedule::N({WaveSchedule::Mix("一", 1, 0)})};
    tuning.baseUnits = 6;
    tuning.unitGrowth = 1;
    Rounds().Plan(1);
    Rounds().OnDusk(host, frame);
    EXPECT_EQ(Rounds().EndlessRound(), 1);
    EXPECT_FLOAT_EQ(Rounds().EndlessPrepLeft(), 25);
    RunFrames(1, 25, [] { return false; });
    EXPECT_TRUE(host.spawned.empty());
    // 25 frames take off 24 s, because the round's first update does not move the clock.
    EXPECT_FLOAT_EQ(Rounds().EndlessPrepLeft(), 1);
    RunFrames(1, 20, [&] { return !Rounds().Spawning(); });
    ASSERT_EQ(host.spawned.size(), 6u);

    // Five stragglers after 30 s hold the next round until only four are left, which are then dispelled.
    host.live = 5;
    RunFrames(1, 40, [] { return false; });
    EXPECT_EQ(host.dispels, 0);
    host.live = 4;
    RunFrames(1, 1, [] { return false; });
    EXPECT_EQ(host.dispels, 1);

    // The wait has already passed the gap, so the next round begins at once, held until its checkpoint can
    // be saved.
    host.safe = false;
    const int started = RunFrames(1, 10, [&] { return Rounds().EndlessRound() == 2; });
    EXPECT_EQ(started, 1);
    EXPECT_EQ(host.requests, 1);
    EXPECT_EQ(planner.PlannedNight(), 2);
    RunFrames(1, 20, [] { return false; });
    EXPECT_EQ(host.spawned.size(), 6u);
    // Still zero, which also shows that round 1 made no save of its own.
    EXPECT_EQ(host.saves, 0);
    host.safe = true;
    RunFrames(1, 20, [&] { return !Rounds().Spawning(); });
    EXPECT_EQ(host.saves, 1);
    EXPECT_EQ(host.spawned.size(), 12u);
    // A clear island waits out the gap.
    host.live = 0;
    EXPECT_EQ(RunFrames(1, 10, [&] { return Rounds().EndlessRound() == 3; }), 5);
    RunFrames(1, 20, [&] { return !Rounds().Spawning(); });

    // A chest opens as rounds 4, 7, 10 ... begin, and round 5 is a spike night with its boss.
    for (int round = 4; round <= 7; ++round) {
        // Stands for killing the round's monsters; more than four left alive would hold up the
        // next round.
        host.live = 0;
        RunFrames(1, 100, [&] { return Rounds().EndlessRound() == round && !Rounds().Spawning(); });
    }
    // The one-wave schedule gives a single wave0 per round. Round 1 has no round entry, since
    // BeginEndlessRound is called from round 2 on.
    EXPECT_EQ(host.log, "wave0 round2 wave0 round3 wave0 round4+chest wave0 round5 wave0 boss round6 wave0 "
                        "round7+chest wave0 ");
}

TEST_F(WaveRoundsTest, ARestoredNightReplaysFromItsFirstMonster) {
    Rounds().Plan(3);
    Rounds().OnDusk(host, frame);
    RunFrames(1, 30, [] { return false; });
    ASSERT_GT(host.spawned.size(), 0u);
    // Endless round 0 with night 3 replays night 3: all 90 monsters are queued again, though some
    // had already spawned.
    Rounds().Restore(host, 0, 3, true, ++frame);
    EXPECT_EQ(planner.PlannedNight(), 3);
    EXPECT_EQ(Rounds().SpawnIndex(), 0);
    EXPECT_TRUE(Rounds().Spawning());
    EXPECT_EQ(Rounds().CurrentWave(), 0);
    EXPECT_EQ(Rounds().RemainingToSpawn(), 90);
    EXPECT_TRUE(Rounds().AtRoundStart(false));

    host.endless = true;
    // In endless mode the round picks the plan and the 9 has no effect on it. Round 1 gets its 25
    // s of preparation back.
    Rounds().Restore(host, 1, 9, true, ++frame);
    EXPECT_EQ(planner.PlannedNight(), 1);
    EXPECT_FLOAT_EQ(Rounds().EndlessPrepLeft(), 25);
    Rounds().Restore(host, 4, 9, true, ++frame);
    EXPECT_EQ(planner.PlannedNight(), 4);
    EXPECT_FLOAT_EQ(Rounds().SpawnClock(), 0);
}

}  // namespace
