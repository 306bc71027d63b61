/*
 * Takes Host through opening, stepping, quitting and closing, and checks that the Quitting hooks
 * run once when a game ends and not at all when a start fails. The fixture counts the hook calls
 * in quits. The first tests step or fail to open a host without any window; those on HostWindow
 * open one with SDL's offscreen driver, picked through SDL_VIDEODRIVER around the call to Open.
 * Host, Lifecycle and World are global, so a test closes what it opened and TearDown undoes the
 * rest.
 */
#include "engine/host/host.h"

#include "engine/core/lifecycle.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/host/frame_stages.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        quits = 0;
        // The hook captures this fixture, which gtest destroys after the test, so TearDown has to
        // disconnect it.
        Lifecycle::Quitting.Connect([this] { ++quits; });
    }
    void TearDown() override {
        Lifecycle::Quitting.DisconnectAll();
        // A quit that stayed on record would make the next test's first Step return false.
        Lifecycle::ResetQuit();
        World::Clear();
    }
    int quits = 0;
};

TEST_F(HostTest, AStopSignalEndsTheGameThroughTheQuitHooksOnce) {
    // This has to come before the raise: the default action of SIGTERM would end the whole test
    // program.
    Host::CatchStopSignals();
    EXPECT_TRUE(Host::Step(1.0f / 60.0f));
    // raise returns only after the handler has run, so the flag can be checked on the next line.
    std::raise(SIGTERM);
    EXPECT_TRUE(Host::StopSignalled());
    EXPECT_FALSE(Host::Step(1.0f / 60.0f));
    // Stepping again after the end, and then closing, must not run the hooks a second time.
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
    // The request, this call and Close are three ways to the same hooks, and the count must still
    // be 1.
    Host::Quit();
    Host::Close();
    EXPECT_EQ(quits, 1);
}

TEST_F(HostTest, WithoutADisplayOpeningSaysWhatToInstall) {
    // SDL has no driver of this name, so opening fails even on a machine that has a display.
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    FrameStages stages;
    const std::string problem = Host::Open(HostOptions{}, stages);
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_NE(problem.find("xvfb"), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << "one line";
    EXPECT_FALSE(Host::IsOpen());
    EXPECT_EQ(quits, 0);
}

TEST_F(HostTest, WithNoDisplayAtAllTheGameDoesNotRunUnseen) {
    // Unset, SDL would settle for its offscreen driver and the game would run with no window to see.
    const char* display = std::getenv("DISPLAY");
    // The text is copied because the pointer from getenv may not be used after the variable is
    // changed. The pointer itself is later only compared with null, to tell whether there was a
    // value to put back.
    const std::string keptDisplay = display != nullptr ? display : "";
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const std::string keptWayland = wayland != nullptr ? wayland : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    FrameStages stages;
    const std::string problem = Host::Open(HostOptions{}, stages);
    // Restored before the checks, and only if it was set, so an unset variable does not come back
    // as an empty one.
    if (display != nullptr) setenv("DISPLAY", keptDisplay.c_str(), 1);
    if (wayland != nullptr) setenv("WAYLAND_DISPLAY", keptWayland.c_str(), 1);
    EXPECT_NE(problem.find("xvfb"), std::string::npos) << problem;
    EXPECT_FALSE(Host::IsOpen());
    // Should the host have opened after all, it is closed here so that the tests after this one do
    // not start with an open window.
    if (Host::IsOpen()) Host::Close();
    EXPECT_EQ(quits, 0);
}

/// Fails at one stage of opening, as a broken driver or a machine without the font would.
class FailingStages : public FrameStages {
public:
    // The flag picks the stage that fails: true stops at the renderer, false lets the renderer
    // start and fails at the GUI's font.
    explicit FailingStages(bool rendererFails) : renderer(rendererFails) {}
    std::string StartRenderer() override { return renderer ? "no shaders compile" : ""; }
    std::string OpenGui() override { return renderer ? "" : "找不到能显示中文的字体。请安装 fonts-lxgw-wenkai"; }
    void LoadPreferences() override { preferencesRead = true; }
    bool renderer;
    bool preferencesRead = false;
};

// The tests from here on open a real (offscreen) window with a GL context. The software GL driver's own
// threads and generated code leak in ways the address checker cannot tell from ours, so the sanitizer run
// leaves these out by their suite's name, as it does every suite that opens a GL context.
class HostWindow : public HostTest {};

TEST_F(HostWindow, AStartThatFailsSaysWhyClosesAndRunsNoQuitHooks) {
    // The second round also shows that a failed Open leaves the host in a state from which it can
    // be opened again.
    for (const bool rendererFails : {true, false}) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        FailingStages stages(rendererFails);
        const std::string problem = Host::Open(HostOptions{}, stages);
        unsetenv("SDL_VIDEODRIVER");
        EXPECT_NE(problem.find(rendererFails ? "no shaders compile" : "fonts-lxgw-wenkai"), std::string::npos)
            << problem;
        EXPECT_FALSE(Host::IsOpen());
        EXPECT_FALSE(stages.preferencesRead) << "nothing past the failure runs";
    }
    EXPECT_EQ(quits, 0) << "a failed start has nothing to save";
}

