/*
 * Runs a DayNightCycle through the world's update loop and checks its phases, holds, pauses, skips
 * and lighting. The clock's links are lambdas over the fixture's fields: a test sets enemies,
 * towers or keys as input, and reads shouts, reports, payments, events and lighting as output. Run
 * and Step move time on in unscaled frames, while RestoreRun jumps straight to a chosen day, phase
 * and time left. The lengths relied on are 35 s of day and 65 s of night.
 */
#include "island/run/day_night_cycle.h"

#include "engine/core/time.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A quarter second is exact in binary floating point, so long sums of frames meet limits such as
// 10 s or 180 s without drift.
constexpr float Frame = 0.25f;

void ExpectColor(Color actual, Color expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "channel " << i;
}

/// A clock with every link wired to a stand-in that the test steers and reads.
class DayNightCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Clear();
        Time::Reset();
        clock = &World::CreateObject("Clock").AddComponent<DayNightCycle>();
        // The keys are handed over once and then cleared. A press therefore lasts a single frame,
        // and a toggle does not flip back on the next.
        clock->links.keys = [this] {
            ClockKeys now = pressed;
            pressed = {};
            return now;
        };
        clock->links.keysBlocked = [this] { return blocked; };
        clock->links.enemiesLeft = [this] { return enemies; };
        clock->links.towerCount = [this] { return towers; };
        clock->links.tutorialRunning = [this] { return tutorial; };
        // Text and second line are joined with a bar so one string comparison covers both. Tone
        // and duration are not recorded.
        clock->links.shout = [this](const std::string& text, ShoutTone, float, const std::string& line) {
            shouts.push_back(text + "|" + line);
        };
        // The properties are read by position, so the clock has to pass the day first and the
        // seconds left second.
        clock->links.report = [this](std::string_view name, const auto& props) {
            reports.push_back(std::string(name) + " day=" + std::to_string(props.at(0).second) +
                              " seconds_left=" + std::to_string(props.at(1).second));
        };
        clock->links.compensateDay = [this](float seconds) { compensated.push_back(seconds); };
        clock->links.requestCheckpoint = [this] { events.push_back("checkpoint"); };
        clock->links.applyLighting = [this](const SceneLighting& l) { lighting = l; };
        // Phase changes and checkpoint requests go into one list, which makes their order
        // testable.
        clock->PhaseChanged.Connect([this](DayPhase p) { events.push_back(p == DayPhase::Night ? "night" : "day"); });
        World::RunStarts();
    }
    // The links capture this fixture, so the world holding the clock is cleared while the
    // fixture's fields still exist.
    void TearDown() override { World::Clear(); }

    void Step(float seconds = Frame) {
        Time::Advance(seconds);
        World::RunUpdates();
    }
    /// Frames of unscaled time, the last one shortened to land exactly.
    void Run(float seconds) {
        // Run(1.1f) makes four frames of 0.25 s and one of 0.1 s. The small limit keeps a rounding
        // remainder from adding another frame.
        for (float left = seconds; left > 1e-4f; left -= Frame) Step(std::min(Frame, left));
    }
    void Press(ClockKeys keys) {
        pressed = keys;
        Step();
    }
    /// Runs the day out with the guard satisfied, so the clock is at the start of night.
    void ToNight() {
        const std::optional<int> kept = towers;
        towers = 5;
        // TimeRemaining is game time and Run takes unscaled time, so this is right only at normal
        // speed. The extra frame carries the clock past the boundary.
        Run(clock->TimeRemaining() + Frame);
        towers = kept;
    }

    DayNightCycle* clock = nullptr;
    ClockKeys pressed;
    bool blocked = false;
    int enemies = 0;
    // An empty value stands for a scene without a tower placer, which is not the same as a placer
    // with 0 towers.
    std::optional<int> towers = 5;
    bool tutorial = false;
    std::vector<std::string> shouts;
    std::vector<std::string> reports;
    std::vector<float> compensated;
    std::vector<std::string> events;
    SceneLighting lighting;
};

