/*
 * Feeds PlayOptions::Parse argument lists and checks both of its results: the returned problem
 * text, empty on success, and the options it fills in.
 */
#include "play_options.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayOptions, ReadsEveryOptionAroundTheScript) {
    PlayOptions options;
    const std::string problem = PlayOptions::Parse(
        {"--size", "1280x720", "--seed", "42", "--phone", "--scene", "Graybox", "--no-render", "--data-dir", "d", "-"},
        options);
    ASSERT_EQ(problem, "");
    EXPECT_EQ(options.width, 1280);
    EXPECT_EQ(options.height, 720);
    EXPECT_EQ(options.seed, 42u);
    EXPECT_TRUE(options.phone);
    EXPECT_TRUE(options.noRender);
    EXPECT_EQ(options.scene, "Graybox");
    EXPECT_EQ(options.dataDir, "d");
    // A lone dash counts as the script, meaning standard input, and not as an unknown option.
    EXPECT_EQ(options.script, "-");
}

TEST(PlayOptions, RejectsWhatItCannotUse) {
    struct Case {
        std::vector<std::string> args;
        const char* problem;
    };
    // 0x720 has the right form and is still refused for its zero width; a trailing --scene has
    // nothing left to take as its value.
    const Case cases[] = {
        {{}, "no script given (\"-\" reads standard input)"},
        {{"a.txt", "b.txt"}, "only one script: \"b.txt\" is one too many"},
        {{"--size", "1280", "a.txt"}, "--size takes WIDTHxHEIGHT, as 1280x720"},
        {{"--size", "0x720", "a.txt"}, "--size takes WIDTHxHEIGHT, as 1280x720"},
        {{"--seed", "-1", "a.txt"}, "--seed takes a whole number from 0 to 4294967295"},
        {{"a.txt", "--scene"}, "--scene needs a value"},
        {{"--fast", "a.txt"}, "unknown option --fast"},
    };
    for (const Case& c : cases) {
        PlayOptions options;
        EXPECT_EQ(PlayOptions::Parse(c.args, options), c.problem) << c.args.size();
    }
}

}  // namespace
