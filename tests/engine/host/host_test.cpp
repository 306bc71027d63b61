#include "engine/host/host.h"

#include "engine/core/lifecycle.h"
#include "engine/core/world.h"
#include "engine/host/frame_stages.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace {

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        quits = 0;
        Lifecycle::Quitting.Connect([this] { ++quits; });
    }
    void TearDown() override {
        Lifecycle::Quitting.DisconnectAll();
        Lifecycle::ResetQuit();
        World::Clear();
    }
    int quits = 0;
};

TEST_F(HostTest, AStopSignalEndsTheGameThroughTheQuitHooksOnce) {
    Host::CatchStopSignals();
    EXPECT_TRUE(Host::Step(1.0f / 60.0f));
    std::raise(SIGTERM);
    EXPECT_TRUE(Host::StopSignalled());
    EXPECT_FALSE(Host::Step(1.0f / 60.0f));
    EXPECT_FALSE(Host::Step(1.0f / 60.0f));
    Host::Close();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(Host::StopSignalled()) << "closing honours the stop, so a new host starts afresh";
}

TEST_F(HostTest, AQuitAskedForInAFrameAndThenTheCloseRunTheHooksOnce) {
    World::RegisterScene("Empty", [] {});
    Host::StartFirstScene("Empty");
    Lifecycle::RequestQuit();
    EXPECT_FALSE(Host::Step(1.0f / 60.0f));
    Host::Quit();
    Host::Close();
    EXPECT_EQ(quits, 1);
}

TEST_F(HostTest, WithoutADisplayOpeningSaysWhatToInstall) {
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    FrameStages stages;
    const std::string problem = Host::Open(HostOptions{}, stages);
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_NE(problem.find("xvfb"), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << "one line";
    EXPECT_FALSE(Host::IsOpen());
}

TEST_F(HostTest, OpensOffscreenWithAContextAndTheFramebufferSize) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    FrameStages stages;
    HostOptions options;
    options.width = 320;
    options.height = 200;
    options.paced = false;
    const std::string problem = Host::Open(options, stages);
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_EQ(problem, "");
    EXPECT_TRUE(Host::IsOpen());
    EXPECT_EQ(Host::PixelWidth(), 320);
    EXPECT_EQ(Host::PixelHeight(), 200);
    EXPECT_TRUE(Host::Step(1.0f / 60.0f));
    Host::Close();
    EXPECT_FALSE(Host::IsOpen());
    EXPECT_EQ(quits, 1);
}

}  // namespace
