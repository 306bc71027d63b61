/*
 * Checks which installed fonts are chosen for Chinese text and what happens when one lacks a
 * character. The finder returns a regular face, with a bold one if there is one, or fails with an
 * install message. The font set then answers for each character with a face to draw it. The
 * results depend on the fonts of the machine running the tests.
 */
#include "engine/gui/font_finder.h"

#include "engine/gui/font_set.h"

#include <gtest/gtest.h>

TEST(FontFinder, PrefersWenKaiWithItsBoldFace) {
    std::string error;
    std::optional<FontFinder::Found> found = FontFinder::ForText(FontFinder::ChineseSample, error);
    ASSERT_TRUE(found) << error;
    EXPECT_NE(found->regular.path.find("LXGWWenKai-Regular"), std::string::npos) << found->regular.path;
    // Stops the test if there is no bold face, since the next line reads from it.
    ASSERT_TRUE(found->bold);
    EXPECT_NE(found->bold->path.find("LXGWWenKai-Bold"), std::string::npos) << found->bold->path;
}

TEST(FontFinder, SaysWhatToInstallWhenNoFontCoversTheText) {
    std::string error;
    // A private-use character that no installed font draws.
    EXPECT_FALSE(FontFinder::ForText(U"中\U0010FFFD", error));
    EXPECT_EQ(error, FontFinder::MissingFontMessage);
    EXPECT_NE(error.find("apt install fonts-lxgw-wenkai"), std::string::npos);
}

TEST(FontSet, DrawsACharacterTheMainFaceLacksFromAnotherFont) {
    FontSet fonts;
    std::string error;
    // Loaded for two Chinese characters only; the check mark comes up later, so its font has to be
    // found on demand.
    ASSERT_TRUE(fonts.Load(U"中文", error)) << error;
    const char32_t check = U'\u2714';  // Not in WenKai; DejaVu and others have it.
    FontSet::Choice main = fonts.For(U'中', false);
    FontSet::Choice fallback = fonts.For(check, false);
    ASSERT_NE(fallback.font, nullptr);
    EXPECT_NE(fallback.face, main.face);
    EXPECT_TRUE(fallback.font->Covers(check));
    EXPECT_GT(fallback.font->Render(check, 20, false).width, 0);
    FontSet::Choice bold = fonts.For(U'中', true);
    EXPECT_NE(bold.face, main.face) << "the family's bold face, not a thickened regular";
    EXPECT_FALSE(bold.embolden);
}
