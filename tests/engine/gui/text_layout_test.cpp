/*
 * Checks where text breaks into lines and how large it measures, using the loaded fonts. Widths to
 * wrap at are built from measured advances rather than fixed numbers. Chars turns text into styled
 * characters, TextLayout::Lay places them, and Lines reads the result back as strings.
 */
#include "engine/gui/text_layout.h"

#include "engine/gui/gui_context.h"
#include "engine/gui/utf8_text.h"
#include "gui_test_fonts.h"

#include <string>
#include <vector>

namespace {

constexpr float Size = 20;

std::vector<StyledChar> Chars(const std::string& text) {
    StyledChar base;
    base.size = Size;
    // Markup is off, so each character of the text gives one entry.
    return RichText::Parse(text, base, false);
}

float Advance(const std::string& text) {
    // Width 0 means no wrapping, so this is the length of the text on one line.
    return TextLayout::Lay(Chars(text), GuiContext::Get().fonts, 1, 0, Size).size.x;
}

// The lines a text breaks into at a width, without the spaces and newlines they end in.
std::vector<std::string> Lines(const std::string& text, float width) {
    // A laid line holds indices into this list, so it must be the same list that was laid out.
    std::vector<StyledChar> chars = Chars(text);
    LaidText laid = TextLayout::Lay(chars, GuiContext::Get().fonts, 1, width, Size);
    std::vector<std::string> out;
    for (const LaidText::Line& line : laid.lines) {
        std::string s;
        for (int i = line.first; i < line.first + line.count; ++i)
            Utf8::Append(s, chars[static_cast<std::size_t>(i)].code);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\n')) s.pop_back();
        out.push_back(s);
    }
    return out;
}

using TextLayoutTest = GuiTest;

}  // namespace

TEST_F(TextLayoutTest, WrapsChineseBetweenCharactersAndLatinAtSpaces) {
    const float cjk = Advance("中");
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // A line may not start with a comma, full stop or closing bracket, nor end with an opening
    // bracket. With room for three, the comma in the second case would start line two, so the
    // character before it moves down too.
    const std::vector<Case> cases = {
        {"一二三四五六", 4 * cjk, {"一二三四", "五六"}},
        {"一二三，四五", 3 * cjk, {"一二", "三，四", "五"}},
        {"一二三。」四", 3 * cjk, {"一二", "三。」", "四"}},
        {"一二「三四」", 3 * cjk, {"一二", "「三", "四」"}},
        {"一\n二", 10 * cjk, {"一", "二"}},
        {"一二三", 0, {"一二三"}},
        {"hello world foo", Advance("hello world") + 1, {"hello world", "foo"}},
        {"点击Start开始", Advance("点击Start") + 1, {"点击Start", "开始"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text;
}

TEST_F(TextLayoutTest, CutsAWordTooLongForTheLine) {
    // The word has no place to break, so it is cut between letters; joined again, the pieces must
    // lose nothing and add nothing.
    std::vector<std::string> lines = Lines("abcdefghijklmnop", Advance("abcde"));
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const std::string& l : lines) {
        EXPECT_LE(Advance(l), Advance("abcde") + 0.01f) << l;
        joined += l;
    }
    EXPECT_EQ(joined, "abcdefghijklmnop");
}

TEST_F(TextLayoutTest, MeasuresSizesAndHeightsForAWidth) {
    GuiStyle style;
    style.fontSize = Size;
    style.wordWrap = true;
    style.padding = {2, 2, 3, 3};
    const float cjk = Advance("中");
    Vec2 one = Gui::MeasureText("中", style);
    Vec2 four = Gui::MeasureText("中中中中", style);
    EXPECT_NEAR(four.x - one.x, 3 * cjk, 0.01f);
    EXPECT_EQ(four.y, one.y);
    EXPECT_GT(cjk, Size * 0.8f);
    // The padding takes 4 of the width and 6 of the height, so 4 * cjk + 4 holds exactly four
    // characters. The 6 is taken off before line heights are compared, as it does not grow with
    // the lines.
    float oneLine = Gui::TextHeight("中中中中", style, 4 * cjk + 4);
    float twoLines = Gui::TextHeight("中中中中", style, 2 * cjk + 4);
    EXPECT_EQ(oneLine, one.y);
    EXPECT_NEAR(twoLines - 6, 2 * (oneLine - 6), 0.01f);
    EXPECT_EQ(Gui::MeasureText("", style).y, one.y) << "an empty text is still one line high";
    EXPECT_EQ(Gui::MeasureText("<b>中</b>", style).x, Gui::MeasureText("<b>中</b>", style).x);
    GuiStyle plain = style;
    plain.richText = false;
    EXPECT_GT(Gui::MeasureText("<b>中</b>", plain).x, Gui::MeasureText("<b>中</b>", style).x);
}

TEST_F(TextLayoutTest, MarkupSizeChangesTheLineHeight) {
    GuiStyle style;
    style.fontSize = Size;
    // The tallest character sets the height of its line.
    EXPECT_GT(Gui::MeasureText("a<size=40>b</size>", style).y, Gui::MeasureText("ab", style).y * 1.5f);
    EXPECT_EQ(Gui::MeasureText("a<size=40>b", style).y, Gui::MeasureText("ab", style).y)
        << "unclosed markup is plain text at the style's size";
}