TEST_F(DayNightCycleTest, RunsThroughDayDuskNightAndDawnOnScaledTime) {
    EXPECT_EQ(clock->Day(), 1);
    EXPECT_EQ(clock->Phase(), DayPhase::Day);
    EXPECT_FLOAT_EQ(clock->TimeRemaining(), 35);

    // This leaves 10.25 s of day. The next frame leaves exactly 10 s, and the warning already
    // holds at that value.
    Run(24.75f);
    EXPECT_FALSE(clock->IsNightWarning());
    Step();
    EXPECT_TRUE(clock->IsNightWarning()) << "the last 10 s of day warn of the night";

    Time::SetScale(2);
    Run(5);  // ten seconds of game time at double speed
    EXPECT_EQ(clock->Phase(), DayPhase::Night) << "the day ran out";
    EXPECT_EQ(Time::Scale(), 1.0f) << "double speed never lasts into a night";
    EXPECT_EQ(events, (std::vector<std::string>{"night", "checkpoint"})) << "subscribers first, then the save";
    EXPECT_LT(clock->NightBlend(), 1.0f) << "dusk fades in";
    Run(3);
    EXPECT_EQ(clock->NightBlend(), 1.0f);

    Time::SetScale(0);
    // The run is longer than a whole night, so a clock that ignored the scale would have reached
    // day 2.
    Run(100);
    EXPECT_EQ(clock->Phase(), DayPhase::Night) << "a paused clock stands still";
    Time::SetScale(1);

    Run(clock->TimeRemaining() + Frame);
    EXPECT_EQ(clock->Day(), 2);
    EXPECT_EQ(clock->Phase(), DayPhase::Day);
    // The run went one frame past the end of the night, and that frame is already taken from the
    // new day.
    EXPECT_NEAR(clock->TimeRemaining(), 35 - Frame, 1e-3f);
    // The dawn adds two entries to the two from dusk.
    EXPECT_EQ(events.size(), 4u);
    Run(3);
    EXPECT_EQ(clock->NightBlend(), 0.0f) << "dawn fades out";
}

TEST_F(DayNightCycleTest, ANightWithMonstersLeftIsHeldAtMostItsLongestHold) {
    ToNight();
    enemies = 3;
    Run(clock->TimeRemaining());  // the night runs out: the first held frame
    EXPECT_TRUE(clock->HoldingForEnemies());
    EXPECT_EQ(clock->TimeRemaining(), 0.0f);
    ASSERT_EQ(shouts.size(), 1u);
    EXPECT_EQ(shouts[0], "怪物还没打完，天不会亮|还剩 3 只 · 用灯光照住它们");

    // The first reminder came on the first held frame. 20 s later the second is not yet due, and
    // one frame more brings it.
    Run(20);
    EXPECT_EQ(shouts.size(), 1u) << "at most one reminder each 20 s";
    Run(Frame);
    EXPECT_EQ(shouts.size(), 2u);

    // 20.5 s are held so far; the hold ends once 180 s have been held.
    Run(159.5f);
    EXPECT_EQ(clock->Phase(), DayPhase::Night);
    // The 20.5 s and 159.5 s add up to exactly 180 s, at which the night is still held. The frame
    // after that lets the day begin.
    Step();
    EXPECT_EQ(clock->Phase(), DayPhase::Day) << "a stuck monster cannot stop the game";
    EXPECT_EQ(clock->Day(), 2);
    EXPECT_FALSE(clock->HoldingForEnemies());
}

TEST_F(DayNightCycleTest, TheLastMonsterGoneLetsTheHeldNightEnd) {
    ToNight();
    enemies = 1;
    // 70 s outlast the 65 s night, so the clock is already holding when the last monster goes. The
    // hold then ends on the next frame, without using up its limit.
    Run(70);
    EXPECT_TRUE(clock->HoldingForEnemies());
    enemies = 0;
    Step();
    EXPECT_EQ(clock->Phase(), DayPhase::Day);
}

TEST_F(DayNightCycleTest, TheTowerGuardHoldsOnlyEarlyDaysAndOnlyForAWhile) {
    // One tower is below the 2 that the guard asks for, so the end of day 1 is held.
    towers = 1;
    Run(35);
    EXPECT_TRUE(clock->HoldingForTowers());
    EXPECT_EQ(clock->Phase(), DayPhase::Day);
    ASSERT_EQ(shouts.size(), 1u);
    EXPECT_EQ(shouts[0], "先造够 2 座防御塔|现在 1 座 · 夜里不能建造，最多再等 30 秒");

    // A skip while short only repeats the announcement, and not more often than every 3 s.
    clock->SkipDay();
    EXPECT_EQ(shouts.size(), 1u);
    Run(3);
    clock->SkipDay();
    EXPECT_EQ(shouts.size(), 2u);
    // A refused skip pays nothing out, since the day is still running.
    EXPECT_TRUE(compensated.empty());

    // With the 3 s above this makes 29.75 s since the first held frame, so the day still stands.
    // The two frames after it cross the limit.
    Run(30 - 3 - Frame);
    EXPECT_EQ(clock->Phase(), DayPhase::Day);
    Run(2 * Frame);
    EXPECT_EQ(clock->Phase(), DayPhase::Night) << "after 30 s held the night comes anyway";

    // The towers are still too few here, so only the day number can explain why the night arrives
    // on time.
    clock->RestoreRun(3, DayPhase::Day, 1);
    Run(2);
    EXPECT_EQ(clock->Phase(), DayPhase::Night) << "day 3 is never held";
}

