/*
 * Exercises HitStop, which slows the global time scale for a moment of real time and then puts it
 * back. Requests go through a static function to the component in the world, and frames are run by
 * hand. The tests cover how requests merge, the gap after a stop, and how pause, double speed and
 * nightfall decide the scale that returns.
 */
#include "presentation/audio/hit_stop.h"

#include "engine/core/time.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

namespace {

constexpr float Step = 0.01f;

class HitStopTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Clear();
        Time::Reset();
        // These counters are static and would carry over from the test before.
        HitStop::Requests = 0;
        HitStop::Stops = 0;
        stop = &World::CreateObject("HitStop").AddComponent<HitStop>();
    }
    void TearDown() override {
        World::Clear();
        Time::Reset();
    }

    // Runs frames of real time; the scale the game runs at does not change how fast the stop ends.
    static void Run(float seconds) {
        // Half a step off the end absorbs float drift: Run(0.03f) gives frames at 0, 0.01 and
        // 0.02, and 0.03 is past the 0.025 limit.
        for (float t = 0; t < seconds - Step / 2; t += Step) {
            Time::Advance(Step);
            World::RunStarts();
            World::RunUpdates();
        }
    }

    HitStop* stop = nullptr;
};

TEST_F(HitStopTest, TwoKillsInOneFrameMakeOneStop) {
    HitStop::Request(0.04f);
    HitStop::Request(0.04f);
    EXPECT_EQ(HitStop::Requests, 2);
    EXPECT_EQ(HitStop::Stops, 1);
    EXPECT_FLOAT_EQ(Time::Scale(), HitStop::SlowScale);
    Run(0.03f);
    EXPECT_FLOAT_EQ(Time::Scale(), HitStop::SlowScale);
    Run(0.02f);
    EXPECT_FLOAT_EQ(Time::Scale(), 1.0f);
}

TEST_F(HitStopTest, ABigRequestStretchesARunningStopButASmallOneNeverShortensIt) {
    HitStop::Request(0.04f);
    Run(0.02f);
    // At 0.02 this moves the end to 0.14, and the 0.01 request leaves it there. The stop is still
    // on at 0.13 and over at 0.15.
    HitStop::Request(0.12f);
    HitStop::Request(0.01f);
    EXPECT_EQ(HitStop::Stops, 1);
    Run(0.11f);
    EXPECT_TRUE(stop->Stopping());
    Run(0.02f);
    EXPECT_FALSE(stop->Stopping());
    EXPECT_FLOAT_EQ(Time::Scale(), 1.0f);
}

TEST_F(HitStopTest, SmallRequestsWaitOutTheGapAfterAStopButBigOnesDoNot) {
    HitStop::Request(0.04f);
    Run(0.05f);
    Run(0.5f);
    // Half a second after the stop 0.05 is still too small to start another, while 0.08 passes at
    // once.
    HitStop::Request(0.05f);
    EXPECT_FALSE(stop->Stopping());
    HitStop::Request(0.08f);
    EXPECT_TRUE(stop->Stopping());
    Run(0.1f);
    Run(0.81f);
    HitStop::Request(0.05f);
    EXPECT_TRUE(stop->Stopping());
    EXPECT_EQ(HitStop::Stops, 3);
}

TEST_F(HitStopTest, APauseIsNeitherStoppedNorUndone) {
    Time::SetScale(0);
    HitStop::Request(0.1f);
    EXPECT_FALSE(stop->Stopping());
    EXPECT_EQ(Time::Scale(), 0.0f);

    Time::SetScale(1);
    HitStop::Request(0.1f);
    Run(0.05f);
    Time::SetScale(0);  // A choice screen opens during the stop.
    Run(0.1f);
    EXPECT_FALSE(stop->Stopping());
    EXPECT_EQ(Time::Scale(), 0.0f);
    // The request refused during the pause counts too: Requests tells what was asked, Stops what
    // was begun.
    EXPECT_EQ(HitStop::Requests, 2);
}

TEST_F(HitStopTest, WithoutTheComponentNothingHappensAndNothingIsCounted) {
    World::Destroy(*stop);
    World::EndFrame();
    ASSERT_EQ(HitStop::Instance(), nullptr);
    HitStop::Request(0.1f);
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_EQ(HitStop::Requests, 0);
}

TEST_F(HitStopTest, DoubleSpeedComesBackByDayButNotAfterDusk) {
    struct Case {
        const char* name;
        bool wired;
        bool nightDuringStop;
        float restored;
    };
    const Case cases[] = {
        {"by day", true, false, 2.0f},
        {"dusk during the stop", true, true, 1.0f},
        {"no clock in the scene", false, true, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool night = false;
        if (c.wired) stop->SetNightQuery([&night] { return night; });
        Time::SetScale(2);
        HitStop::Request(0.1f);
        Run(0.05f);
        night = c.nightDuringStop;
        Run(0.06f);
        EXPECT_FALSE(stop->Stopping());
        EXPECT_FLOAT_EQ(Time::Scale(), c.restored);
        // The query refers to this pass's night variable, so it is taken off before that goes out
        // of scope. The case without a clock also depends on it being gone.
        stop->SetNightQuery(nullptr);
        Run(1.0f);  // Past the gap, for the next case.
    }
}

}  // namespace
