/*
 * Drives timers and the main thread's work queue by hand and checks when their callbacks run. Run
 * advances the time, ticks the timers and then ends the world's frame, so an object doomed before
 * a step still exists while that step's timers are ticked. Callbacks write to the fixture's list,
 * whose order shows which timer fired first. Time, Timers and World are static, so they are reset
 * around each test.
 */
#include "engine/core/timers.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

constexpr float Step = 0.1f;

class TimersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Timers::Clear();
        World::Clear();
    }
    void TearDown() override {
        // A test may leave the scale at zero, which would hold up the scaled timers of the next
        // one.
        Time::SetScale(1);
        Time::Reset();
        Timers::Clear();
        World::Clear();
    }

    /// Steps of 0.1 s, each followed by the timers, as the host runs them.
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) {
            Time::Advance(Step);
            Timers::Tick();
            World::EndFrame();
        }
    }

    std::vector<std::string> fired;
};

TEST_F(TimersTest, OnceFiresAtItsTimeAndEveryRepeatsUntilCancelled) {
    Timers::After(0.25f, [this] { fired.push_back("once"); });
    const Timers::Id every = Timers::Every(0.2f, [this] { fired.push_back("every"); });
    // Time moves in steps of 0.1 s. The repeating timer is due at 0.2 and 0.4; the single one is
    // due at 0.25 and so fires at the step to 0.3.
    Run(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"every"}));
    Run(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"every", "once"}));
    Run(1);
    EXPECT_EQ(fired.back(), "every");
    Timers::Cancel(every);
    EXPECT_FALSE(Timers::Pending(every));
    fired.clear();
    Run(5);
    EXPECT_TRUE(fired.empty());
}

TEST_F(TimersTest, ScaledTimersWaitAtTimeScaleZeroAndUnscaledOnesDoNot) {
    Timers::After(0.15f, [this] { fired.push_back("scaled"); });
    Timers::After(
        0.15f, [this] { fired.push_back("unscaled"); }, Timers::Clock::Unscaled);
    Time::SetScale(0);
    // Three steps are 0.3 s of unscaled time, past the 0.15 s delay, while scaled time stands
    // still. The two steps after the scale returns give the scaled timer its 0.2 s.
    Run(3);
    EXPECT_EQ(fired, (std::vector<std::string>{"unscaled"}));
    Time::SetScale(1);
    Run(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"unscaled", "scaled"}));
}

TEST_F(TimersTest, ATimerGoesWithItsOwnerAndOneAddedByACallbackWaitsItsTurn) {
    SceneObject& owner = World::CreateObject("Owner");
    const Timers::Id owned = Timers::Every(
        0.1f, [this] { fired.push_back("owned"); }, Timers::Clock::Scaled, &owner);
    Timers::After(0.1f, [this] {
        fired.push_back("first");
        // Even with a delay of zero, the new timer is left for the next tick, so a callback that
        // keeps adding timers cannot hold a tick for ever.
        Timers::After(0, [this] { fired.push_back("added"); });
    });
    Run(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"owned", "first"}));
    // Destroyed in an update, the owner is still there when the timers run, but its timer is not.
    World::Destroy(owner);
    Run(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"owned", "first", "added"}));
    EXPECT_FALSE(Timers::Pending(owned));
}

TEST(MainThreadTest, WorkPostedFromOtherThreadsRunsAtTheNextDrainInOrder) {
    std::vector<int> done;
    std::thread worker([&done] {
        for (int i = 0; i < 3; ++i) MainThread::Post([&done, i] { done.push_back(i); });
    });
    // Joining first makes sure that all three posts are in the queue. The vector needs no lock, as
    // the worker only posts and the main thread alone runs the work that writes to it.
    worker.join();
    EXPECT_TRUE(done.empty()) << "nothing runs before the main thread drains";
    MainThread::Drain();
    EXPECT_EQ(done, (std::vector<int>{0, 1, 2}));
    MainThread::Drain();
    EXPECT_EQ(done.size(), 3u);
}

}  // namespace
