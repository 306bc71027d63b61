/*
 * Runs the start gate screen frame by frame over a fake backend and checks when it blocks play,
 * what it does to the time scale and which clicks it lets through. The fake keeps the callbacks it
 * is given, so a test decides when initialisation or a login is answered. The gate reacts to a
 * changed permission during a frame, so tests set the backend's fields and then call Frame before
 * checking. The world, the GUI, the clock and the gate are static, so the fixture resets them
 * around each test. Text and layout are checked through the text records the GUI leaves after a
 * frame.
 */
#include "platform/gate/start_gate_screen.h"

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_text_record.h"
#include "platform/gate/start_gate_backend.h"
#include "platform/store/store_settings.h"
#include "ui/kit/ui_anim.h"
#include "ui/state/game_hud.h"
#include "ui/state/start_gate.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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
    // Nothing is answered here; the test calls ready itself, so it can also look at the gate while
    // it is still waiting.
    void Init(std::function<void(bool)> r) override { ready = std::move(r); }
    void Login(std::function<void(bool, const std::string&)> d) override {
        // The count shows how many presses really reached the backend, apart from what the button
        // returned.
        ++logins;
        done = std::move(d);
    }
    // Drops the permission without raising the changed signal, so the gate has to notice the new
    // state by asking.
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
        // The button covers more than the 1280 x 720 screen, so any click that the gate lets
        // through is counted, wherever it lands.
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
        // The test and the gate share ownership of the fake, so a test can change its fields while
        // the gate is using it. A second call replaces both.
        backend = std::make_shared<FakeBackend>();
        return StartGateScreen::CreateWith(backend);
    }
    // One engine frame: time moves first, then starts and updates, where the gate can set the time
    // scale, and then the GUI draws and takes the fed events.
    void Frame() {
        Time::Advance(1.0f / 60);
        World::RunStarts();
        World::RunUpdates();
        Gui::RunFrame();
        World::EndFrame();
    }
    void Click(Vec2 at) {
        // The pointer arrives one frame before the press, so the GUI already knows what lies under
        // it. Press and release then share one frame.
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
    EXPECT_TRUE(StartGate::Blocking());
    EXPECT_EQ(Time::Scale(), 0);
    Time::SetScale(1);  // Others may try; the gate holds time every frame.
    Frame();
    EXPECT_EQ(Time::Scale(), 0);

    backend->ready(true);
    EXPECT_TRUE(gate.InitDone());
    backend->canPlay = true;
    Frame();
    EXPECT_FALSE(StartGate::Blocking());
    EXPECT_EQ(Time::Scale(), 1);
    // 2 is neither the 0 of a closed gate nor the 1 it restored, so a gate that still wrote the
    // scale would show up.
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
    // The release picks the scale in this order: a holder that still holds gives 0 whatever came
    // before, a scale of 0 or 2 from before comes back unchanged, and a brief slow-down such as
    // 0.05 becomes 1 so that play does not stay slow.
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
        // This frame runs with permission granted, so the gate is open and the scale set above
        // counts as that of running play.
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
    // The first login has not been answered yet, as the fake only stored its callback, so the
    // count stays at 1.
    EXPECT_FALSE(gate.PressLogin()) << "the button is disabled while a login runs";
    EXPECT_EQ(backend->logins, 1);
    backend->done(false, "未达到本游戏的适龄要求");
    EXPECT_EQ(gate.StatusLine(), "未达到本游戏的适龄要求");
    EXPECT_TRUE(gate.PressLogin()) << "after a refusal the button works again";

    backend->canPlay = true;
    // The gate needs a frame to see the permission. Without it the click below would still meet a
    // closed gate.
    Frame();
    Click(Vec2(20, 20));
    EXPECT_EQ(beneath.clicks, 1) << "an open gate lets clicks through";
}

TEST_F(StartGateScreenTest, TheButtonTakesAClickEvenWhenAScreenBelowHoldsTheKitsButtons) {
    // A run's screens switch the kit's buttons off while a modal is up, and the gate counts as one; its
    // own button must still answer.
    Make();
    Frame();
    backend->ready(true);
    UiAnim::InputSuppressed = true;
    // The button's top is at 0.62 of the 1190-unit height and half its height is 39 units: (737.8
    // + 39) × 720 / 1190 = 470.
    const Vec2 button(640, 470);  // The middle of the login button on a 1280 x 720 screen.
    Click(button);
    EXPECT_EQ(backend->logins, 1);
    EXPECT_TRUE(UiAnim::InputSuppressed) << "the screens below keep their switch";
    // The switch is static, so it is cleared for the tests that follow.
    UiAnim::ResetForTests();
}

TEST_F(StartGateScreenTest, TheStatusLinePrefersTheBackendThenItsOwnTextThenAGreeting) {
    StartGateScreen& gate = Make();
    backend->loggedIn = true;
    backend->nickname = "阿岚";
    EXPECT_EQ(gate.StatusLine(), "欢迎回来，阿岚");
    // The nickname is still set, so the backend's status wins over the greeting. It is cleared
    // again below, as it would hide the logout text too.
    backend->status = "正在进行实名认证…";
    EXPECT_EQ(gate.StatusLine(), "正在进行实名认证…");

    backend->status.clear();
    backend->canPlay = true;
    Frame();
    StartGateScreen::Logout();
    // No frame has run since the logout, so blocking takes effect at once and not on the next
    // update.
    EXPECT_TRUE(StartGateScreen::Blocking());
    EXPECT_EQ(gate.StatusLine(), "已退出登录");
}

