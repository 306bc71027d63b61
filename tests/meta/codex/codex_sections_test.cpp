#include "meta/codex/codex_sections.h"

#include "meta/codex/codex_format.h"

#include <gtest/gtest.h>

using Section = CodexSections::Section;

// Found by the test framework through the section's own namespace, to print a failing case readably.
void PrintTo(const Section& s, std::ostream* out);
void PrintTo(const Section& s, std::ostream* out) {
    *out << (s.hasHead ? "[" + s.head + "] " : "[] ") << s.text;
}

TEST(CodexSectionsTest, SplitsAtHeadingsAndTrimsBlankLines) {
    using CodexFormat::H;
    struct Case {
        std::string body;
        std::vector<Section> sections;
    };
    for (const Case& c : {
             Case{"", {}},
             Case{"只有一行\n第二行", {{"", false, "只有一行\n第二行"}}},
             Case{"\n \n前言\n\n" + H("属性") + "\n\n血量 30\n\n\n" + H("空") + "\n\n",
                  {{"", false, "前言"}, {"属性", true, "血量 30"}, {"空", true, ""}}},
             // A heading with text on its line opens its section with that text.
             Case{"<color=#9FB0C4>说明</color>\n\n" + H("解锁") + "\u3000 第 2 章，还要蓝图 ",
                  {{"", false, "<color=#9FB0C4>说明</color>"}, {"解锁", true, "第 2 章，还要蓝图"}}},
             // Not a heading: the suffix is missing, or the line does not start with the prefix.
             Case{"<b><color=#F2C46B>半个标题\n x" + H("中间"),
                  {{"", false, "<b><color=#F2C46B>半个标题\n x" + H("中间")}}},
         }) {
        EXPECT_EQ(CodexSections::Split(c.body), c.sections) << c.body;
    }
}

TEST(CodexSectionsTest, RecolorSwapsTheFourMarkupColours) {
    const CodexSections::Palette palette{"#111111", "#222222", "#333333", "#444444"};
    const std::string text = CodexFormat::H("标题") + CodexFormat::M("注") +
                             "<color=#9BD48A>✓</color><color=#E58F7A>未</color>" + "<color=#F2C46B>再一次</color>";
    EXPECT_EQ(CodexSections::Recolor(text, palette),
              "<b><color=#111111>标题</color></b><color=#222222>注</color><color=#333333>✓</color>"
              "<color=#444444>未</color><color=#111111>再一次</color>");
}
