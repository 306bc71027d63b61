#include "meta/codex/codex_browser.h"

#include "codex_fixture.h"
#include "engine/core/resources.h"
#include "meta/codex/codex_tabs.h"
#include "ui/state/codex_view.h"

namespace {

class CodexBrowserTest : public CodexTest {
protected:
    void SetUp() override {
        CodexTest::SetUp();
        CodexBrowser::Reset();
        // One relic, so its tab has a single page; the fixed pages fill the rest.
        relic.id = "rel_one";
        relic.displayName = "独一";
        catalog.relics = {&relic};
        Resources::Add(CodexCatalog::ResourcePath, std::make_shared<CodexCatalog>(catalog));
    }
    void TearDown() override {
        CodexBrowser::Reset();
        Resources::Remove(CodexCatalog::ResourcePath);
        CodexTest::TearDown();
    }

    RelicDefinition relic;
    CodexCatalog catalog;
};

}  // namespace

TEST_F(CodexBrowserTest, OpeningPicksTheTabAndClosingKeepsTabAndSearch) {
    CodexBrowser::Open(std::string_view("港口"));
    EXPECT_TRUE(CodexView::IsOpen());
    EXPECT_EQ(CodexBrowser::TabName(), "港口");
    CodexBrowser::SetQuery("灯油");
    CodexBrowser::Close();
    EXPECT_FALSE(CodexView::IsOpen());

    CodexBrowser::Open(std::nullopt);  // As the run HUD opens it: the last tab stays, and so does the search.
    EXPECT_EQ(CodexBrowser::TabName(), "港口");
    EXPECT_EQ(CodexBrowser::Query(), "灯油");
    CodexBrowser::Open(std::string_view("不是标签"));
    EXPECT_EQ(CodexBrowser::TabName(), "怪物");
}

TEST_F(CodexBrowserTest, SearchTabsAndSelectionClearEachOther) {
    CodexBrowser::Open(std::string_view("问答"));
    const CodexEntry* page = CodexBrowser::Refresh().front();
    CodexBrowser::Select(page);
    CodexBrowser::SetQuery("暂停");
    EXPECT_EQ(CodexBrowser::Selected(), nullptr);
    EXPECT_EQ(CodexBrowser::Refresh().front()->title, "怎么暂停？");

    CodexBrowser::Select(CodexBrowser::Refresh().front());
    CodexBrowser::PickTab(5);
    EXPECT_EQ(CodexBrowser::Selected(), nullptr);
    EXPECT_TRUE(CodexBrowser::Query().empty());
    EXPECT_EQ(CodexBrowser::Refresh().size(), 24u);
    CodexBrowser::PickTab(99);  // No such tab: nothing changes.
    EXPECT_EQ(CodexBrowser::Tab(), 5);
}

TEST_F(CodexBrowserTest, PreviousAndNextWrapRoundTheList) {
    CodexBrowser::Open(std::string_view("问答"));
    const auto list = CodexBrowser::Refresh();
    CodexBrowser::Select(list.front());
    EXPECT_EQ(CodexBrowser::Step(-1), list.back());
    EXPECT_EQ(CodexBrowser::Step(1), list[1]);
    EXPECT_EQ(CodexBrowser::Counter(), "1 / 25");

    // A page reached from elsewhere walks its own tab; a tab of one page has nowhere to go.
    CodexBrowser::PickTab(0);
    CodexBrowser::Refresh();
    CodexBrowser::Select(Codex::In(CodexTabs::Relics).front());
    EXPECT_EQ(CodexBrowser::Step(1), nullptr);
    EXPECT_EQ(CodexBrowser::Counter(), "");
}
