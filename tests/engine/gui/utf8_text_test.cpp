/*
 * Checks that the Utf8 functions count and cut in characters, not bytes, and that lengths past
 * either end and broken bytes are handled.
 */
#include "engine/gui/utf8_text.h"

#include <gtest/gtest.h>

TEST(Utf8Text, CountsAndCutsInCharacters) {
    EXPECT_EQ(Utf8::Length("中a文"), 3);
    EXPECT_EQ(Utf8::Left("中文字体", 2), "中文");
    EXPECT_EQ(Utf8::Left("中文", 5), "中文");
    EXPECT_EQ(Utf8::Left("中文", -1), "");
    EXPECT_EQ(Utf8::Substring("一二三四", 1, 2), "二三");
    EXPECT_EQ(Utf8::Substring("一二", 3, 2), "");
    // "a" takes one byte and "中" three, so character 2 starts at byte 4.
    EXPECT_EQ(Utf8::ByteOffset("a中b", 2), 4u);
}

TEST(Utf8Text, BrokenBytesCountAsOneCharacterEach) {
    const std::string broken = std::string("a") + '\xE4' + "b";  // A lead byte without its continuation.
    EXPECT_EQ(Utf8::Length(broken), 3);
    EXPECT_EQ(Utf8::Decode(broken), std::u32string(U"a\uFFFDb"));
    EXPECT_EQ(Utf8::Left(broken, 2), std::string("a") + '\xE4');
    EXPECT_EQ(Utf8::Encode(U"中\U0001F600"), "中\xF0\x9F\x98\x80");
}
