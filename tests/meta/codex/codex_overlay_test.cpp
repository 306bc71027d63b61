#include "meta/codex/codex_overlay.h"

#include "codex_fixture.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/gui/gui_event.h"
#include "engine/gui/gui_test_fonts.h"
#include "engine/gui/rich_text.h"
#include "engine/gui/utf8_text.h"
#include "island/analytics/game_analytics.h"
#include "meta/codex/codex.h"
#include "meta/codex/codex_browser.h"
#include "meta/codex/codex_catalog.h"
#include "meta/codex/codex_entry.h"
#include "meta/codex/codex_overlay_look.h"
#include "meta/codex/codex_sections.h"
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

TEST_F(CodexOverlayTest, AnInputMethodSearchesOnceItCommitsAndATouchFieldTakesALongPasteWhole) {
    CodexOverlay::Open(CodexTabs::Questions);
    Settle();
    Frame({GuiEvent::PointerDown({400, 95}), GuiEvent::PointerUp({400, 95})});

    // Pinyin being composed is shown in the field but searches nothing yet; the committed character does.
    Frame({GuiEvent::Composition("zan", 3)});
    EXPECT_EQ(CodexBrowser::Query(), "");
    EXPECT_TRUE(std::ranges::any_of(Gui::Texts(),
                                    [](const GuiTextRecord& t) { return t.text.find("zan") != std::string::npos; }));
    Frame({GuiEvent::Typed("暂停")});
    EXPECT_EQ(CodexBrowser::Query(), "暂停");
    Frame();
    EXPECT_TRUE(Shows("怎么暂停？"));

    // A touch keyboard's text has no cap: ten thousand characters, markup-like ones among them, taken whole.
    UiTap::SetTouchMode(true);
    CodexOverlay::SetQuery("");
    Frame();
    // A tap on the field (screen pixels count from the bottom), landing within its frame, gives it the keyboard.
    Time::Advance(FrameTime);
    UiTap::Advance();
    UiTap::Push({400, 600 - 95});
    Gui::RunFrame([] { CodexOverlay::Draw(800, 600, 0, 0); });
    std::string paste;
    for (int i = 0; i < 10000; ++i) paste += i % 5 == 0 ? "<" : i % 5 == 1 ? "{0}" : "灯";
    Frame({GuiEvent::Typed(paste)});
    EXPECT_EQ(Utf8::Length(CodexBrowser::Query()), Utf8::Length(paste));
    EXPECT_TRUE(CodexBrowser::Query() == paste);
    Frame();
    EXPECT_TRUE(Shows("没有找到。换个词试试，比如怪物名、建筑名、「灯光」「升级」。"));
}

TEST_F(CodexOverlayTest, TheListHeadingKeepsOneWideGapBeforeItsCount) {
    CodexOverlay::Open(CodexTabs::Questions);
    Settle();
    EXPECT_TRUE(Shows("问答\u300025 条"));
    CodexOverlay::SetQuery("暂停");
    Frame();
    EXPECT_TRUE(std::ranges::any_of(Gui::Texts(), [](const GuiTextRecord& t) {
        return t.text.starts_with("搜索「暂停」\u3000") && t.text.ends_with(" 条结果") &&
               t.text.find("\u3000\u3000") == std::string::npos;
    }));
}

TEST_F(CodexOverlayTest, ANarrowPanelNamesTheTowerTabShort) {
    CodexOverlay::Open(std::nullopt);
    Frame({}, 420, 700);
    EXPECT_TRUE(Shows("防御"));
    EXPECT_FALSE(Shows("防御塔"));
    Frame({}, 800, 600);
    EXPECT_TRUE(Shows("防御塔"));
}

// Every page of the real data, on an upright phone and on a wide screen: what the list and the page show of
// each title, subtitle and section must be all of it, with no markup left over. The screen is tall enough
// for every list and page to stand whole, so a glyph missing from what is drawn was cut off by its box.
TEST_F(CodexOverlayTest, EveryPageOfTheRealDataShowsItsTextsWhole) {
    const RealCodexData data;
    HarborSave harbor;
    TowerUnlocks::SetLive(&harbor);
    Resources::Add(CodexCatalog::ResourcePath, std::make_shared<CodexCatalog>(data.codex));
    constexpr float TallScreen = 12000;

    // Spaces and line breaks fall where the text wraps; the glyphs are what must all be there.
    auto glyphs = [](std::string_view text) {
        std::string out = RichText::Strip(text);
        std::erase_if(out, [](char c) { return c == ' ' || c == '\n'; });
        return out;
    };
    auto shownWhole = [&](std::string_view text) {
        const std::string want = glyphs(text);
        return std::ranges::any_of(Gui::Texts(), [&](const GuiTextRecord& t) { return glyphs(t.text) == want; });
    };
    auto noMarkup = [] {
        for (const GuiTextRecord& t : Gui::Texts()) EXPECT_EQ(t.text.find('<'), std::string::npos) << t.text;
    };

    for (float width : {530.0f, 2115.0f}) {
        SCOPED_TRACE(width);
        Gui::SetScreen(static_cast<int>(width), static_cast<int>(TallScreen), 1);
        for (std::string_view tab : CodexTabs::All) {
            SCOPED_TRACE(tab);
            CodexBrowser::Reset();
            CodexOverlay::Open(tab);
            for (int i = 0; i < SettleFrames; ++i) Frame({}, width, TallScreen);
            const std::vector<const CodexEntry*> pages = Codex::In(tab);
            ASSERT_FALSE(pages.empty());
            noMarkup();
            for (const CodexEntry* page : pages) {
                SCOPED_TRACE(page->title);
                EXPECT_TRUE(shownWhole(page->title)) << "list title";
                EXPECT_TRUE(shownWhole(page->subtitle)) << "list subtitle";
            }
            for (const CodexEntry* page : pages) {
                SCOPED_TRACE(page->title);
                CodexOverlay::Select(page);
                for (int i = 0; i < SettleFrames; ++i) Frame({}, width, TallScreen);
                noMarkup();
                EXPECT_TRUE(shownWhole(page->title)) << "page title";
                EXPECT_TRUE(shownWhole(page->subtitle)) << "page subtitle";
                for (const CodexSections::Section& part : CodexSections::Split(page->body)) {
                    EXPECT_TRUE(!part.hasHead || shownWhole(part.head)) << part.head;
                    EXPECT_TRUE(part.text.empty() || shownWhole(part.text)) << part.text;
                }
            }
        }
    }
    Resources::Remove(CodexCatalog::ResourcePath);
    TowerUnlocks::SetLive(nullptr);
}

TEST(CodexOverlayColumns, CardsFillTheWidthTwoAtTheLeastAndFourAtTheCap) {
    const std::vector<std::pair<float, int>> widths = {{150, 2}, {382, 2}, {590, 3}, {790, 4}, {952, 4}};
    for (const auto& [width, columns] : widths) EXPECT_EQ(CodexOverlay::Columns(width), columns) << width;
}

}  // namespace