TEST_F(StartGateScreenTest, ThePrivacyLinkShowsOnlyWithAnAddressAndOpensIt) {
    const auto folder = std::filesystem::temp_directory_path() / ("gate_settings_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto hasLink = [] {
        // Looks through the texts of the last drawn frame, so Frame must run between a change of
        // settings and this check.
        for (const GuiTextRecord& t : Gui::Texts())
            if (t.text == "《隐私政策》") return true;
        return false;
    };
    std::vector<std::string> opened;
    StartGateScreen::SetUrlOpener([&opened](const std::string& url) { opened.push_back(url); });
    Make();

    StoreSettings::SetFolder(folder);
    Frame();
    EXPECT_FALSE(hasLink()) << "no settings, no link";
    // The temporary stream closes at the end of the statement, so the file is complete before
    // SetFolder is called again to pick up the new content.
    std::ofstream(folder / StoreSettings::FileName) << R"({"clientId": "a", "clientToken": "b", "privacyUrl": ""})";
    StoreSettings::SetFolder(folder);
    Frame();
    EXPECT_FALSE(hasLink()) << "no address, no link";
    std::ofstream(folder / StoreSettings::FileName)
        << R"({"clientId": "a", "clientToken": "b", "privacyUrl": "file:///etc/passwd"})";
    StoreSettings::SetFolder(folder);
    Frame();
    EXPECT_FALSE(hasLink()) << "only a web address is handed to the system";

    std::ofstream(folder / StoreSettings::FileName)
        << R"({"clientId": "a", "clientToken": "b", "privacyUrl": "https://example.invalid/privacy"})";
    StoreSettings::SetFolder(folder);
    Frame();
    EXPECT_TRUE(hasLink());
    // The link sits left of centre on the footer line: (cx - 150, H - 96), 130 x 34 units at 720 / 1190.
    const float s = 720.0f / 1190;
    const float w = 1280 / s;
    // Adding half the link's size, 65 and 17, aims at its middle. With s at about 0.605 the click
    // lands near (589, 672) pixels.
    Click(Vec2((w / 2 - 150 + 65) * s, (1190 - 96 + 17) * s));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.invalid/privacy"});

    // The settings folder is static, so it goes back to the project's own before the temporary one
    // is deleted.
    StoreSettings::SetFolder("data/platform");
    std::filesystem::remove_all(folder);
}

TEST_F(StartGateScreenTest, ThePortraitScreenPlacesTitleAndButtonLowerWithASmallerTitle) {
    std::string error;
    // The text records are compared with real glyph sizes, so a font is needed. The string lists
    // the characters of the title and the button that are looked up below.
    ASSERT_TRUE(Gui::FontsLoaded() || Gui::LoadFonts(U"Oranthe账号登录", error)) << error;
    struct Case {
        int width, height;
        // Both positions are fractions of the screen height in layout units, measured to the top
        // edge. The title size is in the same units.
        float titleAt, buttonAt, titleSize;
    };
    for (const Case c : {Case{1280, 720, 0.20f, 0.62f, 96}, Case{1080, 1920, 0.24f, 0.64f, 80}}) {
        SCOPED_TRACE(c.width);
        Gui::SetScreen(c.width, c.height, 1);
        StartGateScreen::Reset();
        Make();
        Frame();
        backend->ready(true);
        Frame();
        // Portrait fits 530 units across the width, landscape 1190 units down the height. At 1080
        // x 1920 s is about 2.04 and h about 942, so the title's centre is (0.24 × 942 + 52) ×
        // 2.04, near 567 pixels.
        const float s = c.width < c.height ? c.width / 530.0f : c.height / 1190.0f;
        const float h = static_cast<float>(c.height) / s;
        auto centreOf = [](const char* text) {
            for (const GuiTextRecord& t : Gui::Texts())
                if (t.text == text) return t.rect.y + t.rect.height / 2;
            // A text that was not drawn gives -1, far from any expected position, so the
            // comparison fails instead of passing by chance.
            return -1.0f;
        };
        EXPECT_NEAR(centreOf("Oranthe"), (c.titleAt * h + (c.titleSize + 24) / 2) * s, 4 * s);
        EXPECT_NEAR(centreOf("账号登录"), (c.buttonAt * h + 39) * s, 4 * s);
    }
}

TEST_F(StartGateScreenTest, WithoutABackendNothingIsBlocked) {
    StartGateScreen::CreateWith(nullptr);
    Frame();
    EXPECT_FALSE(StartGateScreen::Blocking());
    EXPECT_FALSE(StartGateScreen::HasBackend());
    // With no backend to ask, the gate must not hold time either, or the game would stay frozen
    // with no way to open it.
    EXPECT_EQ(Time::Scale(), 1);
}

}  // namespace
