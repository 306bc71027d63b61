#include "meta/codex/codex_overlay.h"

#include "engine/core/time.h"
#include "engine/gui/gui_event.h"
#include "engine/gui/gui_test_fonts.h"
#include "island/analytics/game_analytics.h"
#include "meta/codex/codex.h"
#include "meta/codex/codex_browser.h"
#include "meta/codex/codex_catalog.h"
#include "meta/codex/codex_tabs.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float FrameTime = 1.0f / 60;
constexpr int SettleFrames = 30;

struct LastEvent : GameAnalytics::ISink {
    std::string name;
    AnalyticsProps props;
    void Event(const std::string& n, const AnalyticsProps& p) override {
        name = n;
        props = p;
    }
    void User(const AnalyticsProps&) override {}
};

// The overlay over an empty screen, with only the fixed mechanics and question pages (no catalogue).
class CodexOverlayTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Time::Reset();
        UiAnim::ResetForTests();
        UiTap::ResetForTests();
        UiTap::SetTouchMode(false);
        UiSkin::ResetForTests();
        CodexBrowser::Reset();
        CodexCatalog::Forget();
        Codex::Invalidate();
    }
    void TearDown() override {
        CodexBrowser::Reset();
        UiAnim::ResetForTests();
        UiTap::ResetForTests();
        UiSkin::ResetForTests();
        GuiTest::TearDown();
    }

    void Frame(const std::vector<GuiEvent>& events = {}, float width = 800, float height = 600) {
        Time::Advance(FrameTime);
        UiTap::Advance();
        for (const GuiEvent& e : events) Gui::Feed(e);
        Gui::RunFrame([&] { CodexOverlay::Draw(width, height, 0, 0); });
    }
    // Frames until the panel has dropped into place.
    void Settle() {
        for (int i = 0; i < SettleFrames; ++i) Frame();
    }

    static bool Shows(std::string_view text) {
        return std::ranges::any_of(Gui::Texts(), [&](const GuiTextRecord& t) { return t.text == text; });
    }
};

TEST_F(CodexOverlayTest, OpeningReportsItsTabAndAPressBesideThePanelClosesItAndIsTaken) {
    auto sink = std::make_shared<LastEvent>();
    GameAnalytics::SetSink(sink);
    CodexOverlay::Open(CodexTabs::Questions);
    GameAnalytics::SetSink(nullptr);
    EXPECT_EQ(sink->name, "codex_open");
    const AnalyticsValue* tab = sink->props.Find("tab");
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(std::get<std::string>(*tab), CodexTabs::Questions);

    Settle();
    EXPECT_TRUE(CodexOverlay::IsOpen());
    EXPECT_TRUE(Shows("图鉴"));

    // The panel leaves ten units at the top of the screen; a press there is beside it.
    Frame({GuiEvent::PointerDown({400, 3})});
    EXPECT_FALSE(CodexOverlay::IsOpen());
    Frame();
    EXPECT_FALSE(Shows("图鉴")) << "a closed codex draws nothing";

    CodexOverlay::Open(std::nullopt);
    EXPECT_EQ(CodexBrowser::TabName(), CodexTabs::Questions) << "no tab name keeps the last tab";
}

TEST_F(CodexOverlayTest, TypedTextSearchesAndADesktopFieldStopsAtItsCap) {
    CodexOverlay::Open(CodexTabs::Monsters);
    Settle();
    // The field lies under the header: a click puts the caret in it, then the text arrives.
    Frame({GuiEvent::PointerDown({400, 95}), GuiEvent::PointerUp({400, 95})});
    const std::string longQuery(30, 'x');
    GuiEvent typed;
    typed.type = typed.rawType = GuiEventType::Text;
    typed.text = "灯塔" + longQuery;
    Frame({typed});
    EXPECT_EQ(CodexBrowser::Query(), "灯塔" + std::string(18, 'x')) << "twenty characters, not bytes";

    CodexOverlay::SetQuery("灯塔");
    Frame();
    EXPECT_TRUE(std::ranges::any_of(Gui::Texts(),
                                    [](const GuiTextRecord& t) { return t.text.find("条结果") != std::string::npos; }));
    CodexOverlay::SetQuery("<b>{0}");
    Frame();
    EXPECT_TRUE(Shows("没有找到。换个词试试，比如怪物名、建筑名、「灯光」「升级」。"));
}

TEST_F(CodexOverlayTest, ANarrowPanelNamesTheTowerTabShort) {
    CodexOverlay::Open(std::nullopt);
    Frame({}, 420, 700);
    EXPECT_TRUE(Shows("防御"));
    EXPECT_FALSE(Shows("防御塔"));
    Frame({}, 800, 600);
    EXPECT_TRUE(Shows("防御塔"));
}

TEST(CodexOverlayColumns, CardsFillTheWidthTwoAtTheLeastAndFourAtTheCap) {
    const std::vector<std::pair<float, int>> widths = {{150, 2}, {382, 2}, {590, 3}, {790, 4}, {952, 4}};
    for (const auto& [width, columns] : widths) EXPECT_EQ(CodexOverlay::Columns(width), columns) << width;
}

}  // namespace