TEST_F(DayNightCycleTest, NoGuardWithoutAPlacerInATutorialOrInEnoughTowers) {
    struct Case {
        const char* name;
        std::optional<int> towers;
        bool linked;
        bool tutorial;
    };
    for (const Case& c : {Case{"no placer", std::nullopt, true, false}, Case{"unwired", 0, false, false},
                          Case{"tutorial", 0, true, true}, Case{"enough towers", 2, true, false}}) {
        SCOPED_TRACE(c.name);
        // Going back to day 1 with 1 s left means the 1.5 s run below is enough to pass the end of
        // the day.
        clock->RestoreRun(1, DayPhase::Day, 1);
        towers = c.towers;
        tutorial = c.tutorial;
        if (!c.linked) clock->links.towerCount = nullptr;
        Run(1.5f);
        EXPECT_EQ(clock->Phase(), DayPhase::Night);
        EXPECT_FALSE(clock->HoldingForTowers());
    }
}

TEST_F(DayNightCycleTest, SkipDayPaysTheRestOfTheDayReportsItAndBringsTheNight) {
    // The report rounds halves to the even number, so 2.5 becomes 2 and 3.5 becomes 4. The
    // compensation gets the exact seconds.
    for (const auto& [left, reported] : {std::pair{2.5f, 2}, std::pair{3.5f, 4}}) {
        clock->RestoreRun(4, DayPhase::Day, left);
        reports.clear();
        compensated.clear();
        shouts.clear();
        clock->SkipDay();
        EXPECT_EQ(clock->Phase(), DayPhase::Night);
        EXPECT_EQ(compensated, std::vector<float>{left});
        EXPECT_EQ(reports, std::vector<std::string>{"skip_day day=4 seconds_left=" + std::to_string(reported)});
        EXPECT_EQ(shouts, std::vector<std::string>{"已补发剩余白天的生产资源|"});
    }
    // The loop leaves the clock in a night, so the first skip is the one by night. RestoreRun
    // lifts a halt, so the clock is halted again before the second skip, and as it raises no event
    // the count is not disturbed.
    const std::size_t before = events.size();
    clock->SkipDay();
    clock->SetHalted(true);
    clock->RestoreRun(4, DayPhase::Day, 10);
    clock->SetHalted(true);
    clock->SkipDay();
    EXPECT_EQ(events.size(), before) << "no skip by night or while halted";
}

TEST_F(DayNightCycleTest, KeysPauseSpeedUpAndEndThePhase) {
    Press({.fastForward = true});
    EXPECT_EQ(Time::Scale(), 2.0f);
    Press({.pause = true});
    EXPECT_TRUE(clock->UserPaused());
    Press({.fastForward = true});
    EXPECT_EQ(Time::Scale(), 0.0f) << "no double speed while paused";
    // Had the double-speed key counted during the pause, it would have toggled 2 back to 1 and the
    // clock would resume at 1.
    Press({.pause = true});
    EXPECT_EQ(Time::Scale(), 2.0f) << "the speed before the pause comes back";
    Press({.fastForward = true});
    EXPECT_EQ(Time::Scale(), 1.0f);

    Press({.endPhase = true});
    EXPECT_EQ(clock->Phase(), DayPhase::Night) << "N ends the phase at once";
    Press({.fastForward = true});
    EXPECT_EQ(Time::Scale(), 1.0f) << "no double speed by night";
    // Monsters left would hold a night that runs out by itself. The key passes over that hold.
    enemies = 4;
    Press({.endPhase = true});
    EXPECT_EQ(clock->Phase(), DayPhase::Day) << "N ends the night whatever remains";

    blocked = true;
    Press({.pause = true, .fastForward = true, .endPhase = true});
    EXPECT_EQ(Time::Scale(), 1.0f) << "typing into a panel steers nothing";
    EXPECT_EQ(clock->Phase(), DayPhase::Day);
}

TEST_F(DayNightCycleTest, APauseMadeElsewhereIsNotThePlayersToEnd) {
    // SetPaused stops time without marking the pause as the player's, so the pause key finds
    // nothing of its own to lift.
    clock->SetPaused(true);  // as an open choice would
    Press({.pause = true});
    EXPECT_EQ(Time::Scale(), 0.0f);
    EXPECT_FALSE(clock->UserPaused());
    clock->SetPaused(false);
    EXPECT_EQ(Time::Scale(), 1.0f);

    // Double speed survives a pause, but a slowed speed does not: the clock goes back to 1, not to
    // 0.25.
    Time::SetScale(0.25f);
    clock->TogglePause();
    clock->TogglePause();
    EXPECT_EQ(Time::Scale(), 1.0f) << "a pause at a crawl resumes at normal speed";
}

