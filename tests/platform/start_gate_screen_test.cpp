#include "platform/gate/start_gate_screen.h"

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/gui/gui.h"
#include "platform/gate/gate_ui_state.h"
#include "platform/gate/start_gate_backend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FakeBackend : public IStartGateBackend {
public:
    bool LoggedIn() const override { return loggedIn; }
    bool CanPlay() const override { return canPlay; }
    std::string Nickname() const override { return nickname; }
    std::string Status() const override { return status; }
    Signal<>& Changed() override { return changed; }
    void Init(std::function<void(bool)> r) override { ready = std::move(r); }
    void Login(std::function<void(bool, const std::string&)> d) override {
        ++logins;
        done = std::move(d);
    }
    void Logout() override {
        canPlay = false;
        loggedIn = false;
    }

    bool loggedIn = false;
    bool canPlay = false;
    std::string nickname;
    std::string status;
    Signal<> changed;
    std::function<void(bool)> ready;
    std::function<void(bool, const std::string&)> done;
    int logins = 0;
};

/// A screen under the gate that counts the clicks reaching it anywhere on the screen.
class ClickCounter : public Component {
public:
    int clicks = 0;

private:
    void OnGui() override {
        if (Gui::Button(Rect(0, 0, 4000, 4000), "")) ++clicks;
    }
};

class StartGateScreenTest : public testing::Test {
protected:
    void SetUp() override {
        World::Clear();
        Gui::Reset();
        Time::Reset();
        Gui::SetScreen(1280, 720, 1);
    }
    void TearDown() override {
        StartGateScreen::Reset();
        World::Clear();
        Gui::Reset();
        Time::Reset();
    }
    StartGateScreen& Make() {
        backend = std::make_shared<FakeBackend>();
        return StartGateScreen::CreateWith(backend);
    }
    void Frame() {
        Time::Advance(1.0f / 60);
        World::RunStarts();
        World::RunUpdates();
        Gui::RunFrame();
        World::EndFrame();
    }
    void Click(Vec2 at) {
        Gui::Feed(GuiEvent::PointerMove(at));
        Frame();
        Gui::Feed(GuiEvent::PointerDown(at));
        Gui::Feed(GuiEvent::PointerUp(at));
        Frame();
    }
    std::shared_ptr<FakeBackend> backend;
};

TEST_F(StartGateScreenTest, BlocksAndStopsTimeUntilPlayIsAllowedThenRestoresItOnce) {
    StartGateScreen& gate = Make();
    Frame();
    EXPECT_TRUE(StartGateScreen::Blocking());
    EXPECT_TRUE(GateUiState::PublishedBlocking());
    EXPECT_EQ(Time::Scale(), 0);
    Time::SetScale(1);  // Others may try; the gate holds time every frame.
    Frame();
    EXPECT_EQ(Time::Scale(), 0);

    backend->ready(true);
    EXPECT_TRUE(gate.InitDone());
    backend->canPlay = true;
    Frame();
    EXPECT_FALSE(GateUiState::PublishedBlocking());
    EXPECT_EQ(Time::Scale(), 1);
    Time::SetScale(2);
    Frame();
    EXPECT_EQ(Time::Scale(), 2) << "once open, the gate leaves the time scale alone";
}

TEST_F(StartGateScreenTest, TheReleaseKeepsAPauseThatSomethingElseHolds) {
    struct Case {
        const char* name;
        float scaleBefore;
        bool holderHolds;
        float expected;
    };
    const Case cases[] = {
        {"an open choice", 1, true, 0},
        {"the player's pause", 0, false, 0},
        {"double speed", 2, false, 2},
        {"a hit-stop's slow-down", 0.05f, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartGateScreen::Reset();
        bool holds = c.holderHolds;
        StartGateScreen::SetPauseHolders({[&holds] { return holds; }});
        Make();
        backend->canPlay = true;
        Time::SetScale(c.scaleBefore);
        Frame();
        // Permission is withdrawn during play, then given back.
        backend->canPlay = false;
        Frame();
        EXPECT_EQ(Time::Scale(), 0);
        backend->canPlay = true;
        Frame();
        EXPECT_EQ(Time::Scale(), c.expected);
    }
}

TEST_F(StartGateScreenTest, ClicksNeverReachTheGameBeneathAndTwoPressesStartOneLogin) {
    StartGateScreen& gate = Make();
    ClickCounter& beneath = World::CreateObject("Hud").AddComponent<ClickCounter>();
    Frame();
    backend->ready(true);

    Click(Vec2(20, 20));
    EXPECT_EQ(beneath.clicks, 0);
    EXPECT_EQ(backend->logins, 0);

    EXPECT_TRUE(gate.PressLogin());
    EXPECT_FALSE(gate.PressLogin()) << "the button is disabled while a login runs";
    EXPECT_EQ(backend->logins, 1);
    backend->done(false, "未达到本游戏的适龄要求");
    EXPECT_EQ(gate.StatusLine(), "未达到本游戏的适龄要求");
    EXPECT_TRUE(gate.PressLogin()) << "after a refusal the button works again";

    backend->canPlay = true;
    Frame();
    Click(Vec2(20, 20));
    EXPECT_EQ(beneath.clicks, 1) << "an open gate lets clicks through";
}

TEST_F(StartGateScreenTest, TheStatusLinePrefersTheBackendThenItsOwnTextThenAGreeting) {
    StartGateScreen& gate = Make();
    backend->loggedIn = true;
    backend->nickname = "阿岚";
    EXPECT_EQ(gate.StatusLine(), "欢迎回来，阿岚");
    backend->status = "正在进行实名认证…";
    EXPECT_EQ(gate.StatusLine(), "正在进行实名认证…");

    backend->status.clear();
    backend->canPlay = true;
    Frame();
    StartGateScreen::Logout();
    EXPECT_TRUE(StartGateScreen::Blocking());
    EXPECT_EQ(gate.StatusLine(), "已退出登录");
}

TEST_F(StartGateScreenTest, WithoutABackendNothingIsBlocked) {
    StartGateScreen::CreateWith(nullptr);
    Frame();
    EXPECT_FALSE(StartGateScreen::Blocking());
    EXPECT_FALSE(StartGateScreen::HasBackend());
    EXPECT_EQ(Time::Scale(), 1);
}

}  // namespace
