/*
 * Checks that a frame hook calls its callbacks at the right moments of a frame and stops when its
 * object goes. The fixture's Frame plays the host, writing "render" between the late updates and
 * the EndOfFrame signal, so the journal shows on which side of rendering a callback ran. Each
 * callback adds its hook's name and moment to that journal, and the tests compare the whole list,
 * which catches extra calls as well as absent ones. World is static state, so it is cleared before
 * and after each test.
 */
#include "engine/core/frame_hook.h"

#include "engine/core/lifecycle.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FrameHookTest : public ::testing::Test {
protected:
    void SetUp() override { World::Clear(); }
    void TearDown() override { World::Clear(); }

    /// One frame in the host's order, with the render pass written to the journal.
    void Frame() {
        World::RunStarts();
        World::RunUpdates();
        World::RunLateUpdates();
        journal.push_back("render");
        Lifecycle::EndOfFrame.Emit();
        World::EndFrame();
    }

    // The callbacks hold a pointer to the fixture and write to its journal. TearDown clears the
    // world while the journal still exists, so a call made during that clear has somewhere to
    // write.
    FrameHook& Hook(const std::string& name) {
        FrameHook& hook = FrameHook::Create(name);
        hook.onUpdate = [this, name] { journal.push_back(name + ".update"); };
        hook.onLateUpdate = [this, name] { journal.push_back(name + ".late"); };
        hook.onEndOfFrame = [this, name] { journal.push_back(name + ".end"); };
        hook.onDestroyed = [this, name] { journal.push_back(name + ".destroyed"); };
        return hook;
    }

    std::vector<std::string> journal;
};

TEST_F(FrameHookTest, CallsEachMomentInFrameOrderAndEndOfFrameOnceAfterRendering) {
    Hook("a");
    Frame();
    Frame();
    const std::vector<std::string> oneFrame{"a.update", "a.late", "render", "a.end"};
    std::vector<std::string> twoFrames = oneFrame;
    twoFrames.insert(twoFrames.end(), oneFrame.begin(), oneFrame.end());
    EXPECT_EQ(journal, twoFrames);
}

TEST_F(FrameHookTest, IsAnOrdinarySceneObjectThatGoesWithTheScene) {
    FrameHook& hook = Hook("a");
    EXPECT_EQ(World::Find("a"), &hook.Owner());
    World::RegisterScene("Next", [] {});
    World::LoadScene("Next");
    // LoadScene takes effect at the end of a frame, so the old scene still runs through this one.
    // Its entries are dropped, and only the next frame shows what is left.
    Frame();
    journal.clear();
    Frame();
    EXPECT_EQ(World::Find("a"), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"render"}));
}

TEST_F(FrameHookTest, DestructionReportsOnceAndEndsTheEndOfFrameCalls) {
    FrameHook& hook = Hook("a");
    Frame();
    World::Destroy(hook.Owner());
    // Cleared after Destroy and before the next frame, so the expected "a.destroyed" proves that
    // the report comes from the frame's end, after "render", and not from the call to Destroy.
    journal.clear();
    Frame();
    Frame();
    // A doomed object sits out the rest of its last frame, end of frame included.
    EXPECT_EQ(journal, (std::vector<std::string>{"render", "a.destroyed", "render"}));
}

TEST_F(FrameHookTest, EmptyCallbacksAreSkipped) {
    FrameHook::Create("bare");
    FrameHook& partial = FrameHook::Create("partial");
    partial.onEndOfFrame = [this] { journal.push_back("partial.end"); };
    Frame();
    World::Destroy(partial.Owner());
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"render", "partial.end", "render"}));
}

TEST_F(FrameHookTest, AnInactiveObjectGetsNoEndOfFrameUntilItIsActiveAgain) {
    FrameHook& hook = Hook("a");
    Frame();
    hook.Owner().SetActive(false);
    journal.clear();
    Frame();
    hook.Owner().SetActive(true);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"render", "a.update", "a.late", "render", "a.end"}));
}

}  // namespace
