/*
 * Checks how rich text markup is parsed into styled characters and how it is stripped to the text
 * that shows. A tag takes effect only if it is known, its value is valid and its closing tag
 * matches; otherwise it stays as ordinary text.
 */
#include "engine/gui/rich_text.h"

#include <gtest/gtest.h>

TEST(RichText, StripsMarkupAndKeepsBrokenMarkupAsText) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"<b>粗</b>体", "粗体"},
        {"<color=#B85A45>abc</color>", "abc"},
        {"<color=#FF000080>半透明</color>", "半透明"},
        {"<color=red>红</color>", "红"},
        {"<size=20><u>大</u></size>", "大"},
        {"<b>没关上", "<b>没关上"},
        {"多余</b>", "多余</b>"},
        {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},
        {"<color=nocolour>x</color>", "<color=nocolour>x</color>"},
        {"<size=abc>x</size>", "<size=abc>x</size>"},
        {"<i>斜</i>", "<i>斜</i>"},
        {"<b><u>x</b></u>", "<b>x</b>"},
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"<b", "<b"},
    };
    // Where tags cross, the closing b does not match the open u and stays as text. That leaves the
    // opening b unclosed, so both show.
    for (const Case& c : cases) EXPECT_EQ(RichText::Strip(c.text), c.shown) << c.text;
}

TEST(RichText, GivesEachCharacterTheLookOfItsTags) {
    StyledChar base;
    base.color = Color(0, 0, 0, 1);
    base.size = 14;
    // Looks nest: c and d keep the outer bold, and closing the tags brings e back to the base.
    auto chars = RichText::Parse("a<b>b<color=#FF000080>c<size=30>d</size></color></b><u>e</u>", base);
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_FALSE(chars[0].bold);
    EXPECT_TRUE(chars[1].bold);
    EXPECT_EQ(chars[2].color, Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_TRUE(chars[2].bold);
    EXPECT_EQ(chars[3].size, 30.0f);
    EXPECT_EQ(chars[4].size, 14.0f);
    EXPECT_EQ(chars[4].color, base.color);
    EXPECT_TRUE(chars[4].underline);
    EXPECT_FALSE(chars[4].bold);
}

TEST(RichText, PlainStylesTakeTagsLiterally) {
    StyledChar base;
    // Three characters of opening tag, one x and four of closing tag make 8.
    EXPECT_EQ(RichText::Parse("<b>x</b>", base, false).size(), 8u);
}
