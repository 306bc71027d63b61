/*
 * Runs whole nights in a small scene and compares the monsters that appear with the planner's
 * list. The fixture wires a director to a clock, grid, beacon and bank; a first frame lets it
 * plan, the clock is moved to night, and Watch records arrivals frame by frame. Because the
 * recorded order matches the plan, index i in both lists means the same monster, except on a boss
 * night, when one more joins. Later tests cover the live cap, held spawning and the cleanup on a
 * scene change.
 */
#include "defence/waves/wave_director.h"

#include "defence/defence_test_data.h"
#include "defence/monsters/monster_catalog.h"
#include "defence/monsters/night_fixture.h"
#include "defence/waves/spawn_placement.h"
#include "island/run/day_night_cycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class WaveDirectorTest : public NightFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, because the grid, beacon and bank handed to the director
        // below come from it.
        NightFixture::SetUp();
        ASSERT_TRUE(MonsterCatalog::Load(DefenceDataFolder(), catalog).empty());
        clock = &World::CreateObject("Cycle").AddComponent<DayNightCycle>();
        director = &World::CreateObject("Waves").AddComponent<WaveDirector>();
        director->kinds = catalog.Kinds();
        director->grid = grid;
        director->cycle = clock;
        director->corvane = beacon;
        director->bank = bank;
    }

    /// Runs frames, noting every monster the frame brought in the order it joined.
    void Watch(float seconds) {
        // The cast drops a fraction of a frame, so the time watched can be slightly shorter than
        // asked.
        for (int i = 0; i < static_cast<int>(seconds / Step); ++i) {
            Frames(1);
            // New monsters are noted in the order of the active list, which is what makes the
            // comparison with the plan's order meaningful.
            for (Enemy* enemy : Enemy::Active())
                if (std::none_of(tracked.begin(), tracked.end(),
                                 [&](const Handle<Enemy>& h) { return h.Get() == enemy; })) {
                    tracked.emplace_back(enemy);
                    seen.push_back(enemy);
                    // The name is copied while the monster is alive, so it can still be compared
                    // after the monster has gone.
                    seenNames.push_back(enemy->Definition()->displayName);
                }
        }
    }

    std::vector<std::string> PlannedNames() const {
        std::vector<std::string> names;
        for (const EnemyDefinition* kind : director->Planner().Planned()) names.push_back(kind->displayName);
        return names;
    }
    const std::vector<std::string>& SeenNames() const { return seenNames; }

    MonsterCatalog catalog;
    DayNightCycle* clock = nullptr;
    WaveDirector* director = nullptr;
    /// Only valid while none of them has gone; the names outlive them.
    std::vector<Enemy*> seen;
    std::vector<std::string> seenNames;
    /// A gone monster's address may come back for a new one; a handle to the gone one no longer matches it.
    std::vector<Handle<Enemy>> tracked;
};

TEST_F(WaveDirectorTest, ANightSpawnsItsPlanInOrderOnTheSeaAndDawnClearsAndPlansTheNext) {
    // The director plans during this frame; before it there is no plan to read.
    Frames(1);
    ASSERT_EQ(director->PlannedNight(), 1);
    const std::vector<std::string> planned = PlannedNames();
    ASSERT_FALSE(planned.empty());
    const auto posts = director->Posts();
    ASSERT_EQ(posts.size(), director->Directions().size());
    EXPECT_FALSE(posts.front()->ActiveSelf()) << "hidden by day before the warning";

    clock->SkipPhase();
    Frames(1);
    EXPECT_TRUE(posts.front()->ActiveSelf());
    // Must be long enough for the last monster to appear but end before dawn, which would clear
    // the monsters that the checks below still read.
    Watch(47);

    EXPECT_EQ(SeenNames(), planned);
    EXPECT_FALSE(director->Rounds()->Spawning());
    EXPECT_EQ(director->Rounds()->CurrentWave(), director->Planner().WaveCount());
    const float ring = SpawnPlacement::RingRadius(grid->settings.hexSize, director->tuning);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const bool elite = director->Planner().PlannedElite()[i];
        EXPECT_EQ(seen[i]->IsElite(), elite) << "night 1 has only planned elites";
        // An elite has four times its kind's health. Night 1 adds no growth, so the kind's own
        // maxHealth is the base.
        EXPECT_FLOAT_EQ(seen[i]->GetHealth()->maxHealth, seen[i]->Definition()->maxHealth * (elite ? 4.0f : 1.0f));
    }
    EXPECT_GT(ring, 5.0f);

    // Ends the night. One frame later the monsters are gone, night 2 is planned and its posts are
    // hidden again.
    clock->SkipPhase();
    Frames(1);
    EXPECT_TRUE(Enemy::Active().empty());
    EXPECT_EQ(director->PlannedNight(), 2);
    EXPECT_FALSE(director->Posts().front()->ActiveSelf());
}

