/*
 * Runs the HUD screen in a small world with a day clock and a resource bank, and checks how it
 * holds the time, takes Escape, announces phases and claims screen areas. The session, the final
 * dawn and the open choice reach the HUD as callbacks that read the fixture's fields, so a test
 * changes a field and the next read sees it. Each step then advances the time, runs the updates
 * and runs the GUI, in that order. Much of the state is global, so the fixture resets it around
 * each test.
 */
#include "ui/hud/game_hud_screen.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/gui/gui_test_fonts.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "island/run/day_night_cycle.h"
#include "island/run/resource_bank.h"
#include "ui/kit/ui_skin.h"
#include "ui/state/codex_view.h"
#include "ui/state/game_hud.h"
#include "ui/state/start_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Seconds per step. The outro test counts on it: five steps make 0.25 s and seven make 0.35 s.
constexpr float Frame = 0.05f;

// The component of a tower whose ledger is read.
class TowerStandIn : public Component {};

/// A run scene with a clock, a stock and the HUD, whose session the test steers through the links.
class GameHudScreenTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Clean();
        SetScreen(1280, 720);
        clock = &World::CreateObject("Clock").AddComponent<DayNightCycle>();
        bank = &World::CreateObject("Bank").AddComponent<ResourceBank>();
        hud = &World::CreateObject("HUD").AddComponent<GameHudScreen>();
        // The sources and links are filled in before RunStarts, so that start code already finds
        // them.
        hud->sources.cycle = clock;
        hud->sources.bank = bank;
        hud->sources.links.session = [this] {
            // A new readout is built on each call, so a changed field needs no rewiring. An empty
            // optional stands for no session at all, which is not the same as a session that is
            // present but not playing.
            std::optional<SessionReadout> s;
            if (!hasSession) return s;
            s = SessionReadout{};
            s->present = true;
            s->playing = playing;
            return s;
        };
        hud->sources.links.finalDawn = [this](int day) { return day == finalDay; };
        GameHUD::SetOpenChoices({[this] { return choosing; }});
        World::RunStarts();
    }
    void TearDown() override {
        Clean();
        GuiTest::TearDown();
    }
    // Runs before and after each test, because these resets reach static state that would
    // otherwise carry over. The callbacks also capture the fixture, so nothing that holds them
    // should outlive it.
    static void Clean() {
        World::Clear();
        Time::Reset();
        Input::Reset();
        GameHUD::Reset();
        CodexView::SetOpen(false);
        StartGate::SetBlocking(false);
        UiSkin::ResetForTests();
    }
    static void SetScreen(int w, int h) {
        DeviceInfo device;
        device.screenWidth = w;
        device.screenHeight = h;
        // The safe area covers the whole screen, so no inset shifts the positions the tests
        // compute.
        device.safeArea = Vec4(0, 0, static_cast<float>(w), static_cast<float>(h));
        DeviceInfo::Set(device);
        Gui::SetScreen(w, h, 1);
    }
    // The order matters: updates see the new time, and the GUI then draws what those updates left
    // behind.
    void Step() {
        Time::Advance(Frame);
        World::RunUpdates();
        Gui::RunFrame();
    }
    // The step runs while the key is down, and the release comes after it in an input frame of its
    // own. Without that release a second call would not be a new press.
    void PressEscape() {
        Input::BeginFrame();
        InputEvent e;
        e.type = InputEvent::Type::KeyDown;
        e.text = "Escape";
        Input::Apply(e);
        Step();
        Input::BeginFrame();
        e.type = InputEvent::Type::KeyUp;
        Input::Apply(e);
    }
    // Compares the whole text, so a longer text that merely contains the words does not count.
    static bool Drew(const std::string& text) {
        const auto& texts = Gui::Texts();
        return std::any_of(texts.begin(), texts.end(), [&](const GuiTextRecord& t) { return t.text == text; });
    }

    DayNightCycle* clock = nullptr;
    ResourceBank* bank = nullptr;
    GameHudScreen* hud = nullptr;
    bool hasSession = true;
    bool playing = true;
    bool choosing = false;
    // Matches none of the days the tests reach, so no dawn is final until a test sets it.
    int finalDay = -1;
};

}  // namespace

