/*
 * Checks the answers that the static state of GameHUD, HarborHUD, CodexView, StartGate and
 * RunTutorial gives about what is open, what blocks input and what may be built, along with the UI
 * scale and the queue of shouts. The tests set flags through static setters and read the combined
 * answer back; an empty component attached to a HUD plays its screen. Several answers need an
 * attached screen as well as a flag, so flags are tried with and without one. All this state is
 * global, and the fixture resets it around each test.
 */
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/device_info.h"
#include "ui/state/codex_view.h"
#include "ui/state/game_hud.h"
#include "ui/state/harbor_hud.h"
#include "ui/state/run_tutorial.h"
#include "ui/state/start_gate.h"

#include <gtest/gtest.h>

namespace {

// Stands in for a HUD's screen, which lives upstairs.
class HudScreen : public Component {};

class HudQueriesTest : public ::testing::Test {
protected:
    // Cleans first, then fixes a 1920 x 1080 screen: the pixel areas of the pointer test and the
    // UiScale() call without arguments count on that size.
    void SetUp() override {
        Clean();
        DeviceInfo device;
        device.screenWidth = 1920;
        device.screenHeight = 1080;
        DeviceInfo::Set(device);
    }
    void TearDown() override { Clean(); }

    // Static state outlives the test object, so whatever is not reset here carries over into the
    // next test of the same process.
    static void Clean() {
        World::Clear();
        Time::Reset();
        GameHUD::Reset();
        HarborHUD::Reset();
        CodexView::SetOpen(false);
        StartGate::SetBlocking(false);
        RunTutorial::Release();
    }