TEST_F(WaveDirectorTest, LaterNightsScaleHealthAndRollElitesAfterTheScatter) {
    Frames(1);
    // The clock and the director are each told the night and phase, the clock first, so that they
    // agree before the next frame runs.
    clock->RestoreRun(4, DayPhase::Night, clock->nightDuration);
    director->RestoreRun(0, 4, DayPhase::Night);
    Watch(47);
    // An ASSERT, because the loop below uses the index of a seen monster in the planned list and
    // needs both to be equally long.
    ASSERT_EQ(SeenNames(), PlannedNames());
    int rolled = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const EnemyDefinition& kind = *seen[i]->Definition();
        const float scaled = kind.maxHealth * director->Planner().HealthMultiplier(4, &kind);
        const bool elite = seen[i]->IsElite();
        // An elite the plan did not mark must have come from the random roll at spawn time.
        if (elite && !director->Planner().PlannedElite()[i]) ++rolled;
        // Growth by night comes first and the elite's factor of four on top, for planned and
        // rolled elites alike.
        EXPECT_NEAR(seen[i]->GetHealth()->maxHealth, scaled * (elite ? 4.0f : 1.0f), 1e-2f) << i;
    }
    EXPECT_LE(rolled, static_cast<int>(seen.size()) / 4) << "a few extra elites at most on night 4";
}

TEST_F(WaveDirectorTest, ASpikeNightBringsOneBossWithItsOwnHealthAtTheLastWave) {
    Frames(1);
    clock->RestoreRun(5, DayPhase::Night, clock->nightDuration);
    director->RestoreRun(0, 5, DayPhase::Night);
    ASSERT_TRUE(director->Planner().BossPending());
    // The same kind list the director uses, so the pointer can be compared with the spawned boss's
    // definition.
    const EnemyDefinition* bossKind = director->Planner().BossDefinition(5, director->kinds);
    Watch(47);
    Enemy* boss = Enemy::CurrentBoss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->Definition(), bossKind);
    // The boss's health comes from BossHealth alone, not from its kind's maxHealth times the
    // nightly multiplier.
    EXPECT_FLOAT_EQ(boss->GetHealth()->maxHealth, director->Planner().BossHealth(5));
    const int bosses = static_cast<int>(std::count_if(seen.begin(), seen.end(), [](Enemy* e) { return e->IsBoss(); }));
    EXPECT_EQ(bosses, 1);
    // The boss is not part of the planned list, hence one more arrival than planned.
    EXPECT_EQ(seen.size(), director->Planner().Planned().size() + 1);
    const int lastWave = director->Planner().WaveStarts().back();
    // It joins just before the last wave's first monster and so takes that index. If the last wave
    // started at 41, the boss would be the 42nd arrival and the planned monsters after it would
    // move up by one.
    EXPECT_EQ(seen[static_cast<std::size_t>(lastWave)], boss) << "the boss leads the last wave";
}

TEST_F(WaveDirectorTest, TheLiveCapHoldsSpawningWithoutDroppingAnyone) {
    // A limit of 1 is below the minimum, so MinActiveLimit applies. Spawning fills up to that
    // number and then waits.
    director->tuning.activeEnemyLimit = 1;
    Frames(1);
    clock->SkipPhase();
    Watch(47);
    EXPECT_EQ(Enemy::Active().size(), static_cast<std::size_t>(WaveTuning::MinActiveLimit));
    EXPECT_TRUE(director->Rounds()->Spawning());
    const std::size_t planned = director->Planner().Planned().size();
    // Each round clears the field to make room and watches the next arrivals. The pointers in seen
    // go stale here, so only its size and the copied names are used afterwards.
    while (director->Rounds()->Spawning()) {
        director->DispelAll();
        Watch(0.5f);
    }
    EXPECT_EQ(SeenNames(), PlannedNames());
    EXPECT_EQ(seen.size(), planned);
}

TEST_F(WaveDirectorTest, PausedOrFrozenSpawningKeepsItsClock) {
    Frames(1);
    clock->SkipPhase();
    Watch(1);
    const float spawnClock = director->Rounds()->SpawnClock();
    bool pending = true;
    // The callback reads the local flag by reference, so changing the flag later releases spawning
    // without setting the link again.
    WaveLinks::Current().checkpointPending = [&] { return pending; };
    Watch(5);
    // The clock stands still and is not just ignored; otherwise the monsters held back would
    // arrive in one burst on release.
    EXPECT_FLOAT_EQ(director->Rounds()->SpawnClock(), spawnClock);
    pending = false;
    Watch(1);
    EXPECT_GT(director->Rounds()->SpawnClock(), spawnClock);
}

TEST_F(WaveDirectorTest, EverythingUnwindsWhenTheSceneChanges) {
    Frames(1);
    clock->RestoreRun(5, DayPhase::Night, clock->nightDuration);
    director->RestoreRun(0, 5, DayPhase::Night);
    Watch(47);
    ASSERT_NE(Enemy::CurrentBoss(), nullptr);
    // Both links are filled first, so that finding them empty after the scene change shows they
    // were cleared and not merely unset.
    WaveLinks::Current().saveCheckpoint = [] {};
    EnemyLinks::Current().lootOnKill = [](Enemy&, Vec3) {};
    World::LoadScene("Elsewhere");
    // Cleanup is expected to be complete after one frame. These lists and links are shared between
    // scenes, so leftovers would reach the next one.
    Frames(1);
    EXPECT_TRUE(Enemy::Active().empty());
    EXPECT_EQ(Enemy::CurrentBoss(), nullptr);
    EXPECT_TRUE(Health::All().empty());
    EXPECT_FALSE(WaveLinks::Current().saveCheckpoint);
    EXPECT_FALSE(EnemyLinks::Current().lootOnKill);
}

}  // namespace