// Who stopped the time, which panel the player reads, what else happens before it closes, and the time
// scale once it has closed. A halted clock (the tutorial's steps) must not keep the time at 0 for good.
TEST_F(GameHudScreenTest, AClosingPanelGivesBackOnlyThePauseItMade) {
    enum class Panel { Settings, Codex, Ledger };
    struct Row {
        const char* name;
        Panel panel;
        bool playerPausedFirst;
        bool tutorialHalts;
        bool fastBefore;
        bool choiceOpenAtClose;
        bool overAtClose;
        // The time scale after the closing step: 1 or 2 when the earlier speed returns, 0 when a
        // player's pause, an open choice or the end of the run still holds the time.
        float expected;
    };
    const Row rows[] = {
        {"nothing held, settings", Panel::Settings, false, false, false, false, false, 1},
        {"nothing held, codex", Panel::Codex, false, false, false, false, false, 1},
        {"nothing held, ledger", Panel::Ledger, false, false, false, false, false, 1},
        {"the player paused first", Panel::Settings, true, false, false, false, false, 0},
        {"the tutorial halted the clock, codex", Panel::Codex, false, true, false, false, false, 1},
        {"the tutorial halted the clock, ledger", Panel::Ledger, false, true, false, false, false, 1},
        {"the tutorial halted the clock, settings", Panel::Settings, false, true, false, false, false, 1},
        {"double speed comes back", Panel::Settings, false, false, true, false, false, 2},
        {"a choice opened under it", Panel::Codex, false, false, false, true, false, 0},
        {"the run ended under it", Panel::Settings, false, false, false, false, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The speed is set before the panel opens, as that is the value to give back: in the
        // double speed row the scale goes 2, 0 while open, then 2.
        Time::SetScale(row.fastBefore ? 2.0f : 1.0f);
        clock->SetHalted(row.tutorialHalts);
        if (row.playerPausedFirst) clock->TogglePause();
        choosing = false;
        playing = true;
        Step();

        auto& tower = World::CreateObject("Tower").AddComponent<TowerStandIn>();
        switch (row.panel) {
        case Panel::Settings: hud->SetSettingsOpen(true); break;
        case Panel::Codex: CodexView::SetOpen(true); break;
        case Panel::Ledger: hud->OpenTowerDetails(tower); break;
        }
        Step();
        EXPECT_EQ(Time::Scale(), 0) << "the panel holds the time";

        // Both change before the close and without a step between, so the HUD first meets the new
        // choice or the ended run in the same step as the closed panel.
        choosing = row.choiceOpenAtClose;
        playing = !row.overAtClose;
        switch (row.panel) {
        case Panel::Settings: hud->SetSettingsOpen(false); break;
        case Panel::Codex: CodexView::SetOpen(false); break;
        case Panel::Ledger: hud->CloseTowerDetails(); break;
        }
        Step();
        EXPECT_EQ(Time::Scale(), row.expected);
        EXPECT_FALSE(hud->HoldingClock());
        if (row.playerPausedFirst) {
            EXPECT_TRUE(clock->UserPaused()) << "still the player's pause";
        }

        World::Destroy(tower.Owner());
        // The rows share one clock, and TogglePause flips the state, so it may only be called
        // while the pause is on. Unguarded, it would pause the clock for the rows that never
        // paused.
        if (clock->UserPaused()) clock->TogglePause();
        clock->SetHalted(false);
        Time::SetScale(1);
        World::EndFrame();
    }
}

TEST_F(GameHudScreenTest, AChoiceAnsweredUnderTheCodexLeavesTheTimeHeldUntilTheCodexCloses) {
    CodexView::SetOpen(true);
    Step();
    // The chest opens over the codex and is answered: it gives the time back itself.
    choosing = true;
    Step();
    choosing = false;
    Time::SetScale(1);
    Step();
    // Nothing opened or closed in that step except the choice, yet the scale went from 1 back to
    // 0. The hold must therefore be renewed while a panel is open, not set once on opening.
    EXPECT_EQ(Time::Scale(), 0) << "the codex is still being read";
    CodexView::SetOpen(false);
    Step();
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(GameHudScreenTest, EscapeClosesOneThingAndThePauseOfTheLastEndsInTheSameFrame) {
    auto& tower = World::CreateObject("Tower").AddComponent<TowerStandIn>();
    hud->OpenTowerDetails(tower);
    CodexView::SetOpen(true);
    Step();
    // Asserted, because the checks on keeping and releasing the hold mean nothing if it was never
    // taken.
    ASSERT_EQ(Time::Scale(), 0);
    PressEscape();
    EXPECT_EQ(hud->LedgerTower(), nullptr);
    EXPECT_TRUE(CodexView::IsOpen()) << "one thing a press, the ledger first";
    EXPECT_EQ(Time::Scale(), 0);
    PressEscape();
    EXPECT_FALSE(CodexView::IsOpen());
    // PressEscape runs a single step, so closing the last panel and restoring the scale both
    // happen within it.
    EXPECT_EQ(Time::Scale(), 1);
    PressEscape();
    EXPECT_EQ(Time::Scale(), 1) << "with nothing open Esc does nothing";
}

TEST_F(GameHudScreenTest, OpeningSettingsUnderAPlayersPauseNeitherPausesAgainNorResumes) {
    clock->TogglePause();
    hud->SetSettingsOpen(true);
    Step();
    // The scale is already 0 through the player, so the HUD takes no hold of its own and has
    // nothing to release on closing.
    EXPECT_FALSE(hud->HoldingClock());
    hud->SetSettingsOpen(false);
    Step();
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_TRUE(clock->UserPaused());
}

TEST_F(GameHudScreenTest, TheDayBannerRisesWhenPlayBeginsAndTheDawnOneSkipsTheFirstAndTheFinalDawn) {
    playing = false;
    Step();
    EXPECT_TRUE(hud->Banner().Title().empty()) << "in the camp nothing is announced";
    playing = true;
    Step();
    EXPECT_EQ(hud->Banner().Title(), "第 1 天");

    // No step follows the skips, so the banner has to change during SkipPhase itself and not in a
    // later update.
    clock->SkipPhase();
    EXPECT_EQ(hud->Banner().Title(), "第 1 夜");
    EXPECT_TRUE(hud->buildTabTowers);
    // Set before the dawn of day 2, which is not final and still gets its banner. The skip out of
    // night 2 then reaches day 3, the link answers true and the night's title stays.
    finalDay = 3;
    clock->SkipPhase();
    EXPECT_EQ(hud->Banner().Title(), "黎 明");
    clock->SkipPhase();
    EXPECT_EQ(hud->Banner().Title(), "第 2 夜");
    clock->SkipPhase();
    EXPECT_EQ(hud->Banner().Title(), "第 2 夜") << "the victory dawn has its own screen";
}

TEST_F(GameHudScreenTest, APickedCardActsOnceAfterItsOutroAndASecondPickWaits) {
    int first = 0;
    int second = 0;
    ASSERT_TRUE(hud->BeginOutro("chest", 1, [&] { ++first; }));
    // The refused pick leaves no trace: its progress reads 0 and its action has still not run
    // after the first outro is over.
    EXPECT_FALSE(hud->BeginOutro("perk", 0, [&] { ++second; }));
    EXPECT_EQ(hud->OutroK("perk"), 0);
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(first, 0);
    // Five steps of 0.05 s give 0.25 s of progress, short of the full outro. The two steps at
    // scale 0 bring it to 0.35 s, past the end, so the action runs while scaled time stands still.
    EXPECT_NEAR(hud->OutroK("chest"), 0.25f / CardOutro::OutroTime, 1e-3f);
    Time::SetScale(0);
    Step();
    Step();
    EXPECT_EQ(first, 1) << "on unscaled time, while the game is paused";
    Step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(hud->Outro().Index(), -1);
}

TEST_F(GameHudScreenTest, TheCampHidesTheHudAndItsAreas) {
    hud->sources.links.metaScreen = true;
    Step();
    EXPECT_TRUE(Drew("第 1 天"));
    // The pointer's y counts from the bottom: 690 on a 720 pixel screen is 30 pixels below the top
    // edge.
    EXPECT_TRUE(GameHUD::IsPointerOverUI(Vec2(1250, 690))) << "the dial in the top right corner";
    const Vec4 skip = GameHUD::SkipDayRect();
    // A real width is required first, or the later comparison could pass with two empty
    // rectangles.
    EXPECT_GT(skip.z, 0);

    playing = false;
    Step();
    EXPECT_FALSE(Drew("第 1 天"));
    EXPECT_FALSE(GameHUD::IsPointerOverUI(Vec2(1250, 690)));
    EXPECT_EQ(GameHUD::SkipDayRect(), skip) << "it keeps its last place";

    choosing = true;
    // No step runs after the choice opens, so the answer comes from reading the callback at the
    // moment of the question, not from the areas of the last layout.
    EXPECT_TRUE(GameHUD::IsPointerOverUI(Vec2(640, 360))) << "a modal still keeps the world off";
}

TEST_F(GameHudScreenTest, WhileTheGateAsksThePlayerInTheHudDrawsNothingAndEscapeWaits) {
    CodexView::SetOpen(true);
    StartGate::SetBlocking(true);
    PressEscape();
    EXPECT_FALSE(Drew("第 1 天"));
    EXPECT_TRUE(CodexView::IsOpen());
    StartGate::SetBlocking(false);
    // Lifting the gate closes nothing by itself; it takes this second, separate press to close the
    // codex.
    PressEscape();
    EXPECT_TRUE(Drew("第 1 天"));
    EXPECT_FALSE(CodexView::IsOpen());
}

TEST_F(GameHudScreenTest, TheSkipButtonHidesAtNightAndWhileTheClockIsHalted) {
    Step();
    EXPECT_TRUE(Drew("跳过白天 ▶▶"));
    clock->SetHalted(true);
    Step();
    EXPECT_FALSE(Drew("跳过白天 ▶▶"));
    // Hiding the button while the HUD is drawn empties its rectangle, unlike the camp, where the
    // HUD is not laid out and the last rectangle remains.
    EXPECT_EQ(GameHUD::SkipDayRect(), Vec4(0));
    // The halt is lifted first, so that night alone has to hide the button in the next checks.
    clock->SetHalted(false);
    clock->SkipPhase();
    Step();
    EXPECT_FALSE(Drew("跳过白天 ▶▶"));
    EXPECT_EQ(GameHUD::SkipDayRect(), Vec4(0));
    EXPECT_TRUE(Drew("第 1 夜"));
}

TEST_F(GameHudScreenTest, AClickOnAFloatingPanelNeverReachesTheDialBeneathIt) {
    // The dial's centre on a 1280 x 720 screen, in pixels from the top left.
    const float scale = 720.0f / 1190;
    // Landscape is 1190 units high, so the scale is about 0.605. The dial's centre lies 20 + 66
    // units from the right and 14 + 66 from the top, at about (1228, 48) in pixels.
    const Vec2 dial((1280 / scale - 20 - 66) * scale, (14 + 66) * scale);
    const auto click = [&] {
        Gui::Feed(GuiEvent::PointerDown(dial));
        Gui::Feed(GuiEvent::PointerUp(dial));
        Step();
    };
    hud->SetLayer(HudLayer::Buttons, [](HudFrame& frame, const HudReadout&) {
        // Reaches 300 units in from the right and 200 down, so it covers the dial's centre at 86
        // and 80.
        const Rect panel(frame.W - 300, 0, 300, 200);
        frame.TrackTop(panel);
        UiSkin::Paper(panel, UiSkin::Panel);
    });
    // The panel's area has to be registered by a layout before the click arrives.
    Step();
    // The click uses y from the top, this lookup y from the bottom, hence the flip.
    const Vec4* area = GameHUD::UiRectAt(Vec2(dial.x, 720 - dial.y));
    ASSERT_NE(area, nullptr);
    click();
    EXPECT_EQ(Time::Scale(), 1) << "the panel over the dial took the click";

    hud->SetLayer(HudLayer::Buttons, nullptr);
    // A new layout drops the removed panel's area, so that the next click can reach the dial.
    Step();
    click();
    EXPECT_EQ(Time::Scale(), 0) << "without the panel the dial pauses";
    EXPECT_TRUE(clock->UserPaused());
}

TEST_F(GameHudScreenTest, OnAPhoneTheSkipButtonStandsAboveWhereTheSheetWasInTheLastPass) {
    SetScreen(1080, 1920);
    constexpr float SheetTop = 600;
    hud->SetLayer(HudLayer::SelectionSheet, [](HudFrame& frame, const HudReadout&) { frame.sheetTop = SheetTop; });
    Step();
    // The button is placed from the sheet's top of the pass before, so the first step only records
    // 600 and the second one uses it. Removing the sheet takes two steps for the same reason.
    Step();
    const Vec4 skip = GameHUD::SkipDayRect();
    // The rectangle holds x, y, width and height in GUI units. The button starts 92 above the
    // sheet and is 58 high, so it spans 508 to 566.
    EXPECT_FLOAT_EQ(skip.y + skip.w, SheetTop - 92 + 58) << "bottom-aligned 34 above the sheet";
    EXPECT_FLOAT_EQ(skip.x + skip.z, hud->Frame().W - 24);

    hud->SetLayer(HudLayer::SelectionSheet, nullptr);
    Step();
    Step();
    EXPECT_FLOAT_EQ(GameHUD::SkipDayRect().y, hud->Frame().BarTop() - 92) << "without a sheet, above the bar's top";
}
