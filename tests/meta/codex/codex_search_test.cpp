#include "meta/codex/codex_search.h"

#include "codex_fixture.h"
#include "engine/gui/rich_text.h"
#include "engine/gui/utf8_text.h"
#include "meta/codex/codex_tabs.h"

namespace {

CodexEntry Page(std::string tab, std::string title, std::string keywords, std::string subtitle, std::string body) {
    CodexEntry entry;
    entry.tab = std::move(tab);
    entry.title = std::move(title);
    entry.keywords = std::move(keywords);
    entry.subtitle = std::move(subtitle);
    entry.body = std::move(body);
    return entry;
}

std::vector<std::string> RankedTitles(const std::vector<const CodexEntry*>& entries) {
    std::vector<std::string> titles;
    for (const CodexEntry* entry : entries) titles.push_back(entry->title);
    return titles;
}

// In the order the codex lists its pages: a monster first, then a question page.
const std::vector<CodexEntry> Pages{
    Page("怪物", "礁甲蟹", "enm_crab 敌人 怪物 硬壳", "硬壳 · 第 4 夜出现",
         "<b><color=#F2C46B>特色</color></b>\n灯光怕它"),
    Page("防御塔", "透镜塔", "twr_lens 塔", "聚光", "灯光越久越痛"),
    Page("建筑", "灯塔", "大本营", "被摧毁就输了", "照明"),
    Page("机制", "灯光与被照亮", "灯光 照亮", "光决定能建哪", "硬壳的敌人也怕光"),
    Page("问答", "为什么这里不能建？", "不能建", "最常见是不在灯光里", "{0} 不是占位符"),
};

}  // namespace

TEST_F(CodexTest, MatchRankPrefersTitleThenKeywordsThenSubtitleThenBody) {
    struct Case {
        const char* query;
        std::size_t page;
        int rank;
    };
    for (const Case& c : {
             Case{"", 0, 0},
             Case{"礁甲", 0, 0},           // Title.
             Case{"硬壳", 0, 1},           // Trait name: in the keywords, though in the subtitle too.
             Case{"第 4 夜", 0, 2},        // Subtitle only.
             Case{"灯光怕", 0, 4},         // Body of a generated page.
             Case{"color=#F2C46B", 0, 4},  // The body is searched as stored, markup included.
             Case{"敌人也怕", 3, 3},       // Body of a mechanics page.
             Case{"{0}", 4, 3},            // Braces are text like any other.
             Case{"ENM_CRAB", 0, -1},      // Case counts.
             Case{"蟹蟹", 0, -1},
         }) {
        EXPECT_EQ(Pages[c.page].MatchRank(c.query), c.rank) << c.query;
    }
}

TEST_F(CodexTest, SearchRanksAllPagesStablyAcrossTabs) {
    struct Case {
        const char* query;
        std::vector<std::string> titles;
    };
    for (const Case& c : {
             // Titles in list order, then a subtitle, then two generated bodies in list order.
             Case{"灯", {"灯塔", "灯光与被照亮", "为什么这里不能建？", "礁甲蟹", "透镜塔"}},
             // A mechanics body outranks a monster body listed before it.
             Case{"怕", {"灯光与被照亮", "礁甲蟹"}},
             Case{"硬壳", {"礁甲蟹", "灯光与被照亮"}},
             Case{"不存在的词", {}},
         }) {
        EXPECT_EQ(RankedTitles(CodexSearch::Rank(Pages, c.query)), c.titles) << c.query;
    }
    EXPECT_EQ(CodexSearch::Rank(Pages, "").size(), Pages.size());
}

TEST_F(CodexTest, AQueryIsMatchedAndCutByCharactersNotBytes) {
    // Half of "灯": a stray lead byte must not match inside a character of the page.
    EXPECT_EQ(Pages[2].MatchRank(std::string("\xE7\x81")), -1);
    EXPECT_EQ(Pages[2].MatchRank(std::string("灯")), 0);

    const std::string chinese = "一二三四五六七八九十一二三四五六七八九十一二三四五";
    const std::string cut = CodexSearch::DesktopQuery(chinese);
    EXPECT_EQ(Utf8::Length(cut), CodexSearch::DesktopMaxLength);
    EXPECT_EQ(cut, chinese.substr(0, 60));
    EXPECT_EQ(CodexSearch::DesktopQuery("灯a塔"), "灯a塔");
}

TEST_F(CodexTest, MarkupBracesAndALongPasteLeaveTheHeadingAndListUnharmed) {
    EXPECT_EQ(CodexSearch::HeadingTitle("怪物", ""), "<b>怪物</b>　");
    EXPECT_EQ(CodexSearch::HeadingCount(3, false), "3 条");
    EXPECT_EQ(CodexSearch::HeadingCount(3, true), "3 条结果");
    EXPECT_EQ(CodexSearch::HeadingTitle("怪物", "{0}{1:P0}"), "<b>搜索「{0}{1:P0}」</b>　");

    const StyledChar base{};
    for (const std::string query : {"</b>灯", "<b>", "<color=red>x</color>", "<size=99>大"}) {
        SCOPED_TRACE(query);
        // Shown exactly as typed, all of it bold: the query can neither close the heading's tag nor open one.
        std::u32string shown;
        for (const StyledChar& c : RichText::Parse(CodexSearch::HeadingTitle("", query), base)) {
            if (c.code == U'\u2060') continue;
            EXPECT_TRUE(c.bold || c.code == U'\u3000');
            EXPECT_EQ(c.color, base.color);
            shown += c.code;
        }
        EXPECT_EQ(Utf8::Encode(shown), "搜索「" + query + "」　");
    }

    std::string paste;
    for (int i = 0; i < 10000; ++i) paste += i % 7 == 0 ? "<" : "灯";
    EXPECT_EQ(Utf8::Length(paste), 10000);
    EXPECT_TRUE(CodexSearch::Rank(Pages, paste).empty());
    EXPECT_EQ(Utf8::Length(RichText::Strip(CodexSearch::HeadingTitle("", paste))), 10000 + 1429 + 5);
    EXPECT_EQ(Utf8::Length(CodexSearch::DesktopQuery(paste)), CodexSearch::DesktopMaxLength);
}

TEST_F(CodexTest, TheListShowsTheTabOrTheRankedSearch) {
    CodexCatalog empty;
    Codex::All(&empty);  // Only the fixed pages, cached for the list.
    EXPECT_EQ(CodexSearch::List(CodexTabs::Questions, "").size(), 25u);
    EXPECT_TRUE(CodexSearch::List(CodexTabs::Monsters, "").empty());
    const auto found = CodexSearch::List(CodexTabs::Monsters, "暂停");
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front()->title, "怎么暂停？");

    struct Case {
        std::string_view tab;
        const char* query;
        bool grid;
    };
    for (const Case& c :
         {Case{CodexTabs::Monsters, "", true}, Case{CodexTabs::Harbor, "", true}, Case{CodexTabs::Mechanics, "", false},
          Case{CodexTabs::Questions, "", false}, Case{CodexTabs::Monsters, "灯", false}}) {
        EXPECT_EQ(CodexSearch::GridTab(c.tab, c.query), c.grid) << c.tab << c.query;
    }
    EXPECT_EQ(CodexTabs::IndexOf("港口"), 4);
    EXPECT_EQ(CodexTabs::IndexOf("没有这个"), 0);
}
