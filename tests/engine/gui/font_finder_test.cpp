#include "engine/gui/font_finder.h"

#include <gtest/gtest.h>

TEST(FontFinder, PrefersWenKaiWithItsBoldFace) {
    std::string error;
    std::optional<FontFinder::Found> found = FontFinder::ForText(U"灯塔，「升级」", error);
    ASSERT_TRUE(found) << error;
    EXPECT_NE(found->regular.path.find("LXGWWenKai-Regular"), std::string::npos) << found->regular.path;
    ASSERT_TRUE(found->bold);
    EXPECT_NE(found->bold->path.find("LXGWWenKai-Bold"), std::string::npos) << found->bold->path;
}

TEST(FontFinder, SaysWhatToInstallWhenNoFontCoversTheText) {
    std::string error;
    // A private-use character that no installed font draws.
    EXPECT_FALSE(FontFinder::ForText(U"中\U0010FFFD", error));
    EXPECT_EQ(error, FontFinder::MissingFontMessage);
    EXPECT_NE(error.find("install fonts-lxgw-wenkai"), std::string::npos);
}