    HudScreen& MakeScreen() { return World::CreateObject("Hud").AddComponent<HudScreen>(); }
};

TEST_F(HudQueriesTest, WithoutAnyScreenNothingIsOpenAndNothingIsInTheWay) {
    EXPECT_FALSE(GameHUD::Present());
    EXPECT_FALSE(GameHUD::ModalOpen());
    EXPECT_FALSE(GameHUD::ReadingPanel());
    EXPECT_FALSE(GameHUD::TowerDetailsOpen());
    EXPECT_FALSE(GameHUD::IsPointerOverUI({10, 10}));
    EXPECT_FALSE(HarborHUD::TradeOpen());
    EXPECT_FALSE(HarborHUD::InputBlocked());
    EXPECT_FALSE(HarborHUD::IsPointerOverUI({10, 10}));
    EXPECT_FALSE(CodexView::IsOpen());
    EXPECT_FALSE(StartGate::Blocking());
    EXPECT_TRUE(RunTutorial::AllowsBuilding("crossbow"));
    EXPECT_TRUE(GameHUD::Shouts().empty());
}

TEST_F(HudQueriesTest, TheRunIsModalWhileAChoiceTheCodexTheGateOrAReadingPanelIsUp) {
    bool chestChoosing = false;
    GameHUD::SetOpenChoices({[&] { return chestChoosing; }});
    EXPECT_FALSE(GameHUD::ModalOpen());
    chestChoosing = true;
    EXPECT_TRUE(GameHUD::ModalOpen()) << "asked each time, not copied when handed down";
    // Each cause is switched off before the next goes on, so a true answer can come only from the
    // one under test.
    chestChoosing = false;

    CodexView::SetOpen(true);
    EXPECT_FALSE(GameHUD::ModalOpen()) << "without a run HUD the codex is over the harbor, not the run";
    CodexView::SetOpen(false);

    StartGate::SetBlocking(true);
    EXPECT_TRUE(GameHUD::ModalOpen()) << "the gate over a run holds every click back";
    StartGate::SetBlocking(false);

    // Reading panels belong to the HUD: without one, a stale flag opens nothing.
    GameHUD::SetSettingsOpen(true);
    EXPECT_FALSE(GameHUD::ModalOpen());
    // The settings flag was set before the screen came. Attaching does not clear it, so it takes
    // effect at once.
    GameHUD::Attach(MakeScreen());
    EXPECT_TRUE(GameHUD::ReadingPanel());
    EXPECT_TRUE(GameHUD::ModalOpen());
    GameHUD::SetSettingsOpen(false);
    CodexView::SetOpen(true);
    EXPECT_TRUE(GameHUD::ModalOpen());
    CodexView::SetOpen(false);
    // Settings is a reading panel without being tower details; the ledger below is both.
    GameHUD::SetSettingsOpen(true);
    EXPECT_FALSE(GameHUD::TowerDetailsOpen());
    GameHUD::SetSettingsOpen(false);
    GameHUD::SetLedgerOpen(true);
    EXPECT_TRUE(GameHUD::TowerDetailsOpen());
}

TEST_F(HudQueriesTest, ADestroyedScreenCountsAsNone) {
    // One screen serves both HUDs, so destroying its owner has to empty both.
    HudScreen& screen = MakeScreen();
    GameHUD::Attach(screen);
    HarborHUD::Attach(screen);
    GameHUD::SetLedgerOpen(true);
    HarborHUD::SetTradeOpen(true);
    // The answers must be true here, or the false ones after the destruction would prove nothing.
    ASSERT_TRUE(GameHUD::ReadingPanel());
    ASSERT_TRUE(HarborHUD::TradeOpen());
    World::Destroy(screen.Owner());
    EXPECT_FALSE(GameHUD::ReadingPanel()) << "marked for destruction already counts";
    World::EndFrame();
    EXPECT_FALSE(GameHUD::Present());
    EXPECT_FALSE(HarborHUD::TradeOpen());
}

TEST_F(HudQueriesTest, APointerIsOverTheHudInsideItsDrawnAreasOrWhileAModalIsUp) {
    GameHUD::Attach(MakeScreen());
    // At a UI scale of 2 an area at GUI (10, 20) 100 x 50 covers pixels 20..220 across and, from the
    // bottom of a 1080-pixel screen, 940..1040 up.
    GameHUD::Rects().Begin(2);
    // GUI y runs down from the top and pixel y up from the bottom. The top edge is 20 * 2 = 40
    // pixels down, at 1080 - 40 = 1040; the bottom edge is (20 + 50) * 2 = 140 down, at 1080 - 140
    // = 940.
    GameHUD::Rects().Add(Vec4(10, 20, 100, 50));
    struct Case {
        Vec2 screen;
        bool over;
    };
    const Case cases[] = {
        {{20, 1040}, true},    // the top-left corner is inside
        {{219, 941}, true},    //
        {{220, 1000}, false},  // the right edge is outside
        {{100, 940}, false},   // the bottom edge is outside
        {{500, 500}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameHUD::IsPointerOverUI(c.screen), c.over) << c.screen.x << ", " << c.screen.y;

    // The table found (500, 500) outside the drawn area, so only the codex can make it count now.
    CodexView::SetOpen(true);
    EXPECT_TRUE(GameHUD::IsPointerOverUI({500, 500}));
}

TEST_F(HudQueriesTest, TheHarborBlocksWorldInputOnlyWithItsHarborWired) {
    HarborHUD::Attach(MakeScreen());
    HarborHUD::SetPanelModal(true);
    EXPECT_FALSE(HarborHUD::InputBlocked()) << "without its harbor the HUD is never modal";
    HarborHUD::SetGameWired(true);
    EXPECT_TRUE(HarborHUD::InputBlocked());
    EXPECT_TRUE(HarborHUD::IsPointerOverUI({1, 1}));
    HarborHUD::SetPanelModal(false);
    EXPECT_FALSE(HarborHUD::InputBlocked());
    // The unary plus turns each captureless lambda into a plain function pointer; without it the
    // two would have different types and could not share one list.
    for (auto open : {+[] { CodexView::SetOpen(true); }, +[] { StartGate::SetBlocking(true); }}) {
        open();
        EXPECT_TRUE(HarborHUD::InputBlocked());
        CodexView::SetOpen(false);
        StartGate::SetBlocking(false);
    }
    EXPECT_FALSE(HarborHUD::TradeOpen());
    HarborHUD::SetTradeOpen(true);
    EXPECT_TRUE(HarborHUD::TradeOpen());
}

TEST_F(HudQueriesTest, TheUiScaleFollowsTheShortLayoutSideWithinItsLimits) {
    struct Case {
        int w, h;
        float scale;
    };
    // Portrait divides the width by 530, landscape the height by 1190, and the result stays within
    // 0.5 to 4. So 240 / 530 = 0.45 rises to 0.5, and 5000 / 1190 = 4.2 drops to 4.
    const Case cases[] = {
        {1080, 1920, 1080.0f / 530},   // portrait: by width
        {1920, 1080, 1080.0f / 1190},  // landscape: by height
        {1000, 1000, 1000.0f / 1190},  // a square screen is landscape
        {240, 320, 0.5f},
        {5120, 5000, 4},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(GameHUD::UiScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(GameHUD::UiScale(), 1080.0f / 1190);
}

TEST_F(HudQueriesTest, AtMostThreeShoutsWaitAndEachExpires) {
    for (const char* text : {"一", "二", "三", "四"}) GameHUD::Shout(text, Color(1), 1);
    ASSERT_EQ(GameHUD::Shouts().size(), 3u);
    EXPECT_EQ(GameHUD::Shouts().front().text, "二") << "the fourth drops the oldest";
    EXPECT_EQ(GameHUD::Shouts().back().text, "四");

    Time::Advance(0.2f);
    GameHUD::Shout("五", Color(1), 1.5f, "小字");
    EXPECT_EQ(GameHUD::Shouts().back().sub, "小字");
    EXPECT_FLOAT_EQ(GameHUD::Shouts().back().size, 1.5f);
    // The clock stands at 0.2, so this expires as of 2.3: the shouts queued at 0 are 2.3 s old and
    // go, the one queued at 0.2 is 2.1 s old and stays.
    GameHUD::ExpireShouts(Time::UnscaledNow() + 2.1f);
    ASSERT_EQ(GameHUD::Shouts().size(), 1u) << "those queued at 0 are older than 2.2 s";
    EXPECT_EQ(GameHUD::Shouts().front().text, "五");
}

TEST_F(HudQueriesTest, AForcingTutorialStepAllowsOnlyItsBuildings) {
    RunTutorial::Force({"crossbow"});
    EXPECT_TRUE(RunTutorial::Forcing());
    EXPECT_TRUE(RunTutorial::AllowsBuilding("crossbow"));
    EXPECT_FALSE(RunTutorial::AllowsBuilding("lumber"));
    // An empty list still forces, and so forbids every building; only Release lifts the limit.
    RunTutorial::Force({});
    EXPECT_FALSE(RunTutorial::AllowsBuilding("crossbow")) << "a step that allows nothing";
    RunTutorial::Release();
    EXPECT_TRUE(RunTutorial::AllowsBuilding("lumber"));
}

}  // namespace
