/*
 * Plays whole runs of a GameSession in a small scene, from camp or start through dawns to victory,
 * defeat or withdrawal. A test first sets the links, the target and the static ExpeditionBridge,
 * then calls Load, whose scene builder passes them to a new session. After that it moves the run
 * on by skipping phases or damaging the beacon. Results are read from the session, the stock, the
 * clock and process-wide state such as Music, RunCheckpoint and the analytics sink, so the fixture
 * resets what would outlive a test.
 */
#include "island/run/game_session.h"

#include "defence/defence_test_data.h"
#include "defence/monsters/monster_catalog.h"
#include "defence/waves/wave_director.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "harbor/expedition/expedition_bridge.h"
#include "island/analytics/game_analytics.h"
#include "island/checkpoint/run_checkpoint.h"
#include "island/run/day_night_cycle.h"
#include "island/run/health.h"
#include "island/run/resource_bank.h"
#include "presentation/audio/music.h"
#include "world_frame.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float Frame = 0.1f;

// Keeps every event with its properties, so a test reads what the run reported.
class EventLog : public GameAnalytics::ISink {
public:
    void Event(const std::string& name, const AnalyticsProps& props) override { events.emplace_back(name, props); }
    void User(const AnalyticsProps&) override {}
    // Searches from the newest event back and gives null if the name never came. The pointer leads
    // into the vector, so it holds only until the next event is added.
    const AnalyticsProps* Last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->first == name) return &it->second;
        return nullptr;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.first == name ? 1 : 0;
        return n;
    }
    std::vector<std::pair<std::string, AnalyticsProps>> events;
};

// The run's root with a clock, a stock and a beacon's hit points, as the run scene wires them. Links and
// the expedition are set by each test before the scene loads.
class GameSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Clear();
        Time::Reset();
        Time::SetScale(1);
        RunCheckpoint::Delete();
        ExpeditionBridge::Reset();
        GameAnalytics::Reset();
        GameAnalytics::SetSink(log);
        // The builder runs at each load, not here. It reads the fixture's fields as they are then,
        // and points clock, bank, beacon and session at the newest scene's objects.
        World::RegisterScene("SessionTest", [this] {
            SceneObject& run = World::CreateObject("Run");
            clock = &run.AddComponent<DayNightCycle>();
            bank = &run.AddComponent<ResourceBank>();
            beacon = &World::CreateObject("Beacon").AddComponent<Health>();
            session = &World::CreateObject("Session").AddComponent<GameSession>();
            // The session's fields are still unset while AddComponent runs, so it can use them
            // only from a later step such as its start.
            session->cycle = clock;
            session->bank = bank;
            session->corvane = beacon;
            session->showCamp = showCamp;
            session->victoryNights = target;
            session->links = links;
            if (withWaves) {
                // Only tests that count rounds need a director. They have to load the monster
                // catalogue before the scene, because its kinds are taken here.
                waves = &World::CreateObject("Waves").AddComponent<WaveDirector>();
                waves->kinds = monsters.Kinds();
                waves->cycle = clock;
                waves->endless = true;
            }
        });
    }
    // Checkpoint, expedition, analytics and time scale live outside the world, so clearing the
    // world does not restore them and each is put back by itself.
    void TearDown() override {
        World::Clear();
        RunCheckpoint::Delete();
        ExpeditionBridge::Reset();
        GameAnalytics::Reset();
        Time::Reset();
        Time::SetScale(1);
    }

    void Load() {
        World::LoadSceneNow("SessionTest");
        // One frame after the load lets the components start, so a test sees a session that has
        // already chosen its state.
        Step();
    }
    static void Step() { WorldFrame(Frame); }
    /// Ends the current phase; the clock raises its change at once.
    void Turn() { clock->SkipPhase(); }
    /// From day into the night of the same day.
    void ToNightOf(int day) {
        while (clock->Day() < day || clock->Phase() == DayPhase::Day) Turn();
    }
    void Expedition(int nights, bool endless) {
        ExpeditionBridge::Active = true;
        ExpeditionBridge::VictoryNights = nights;
        ExpeditionBridge::Endless = endless;
    }

    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
    SessionLinks links;
    bool showCamp = false;
    int target = GameSession::DefaultVictoryNights;
    bool withWaves = false;
    MonsterCatalog monsters;
    DayNightCycle* clock = nullptr;
    ResourceBank* bank = nullptr;
    Health* beacon = nullptr;
    GameSession* session = nullptr;
    WaveDirector* waves = nullptr;
};

