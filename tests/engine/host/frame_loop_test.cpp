/*
 * Runs FrameLoop with stages and a component that write each call into one shared journal, so the
 * order of a frame can be compared as a list of strings. The journal, world, timers, input and
 * time all outlive a test, which is why SetUp clears them. The second test uses the same component
 * to show that updates go on while scaled time stands still.
 */
#include "engine/host/frame_loop.h"

#include "engine/core/lifecycle.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/core/world.h"
#include "engine/host/frame_stages.h"
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> journal;

class RecordingStages : public FrameStages {
public:
    void FeedGui(const InputEvent& event) override { journal.push_back("gui input " + event.text); }
    void RenderWorld(int width, int height) override {
        journal.push_back("render world " + std::to_string(width) + "x" + std::to_string(height));
    }
    void RunGui(int, int) override { journal.push_back("gui passes"); }
    void RenderGui(int, int) override { journal.push_back("render gui"); }
};

class Recorder : public Component {
    void OnStart() override { journal.push_back("start"); }
    void OnUpdate() override {
        // The wording shows whether the key had already reached Input when the update ran.
        journal.push_back(Input::KeyDown("Space") ? "update sees Space" : "update");
        // A delay of zero set during the update must still fire in the same frame, before the late
        // update.
        Timers::After(
            0, [] { journal.push_back("timer"); }, Timers::Clock::Scaled, this);
    }
    void OnLateUpdate() override { journal.push_back("late update"); }
    void OnDestroy() override { journal.push_back("destroy"); }
};

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        World::Clear();
        Timers::Clear();
        Input::Reset();
        Time::Reset();
    }
    void TearDown() override {
        World::Clear();
        Timers::Clear();
        // The handler connected below holds a reference to a test's local, so it must not survive
        // into another test's frame.
        Lifecycle::EndOfFrame.DisconnectAll();
    }
};

TEST_F(FrameLoopTest, RunsEachStageOfAFrameInItsPlace) {
    RecordingStages stages;
    FrameLoop loop(stages);
    loop.present = [] { journal.push_back("swap"); };
    SceneObject& object = World::CreateObject("Recorder");
    object.AddComponent<Recorder>();
    MainThread::Post([] { journal.push_back("posted"); });
    // Destroy is only asked for here: "destroy" is expected after "swap", so the object lives
    // until the frame has been presented.
    Lifecycle::EndOfFrame.Connect([&object] {
        journal.push_back("end of frame");
        World::Destroy(object);
    });

    InputEvent space;
    space.type = InputEvent::Type::KeyDown;
    space.text = "Space";
    loop.Run({space}, 1.0f / 60.0f, 640, 360);

    const std::vector<std::string> expected{
        "gui input Space",      "posted",     "start",      "update sees Space", "timer", "late update",
        "render world 640x360", "gui passes", "render gui", "end of frame",      "swap",  "destroy",
    };
    EXPECT_EQ(journal, expected);
    EXPECT_FLOAT_EQ(Time::Delta(), 1.0f / 60.0f);
}

TEST_F(FrameLoopTest, UpdatesGoOnAtTimeScaleZero) {
    FrameStages stages;
    FrameLoop loop(stages);
    World::CreateObject("Recorder").AddComponent<Recorder>();
    Time::SetScale(0);
    loop.Run({}, 1.0f / 60.0f, 1, 1);
    loop.Run({}, 1.0f / 60.0f, 1, 1);
    Time::SetScale(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "update"), 2);
    // Two frames of 1/60 s at scale 0 add nothing to the scaled clock.
    EXPECT_EQ(Time::Now(), 0.0f);
}

}  // namespace
