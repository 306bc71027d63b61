/*
 * Runs the harbor HUD frame by frame and checks which layer an Escape press closes and what the
 * string hook TestOpen does to the panel and the tab. World, clock, input, codex and HUD state are
 * global, so the fixture resets them before and after a test. A test builds the HUD with Make,
 * opens something, then calls Step and reads the state that the frame left behind.
 */
#include "harbor_ui/hud/harbor_hud_screen.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "meta/codex/codex_browser.h"
#include "meta/codex/codex_overlay.h"
#include "ui/state/codex_view.h"
#include "ui/state/harbor_hud.h"

#include <gtest/gtest.h>

namespace {

constexpr float Frame = 1.0f / 60;

class HarborHudScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Clear();
        Time::Reset();
        Input::Reset();
        CodexBrowser::Reset();
        HarborHUD::Reset();
    }
    void TearDown() override {
        World::Clear();
        CodexBrowser::Reset();
        HarborHUD::Reset();
        Input::Reset();
        // An open codex holds the scale at 0, and an ASSERT can leave a test early, so the scale
        // is put back here for whatever runs next.
        Time::SetScale(1);
    }

    HarborHudScreen& Make() {
        auto& hud = World::CreateObject("Harbor HUD").AddComponent<HarborHudScreen>();
        World::RunStarts();
        return hud;
    }

    // One frame in a fixed order: clock, new input frame, key events, updates, end of frame. The
    // events go in after BeginFrame so that they belong to the frame whose updates read them.
    static void Step(bool escape = false) {
        Time::Advance(Frame);
        Input::BeginFrame();
        if (escape) {
            Input::Apply(InputEvent{.type = InputEvent::Type::KeyDown, .text = "Escape"});
            Input::Apply(InputEvent{.type = InputEvent::Type::KeyUp, .text = "Escape"});
        }
        World::RunUpdates();
        World::EndFrame();
    }
};

TEST_F(HarborHudScreenTest, EscapeClosesTheCodexFirstAndThePanelBeneathSecond) {
    Make();
    HarborHudScreen::TestOpen("settings");
    CodexOverlay::Open(std::nullopt);
    Step();
    EXPECT_EQ(Time::Scale(), 0) << "the open codex stops the harbor";

    Step(true);
    EXPECT_FALSE(CodexView::IsOpen());
    // The second lookup below dereferences the instance, so a null must stop the test here.
    ASSERT_NE(HarborHudScreen::Instance(), nullptr);
    EXPECT_EQ(HarborHudScreen::Instance()->OpenPanel(), HarborHudScreen::Panel::Settings);
    EXPECT_EQ(Time::Scale(), 1) << "closing gives the time back";

    Step(true);
    EXPECT_EQ(HarborHudScreen::Instance()->OpenPanel(), HarborHudScreen::Panel::None);
}

TEST_F(HarborHudScreenTest, TheTestHookNamesPanelsAndTabsAndWithoutAHarborNothingIsModal) {
    HarborHudScreen& hud = Make();
    HarborHudScreen::TestOpen("trade");
    EXPECT_EQ(hud.OpenPanel(), HarborHudScreen::Panel::Trade);
    HarborHudScreen::TestOpen("tab:5");
    EXPECT_EQ(hud.CurrentTab(), HarborHudScreen::Tab::Road);
    EXPECT_EQ(hud.OpenPanel(), HarborHudScreen::Panel::Trade) << "a tab leaves the panel alone";
    // An unknown name closes the open panel instead of being ignored.
    HarborHudScreen::TestOpen("nonsense");
    EXPECT_EQ(hud.OpenPanel(), HarborHudScreen::Panel::None);

    HarborHudScreen::TestOpen("trade");
    EXPECT_FALSE(hud.Modal()) << "a HUD without its harbor is never modal";
    Step();
    EXPECT_FALSE(HarborHUD::InputBlocked());
    EXPECT_FALSE(HarborHUD::IsPointerOverUI({10, 10}));
}

}  // namespace