TEST_F(GameSessionTest, AFreshRunPlaysWithTheClockRunningAndAsksForItsFirstSave) {
    Load();
    EXPECT_EQ(GameSession::Current(), session);
    EXPECT_EQ(session->State(), SessionState::Playing);
    EXPECT_FALSE(clock->Halted());
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_TRUE(RunCheckpoint::Requested());
    EXPECT_EQ(Music::Current(), MusicTrack::Day);
    EXPECT_FALSE(session->Endless());
    EXPECT_EQ(session->victoryNights, GameSession::DefaultVictoryNights)
        << "the scene's target stands without an expedition";
}

TEST_F(GameSessionTest, WithoutAnExpeditionTheCampWaitsWithTimeStopped) {
    showCamp = true;
    Load();
    EXPECT_EQ(session->State(), SessionState::Camp);
    EXPECT_TRUE(clock->Halted());
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(Music::Current(), MusicTrack::Harbor);
    // A run still in camp has nothing to save yet, so the first checkpoint is not asked for.
    EXPECT_FALSE(RunCheckpoint::Requested());

    // From here the camp reaches the state that a run without a camp has right after loading.
    session->StartRun();
    EXPECT_EQ(session->State(), SessionState::Playing);
    EXPECT_FALSE(clock->Halted());
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(GameSessionTest, AnExpeditionSkipsTheCampAndSetsTargetAndSupplies) {
    showCamp = true;
    Expedition(5, false);
    ExpeditionBridge::WoodBonus = 7;
    ExpeditionBridge::OilBonus = 3;
    ExpeditionBridge::CorvaneBonus = 50;
    Load();
    EXPECT_EQ(session->State(), SessionState::Playing);
    EXPECT_EQ(session->victoryNights, 5);
    EXPECT_EQ(bank->Get(ResourceType::Wood), 7);
    EXPECT_EQ(bank->Get(ResourceType::Oil), 3);
    // The beacon starts with 100 health, and the bonus of 50 raises its maximum.
    EXPECT_FLOAT_EQ(beacon->maxHealth, 150) << "without a beacon tower the bonus goes onto its health";
}

TEST_F(GameSessionTest, WithABeaconTowerTheHealthBonusGoesIntoItsBaseInstead) {
    Expedition(5, false);
    ExpeditionBridge::CorvaneBonus = 50;
    std::vector<float> raised;
    // Setting this link is what stands for a beacon tower. The session then hands the bonus over
    // and leaves the health alone.
    links.raiseBeaconBase = [&](float bonus) { raised.push_back(bonus); };
    Load();
    EXPECT_EQ(raised, std::vector<float>{50});
    EXPECT_FLOAT_EQ(beacon->maxHealth, 100) << "not raised twice";
}

TEST_F(GameSessionTest, TalentGrantsRoundHalfToEvenAndSkipNothingButZero) {
    const std::map<ResourceType, float> sums{
        {ResourceType::Wood, 2.5f}, {ResourceType::Stone, 3.5f}, {ResourceType::Food, 0.4f}, {ResourceType::Oil, 1.6f}};
    // The lookup throws for a resource that is not in the map, so the session may ask for these
    // four only.
    links.talentGrant = [&](ResourceType r) { return sums.at(r); };
    Load();
    // The halves go to the even neighbour, 2.5 to 2 and 3.5 to 4, where plain rounding up would
    // give 3 wood. The others go to the nearest: 0.4 to 0 and 1.6 to 2.
    EXPECT_EQ(bank->Get(ResourceType::Wood), 2);
    EXPECT_EQ(bank->Get(ResourceType::Stone), 4);
    EXPECT_EQ(bank->Get(ResourceType::Food), 0);
    EXPECT_EQ(bank->Get(ResourceType::Oil), 2);
}

TEST_F(GameSessionTest, AnEndlessExpeditionGetsItsBonusStockAndTheEndlessNight) {
    Expedition(5, true);
    Load();
    EXPECT_TRUE(session->Endless());
    EXPECT_TRUE(clock->EndlessNight());
    EXPECT_EQ(bank->Get(ResourceType::Wood), GameSession::DefaultEndlessWood);
    EXPECT_EQ(bank->Get(ResourceType::Stone), GameSession::DefaultEndlessStone);
    EXPECT_EQ(bank->Get(ResourceType::Oil), GameSession::DefaultEndlessOil);
    // The endless bonus covers wood, stone and oil, but no food.
    EXPECT_EQ(bank->Get(ResourceType::Food), 0);
    EXPECT_EQ(Music::Current(), MusicTrack::Endless);
}

TEST_F(GameSessionTest, OnlyATutorialExpeditionGetsTheGuide) {
    int added = 0;
    links.addTutorial = [&](SceneObject& object) {
        // The guide is added to the session's own object.
        EXPECT_EQ(&object, &session->Owner());
        ++added;
    };
    // The scene is loaded twice, first without an expedition and then with a tutorial one. A total
    // of 1 shows that the first load added nothing.
    Load();
    EXPECT_EQ(added, 0);
    Expedition(5, false);
    ExpeditionBridge::Tutorial = true;
    Load();
    EXPECT_EQ(added, 1);
}

TEST_F(GameSessionTest, DawnsCountNightsAndRepairUntilTheDawnPastTheTargetWins) {
    // With a target of 3, the dawns of days 2 and 3 go on and the dawn of day 4 wins.
    target = 3;
    int repairs = 0;
    links.beaconDawnRepair = [&] { ++repairs; };
    RunResult booked;
    booked.total = 77;
    links.recordRun = [&](int nights, int kills, int builds, bool victory, int loot) {
        EXPECT_EQ(nights, 3);
        EXPECT_TRUE(victory);
        // Nothing was killed, built or looted in this run, so the sum of the three has to be 0.
        EXPECT_EQ(kills + builds + loot, 0);
        return booked;
    };
    Load();
    for (int day = 2; day <= 3; ++day) {
        // Two turns make one night: the first brings the dusk, the second the dawn that counts it
        // and repairs the beacon.
        Turn();
        Turn();
        EXPECT_EQ(clock->Day(), day);
        EXPECT_EQ(session->NightsSurvived(), day - 1);
        EXPECT_EQ(repairs, day - 1);
        EXPECT_EQ(Music::Current(), MusicTrack::Day);
        EXPECT_FALSE(session->IsFinalDawn(day));
    }
    Turn();
    EXPECT_EQ(Music::Current(), MusicTrack::Night);
    Turn();
    EXPECT_TRUE(session->IsGameOver());
    EXPECT_TRUE(session->Victory());
    EXPECT_EQ(session->NightsSurvived(), 3);
    EXPECT_EQ(repairs, 2) << "the winning dawn repairs nothing";
    EXPECT_TRUE(clock->Halted());
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(Music::Current(), MusicTrack::Harbor);
    EXPECT_FALSE(RunCheckpoint::Requested()) << "the ended run's checkpoint is gone with its request";
    ASSERT_TRUE(session->LastResult().has_value());
    // The total of 77 comes from the link alone, so the session keeps the booked result as it was
    // returned.
    EXPECT_EQ(session->LastResult()->total, 77);
    const AnalyticsProps* end = log->Last("run_end");
    ASSERT_NE(end, nullptr);
    const AnalyticsProps expected{{"mode", std::string("normal")},
                                  {"nights", 3},
                                  {"target_nights", 3},
                                  {"victory", true},
                                  {"kills", 0},
                                  {"builds", 0}};
    // The size is the common properties plus these six, so a property added to the event without
    // being listed here fails the test.
    EXPECT_EQ(GameAnalytics::Common().Size() + expected.Size(), end->Size());
    for (const auto& [key, value] : expected.Entries()) EXPECT_EQ(*end->Find(key), value) << key;
}

TEST_F(GameSessionTest, TheBeaconsDeathInTheFourthNightCountsThreeAndEndsOnce) {
    Load();
    // The way there passes the dawn of day 4, so the default target must be above 3 or the run
    // would be won before the beacon falls.
    ToNightOf(4);
    beacon->Damage(1000);
    EXPECT_TRUE(session->IsGameOver());
    EXPECT_FALSE(session->Victory());
    EXPECT_FALSE(session->Withdrew());
    // The night in which the beacon falls is not counted, only the three before it.
    EXPECT_EQ(session->NightsSurvived(), 3);
    EXPECT_FALSE(session->LastResult().has_value()) << "nothing is booked without meta progression";

    session->Withdraw();
    EXPECT_FALSE(session->Withdrew()) << "a withdrawal after the end changes nothing";
    EXPECT_EQ(log->Count("run_end"), 1);
}

TEST_F(GameSessionTest, WithdrawalEndsOnlyARunBeingPlayed) {
    showCamp = true;
    Load();
    // In camp there is no run to end, so the call changes no state and reports nothing.
    session->Withdraw();
    EXPECT_EQ(session->State(), SessionState::Camp);
    EXPECT_EQ(log->Count("run_end"), 0);

    session->StartRun();
    // These two turns bring one dawn, which is the single night counted below.
    Turn();
    Turn();
    session->Withdraw();
    EXPECT_TRUE(session->IsGameOver());
    EXPECT_TRUE(session->Withdrew());
    EXPECT_FALSE(session->Victory());
    EXPECT_EQ(session->NightsSurvived(), 1);
    EXPECT_EQ(*log->Last("run_end")->Find("victory"), AnalyticsValue(false));
}

TEST_F(GameSessionTest, AnEndlessRunNeverWinsAtDawnAndCountsItsRounds) {
    // Load returns its problems, so an empty result means the monsters were read.
    ASSERT_TRUE(MonsterCatalog::Load(DefenceDataFolder(), monsters).empty());
    withWaves = true;
    target = 1;
    Expedition(1, true);
    Load();
    for (int i = 0; i < 8; ++i) Turn();
    // Makes sure that a dawn past the target has really happened. Without that, the state check
    // below would prove nothing.
    ASSERT_GT(clock->Day(), session->victoryNights);
    EXPECT_EQ(session->State(), SessionState::Playing) << "no dawn past the target wins an endless run";
    EXPECT_EQ(session->NightsSurvived(), 0) << "an endless run's nights are its rounds, counted at its end";

    // Puts the director into round 5. The beacon falls during that round, so only the 4 before it
    // count.
    waves->RestoreRun(5, clock->Day(), DayPhase::Night);
    beacon->Damage(1000);
    EXPECT_EQ(session->NightsSurvived(), 4);
    EXPECT_EQ(*log->Last("run_end")->Find("mode"), AnalyticsValue(std::string("endless")));
}

TEST_F(GameSessionTest, AnEndlessRunLostWithoutAWaveDirectorHeldNoNight) {
    Expedition(5, true);
    ExpeditionBridge::Tutorial = true;
    Load();
    beacon->Damage(1000);
    // The rounds come from the director, so without one the count falls back to 0.
    EXPECT_EQ(session->NightsSurvived(), 0);
    // Both flags are set on this expedition, so the reported mode shows which of them comes first.
    EXPECT_EQ(*log->Last("run_end")->Find("mode"), AnalyticsValue(std::string("endless"))) << "endless before tutorial";
}

TEST_F(GameSessionTest, TheTutorialIsReportedAsSuch) {
    Expedition(5, false);
    ExpeditionBridge::Tutorial = true;
    Load();
    beacon->Damage(1000);
    EXPECT_EQ(*log->Last("run_end")->Find("mode"), AnalyticsValue(std::string("tutorial")));
}

TEST_F(GameSessionTest, CountersMoveOnlyWhilePlaying) {
    links.previewMemories = [](int nights, int kills, int builds, bool victory) {
        EXPECT_FALSE(victory);
        // The weights keep the inputs apart in the result: 1 night, 2 kills and 1 build give 121,
        // and the loot of 4 is added by the session.
        return nights * 100 + kills * 10 + builds;
    };
    Load();
    session->RecordKill();
    session->RecordKill();
    session->RecordBuild();
    session->AddBonusMemories(4);
    // Zero and negative amounts are ignored, so loot can only grow.
    session->AddBonusMemories(0);
    session->AddBonusMemories(-3);
    Turn();
    Turn();
    EXPECT_EQ(session->Kills(), 2);
    EXPECT_EQ(session->Builds(), 1);
    EXPECT_EQ(session->BonusMemories(), 4);
    EXPECT_EQ(session->PreviewMemories(), 100 + 20 + 1 + 4);

    session->Withdraw();
    // The run is over from here on, so late kills, builds and loot must leave the booked numbers
    // as they were.
    session->RecordKill();
    session->RecordBuild();
    session->AddBonusMemories(5);
    EXPECT_EQ(session->Kills(), 2);
    EXPECT_EQ(session->Builds(), 1);
    EXPECT_EQ(session->BonusMemories(), 4);
}

TEST_F(GameSessionTest, WithoutMetaProgressionThePreviewIsTheLootAlone) {
    Load();
    session->AddBonusMemories(6);
    session->RecordKill();
    // The kill is recorded but adds nothing, since without the link there is no rule for its
    // worth. Only the 6 of loot remain.
    EXPECT_EQ(session->PreviewMemories(), 6);
}

TEST_F(GameSessionTest, AResumeEntersPlayFrozenAndRunsNoStartStep) {
    // The save says 9 nights and endless, the expedition below says 5 and not endless. The
    // expectations show that the save wins.
    RunSave pending;
    pending.target = 9;
    pending.endless = true;
    // The pending save has to be in place before the scene loads, because the session chooses
    // between resuming and starting fresh at its start.
    RunCheckpoint::Pending = pending;
    bool granted = false;
    links.talentGrant = [&](ResourceType) {
        granted = true;
        return 5.0f;
    };
    Expedition(5, false);
    ExpeditionBridge::WoodBonus = 10;
    Load();
    EXPECT_EQ(session->State(), SessionState::Playing);
    EXPECT_TRUE(session->Endless());
    EXPECT_EQ(session->victoryNights, 9);
    // Unlike a fresh run, a resumed one is playing while its clock is halted and time stands at 0.
    EXPECT_TRUE(clock->Halted());
    EXPECT_TRUE(clock->EndlessNight());
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_FALSE(granted);
    EXPECT_EQ(bank->Get(ResourceType::Wood), 0) << "a resume never runs the start grants";
    EXPECT_EQ(bank->Get(ResourceType::Oil), 0) << "nor the endless bonus";
    EXPECT_FALSE(RunCheckpoint::Requested());
}

TEST_F(GameSessionTest, RestartLoadsTheRunAfreshWithTimeRunning) {
    Load();
    session->Withdraw();
    ASSERT_EQ(Time::Scale(), 0);
    session->Restart();
    // Time runs again at once, before the new scene has had a frame. The ended run had left the
    // scale at 0.
    EXPECT_EQ(Time::Scale(), 1);
    // Two frames give the reload and the new session's start time to happen.
    Step();
    Step();
    EXPECT_NE(GameSession::Current(), nullptr);
    // The scene builder has set this pointer again, so the match shows that Current is the new
    // session and not the one that ended.
    EXPECT_EQ(GameSession::Current(), session);
    EXPECT_EQ(session->State(), SessionState::Playing);
    EXPECT_FALSE(session->Withdrew());
}

TEST_F(GameSessionTest, TheSessionLetsGoOfCurrentWithItsScene) {
    Load();
    EXPECT_EQ(GameSession::Current(), session);
    // Current is static and would outlive the scene, so the session has to clear it on its way out
    // or later readers would follow a dangling pointer.
    World::Clear();
    EXPECT_EQ(GameSession::Current(), nullptr);
}

}  // namespace