TEST_F(DayNightCycleTest, AHaltedClockDoesNothingAtAll) {
    ToNight();
    clock->SetHalted(true);
    // The night has just begun and dusk is still fading in, so a clock that kept running would
    // change this value.
    const float blend = clock->NightBlend();
    const std::size_t changes = events.size();
    Press({.pause = true, .fastForward = true, .endPhase = true});
    Run(100);
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_EQ(events.size(), changes);
    EXPECT_EQ(clock->NightBlend(), blend);
}

TEST_F(DayNightCycleTest, AnEndlessNightTurnsToNightAndNeverEndsNotEvenByN) {
    clock->SetEndlessNight(true);
    // A single frame brings the night, although nearly all of the 35 s of day were left.
    Step();
    EXPECT_EQ(clock->Phase(), DayPhase::Night);
    EXPECT_EQ(events, (std::vector<std::string>{"night", "checkpoint"}));
    Run(200);
    Press({.endPhase = true});
    Press({.endPhase = true});
    EXPECT_EQ(clock->Phase(), DayPhase::Night);
    EXPECT_EQ(clock->Day(), 1) << "no dawn, so the rounds and the checkpoint stand";
    EXPECT_EQ(events.size(), 2u);
    // The time left stays at the full 65 s, even after 200 s of running.
    EXPECT_FLOAT_EQ(clock->TimeRemaining(), 65);
}

TEST_F(DayNightCycleTest, RestoreRunSetsTheClockAtOnceWithoutAnEvent) {
    clock->SetHalted(true);
    clock->RestoreRun(6, DayPhase::Night, 12);
    EXPECT_EQ(clock->Day(), 6);
    EXPECT_EQ(clock->Phase(), DayPhase::Night);
    EXPECT_EQ(clock->TimeRemaining(), 12.0f);
    // The blend jumps to its end value, so a restored night shows no dusk and the night fog is
    // there at once.
    EXPECT_EQ(clock->NightBlend(), 1.0f);
    EXPECT_FALSE(clock->Halted());
    EXPECT_TRUE(events.empty());
    ExpectColor(lighting.fogColor, clock->nightFog);
}

TEST_F(DayNightCycleTest, LightingFollowsTheSunTheWarningAndTheNight) {
    // Half of the 35 s day is left, which is noon. The light shines along the rotated z axis.
    clock->RestoreRun(1, DayPhase::Day, 17.5f);
    const Vec3 noon = lighting.sunRotation * Vec3(0, 0, 1);
    EXPECT_NEAR(noon.y, -1, 1e-4f) << "at noon the sun points straight down";
    EXPECT_FLOAT_EQ(lighting.sunIntensity, 1.3f);
    ExpectColor(lighting.fogColor, clock->dayFog);
    EXPECT_FLOAT_EQ(lighting.seaLevel, 0.12f);

    clock->RestoreRun(1, DayPhase::Day, 0);
    EXPECT_FLOAT_EQ(lighting.sunIntensity, 0.75f) << "the warning dims the low sun by a quarter";
    EXPECT_GT(lighting.fogColor.r, clock->dayFog.r) << "and reddens the fog";
    EXPECT_LT(lighting.ambient.b, clock->dayAmbient.b);

    // A restored night is fully blended, so the plain night values are expected with nothing of
    // the day mixed in.
    clock->RestoreRun(1, DayPhase::Night, 30);
    ExpectColor(lighting.sunColor, clock->moonLight);
    EXPECT_FLOAT_EQ(lighting.sunIntensity, 0.7f);
    ExpectColor(lighting.ambient, clock->nightAmbient);
    EXPECT_FLOAT_EQ(lighting.fogDensity, 0.012f);
    ExpectColor(lighting.seaColor, clock->nightSea);
    const Vec3 moon = lighting.sunRotation * Vec3(0, 0, 1);
    // The moon stands 62 degrees above the horizon, so its light falls with a y of about -0.88.
    EXPECT_NEAR(moon.y, -std::sin(62 * Math::Deg2Rad), 1e-4f);
}

TEST_F(DayNightCycleTest, DisablingTheClockRestoresNormalSpeed) {
    // The time scale belongs to the whole process, so a clock that went away while paused would
    // leave everything after it frozen.
    Time::SetScale(0);
    clock->SetEnabled(false);
    EXPECT_EQ(Time::Scale(), 1.0f);
}

}  // namespace