TEST_F(HostWindow, OpensOffscreenWithAContextAndTheFramebufferSize) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    FrameStages stages;
    HostOptions options;
    options.width = 320;
    options.height = 200;
    options.paced = false;
    const std::string problem = Host::Open(options, stages);
    // Unset before the ASSERT, which returns from the test on failure and would leave the driver
    // chosen for later tests.
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_EQ(problem, "");
    EXPECT_TRUE(Host::IsOpen());
    EXPECT_EQ(Host::PixelWidth(), 320);
    EXPECT_EQ(Host::PixelHeight(), 200);
    EXPECT_TRUE(Host::Step(1.0f / 60.0f));
    Host::Close();
    EXPECT_FALSE(Host::IsOpen());
    // Nobody asked to quit here; closing a host that did open is enough to run the hooks.
    EXPECT_EQ(quits, 1);
}

TEST_F(HostWindow, TheWindowNeverOpensLargerThanTheDesktopUnlessItKeepsItsSize) {
    // The same 5000 x 3000 request is tried both ways: without keepSize it is cut to at most the
    // desktop, with it the width stays 5000.
    for (const bool keepSize : {false, true}) {
        SCOPED_TRACE(keepSize);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        FrameStages stages;
        HostOptions options;
        options.width = 5000;
        options.height = 3000;
        options.paced = false;
        options.keepSize = keepSize;
        ASSERT_EQ(Host::Open(options, stages), "");
        unsetenv("SDL_VIDEODRIVER");
        int desktopWidth = 0;
        int desktopHeight = 0;
        Host::DesktopSize(desktopWidth, desktopHeight);
        ASSERT_GT(desktopWidth, 0);
        if (keepSize) {
            EXPECT_EQ(Host::PixelWidth(), 5000);
        } else {
            EXPECT_LE(Host::PixelWidth(), desktopWidth);
            EXPECT_LE(Host::PixelHeight(), desktopHeight);
        }
        // The game's own choice of size changes the window only when it does not keep its size.
        Host::SetWindowMode(400, 300, false);
        // The request for 400 x 300 takes effect in the first round and is ignored in the second.
        EXPECT_EQ(Host::PixelWidth(), keepSize ? 5000 : 400);
        Host::Close();
    }
}

TEST_F(HostWindow, EachStartSeedsTheGlobalGeneratorAfresh) {
    std::vector<Random::State> states;
    for (int start = 0; start < 2; ++start) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        FrameStages stages;
        const std::string problem = Host::Open(HostOptions{}, stages);
        unsetenv("SDL_VIDEODRIVER");
        ASSERT_EQ(problem, "");
        // Read straight after opening, before any frame could draw numbers, so the states compared
        // are the seeded ones.
        states.push_back(Random::GetState());
        Host::Close();
    }
    EXPECT_NE(states[0], states[1]) << "two starts of the game would roll the same run";
}

/// Counts the frames that drew anything.
class CountingStages : public FrameStages {
public:
    void RenderWorld(int, int) override { ++drawn; }
    int drawn = 0;
};

// Only the type and the window event are filled in; the window id stays zero. SDL allows pushing
// events from any thread, which the minimise test relies on.
void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    SDL_PushEvent(&event);
}

TEST_F(HostWindow, ClosingTheWindowEndsTheGameThroughTheQuitHooksOnce) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    CountingStages stages;
    HostOptions options;
    options.paced = false;
    ASSERT_EQ(Host::Open(options, stages), "");
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_TRUE(Host::Step(1.0f / 60.0f));
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    // The step that finds the close event returns false without drawing, so drawn stays at the 1
    // of the step before.
    EXPECT_FALSE(Host::Step(1.0f / 60.0f));
    EXPECT_EQ(stages.drawn, 1) << "the frame after the close is not run";
    // The hooks have already run by the time Step returns, and the Close below adds no second
    // call.
    EXPECT_EQ(quits, 1);
    Host::Close();
    EXPECT_EQ(quits, 1);
}

TEST_F(HostWindow, AMinimisedWindowPausesDrawsNothingAndSleepsUntilItIsBack) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    CountingStages stages;
    HostOptions options;
    options.paced = false;
    ASSERT_EQ(Host::Open(options, stages), "");
    unsetenv("SDL_VIDEODRIVER");
    std::vector<bool> paused;
    // The handler refers to a local vector and TearDown disconnects only Quitting, so the test
    // disconnects this one itself at its end.
    Lifecycle::Paused.Connect([&paused](bool value) { paused.push_back(value); });

    constexpr auto Away = std::chrono::milliseconds(300);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // Step blocks while the window is minimised, so the event that brings it back has to come from
    // another thread; pushed after Step, it would never be reached.
    std::thread comesBack([Away] {
        std::this_thread::sleep_for(Away);
        PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Host::Step(1.0f / 60.0f));
    const auto waited = std::chrono::steady_clock::now() - start;
    // Joined before any check, because destroying a thread that is still joinable terminates the
    // program.
    comesBack.join();

    // The clock is read after the thread has started, so the measured wait can be a little under
    // 300 ms; 250 ms is enough to pass.
    EXPECT_GE(waited, Away - std::chrono::milliseconds(50));
    EXPECT_EQ(stages.drawn, 1) << "only the frame after the window came back";
    // Both changes arrive within the one Step: paused when the window goes, resumed when it
    // returns.
    EXPECT_EQ(paused, (std::vector<bool>{true, false}));
    Lifecycle::Paused.DisconnectAll();
    Host::Close();
}

}  // namespace
