/*
 * Tests the playtest script reader at two levels: ParseLine, which turns one line into a command
 * or an error, and Load, which reads a file, follows its includes and returns a flat list of
 * lines. Load passes ParseLine's reasons on with file name and line number in front, so a text
 * checked in the first test turns up again in the file tests.
 */
#include "script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

struct BadLine {
    const char* line;
    const char* error;
};

TEST(ScriptLine, RejectsEachMistakeWithItsReason) {
    // "hold Space" is reported as lacking a key name, not a number: the last word is the seconds,
    // which leaves nothing for the name.
    const BadLine cases[] = {
        {"jump 3", "\"jump\" is not a command"},
        {"\"开始\"", "a line starts with a command, not a text"},
        {"wait", "needs a number of seconds"},
        {"wait soon", "\"soon\" is not a number of seconds"},
        {"wait -1", "seconds cannot be negative"},
        {"wait 1 2", "unexpected \"2\" at the end"},
        {"wait-for 开始", "needs a text in double quotes"},
        {"wait-for \"开始", "a text is missing its closing quote"},
        {"wait-for \"开始\" nan", "\"nan\" is not a number of seconds"},
        {"click", "needs a target: \"text\", X Y, tile Q R or site Q R"},
        {"click 10", "needs X Y in pixels"},
        {"click tile 1", "needs tile Q R"},
        {"click tile 1 r", "\"r\" is not a whole number"},
        {"click site 1", "needs site Q R"},
        {"drag \"a\"", "needs a target: \"text\", X Y, tile Q R or site Q R"},
        {"wheel 1.5", "\"1.5\" is not a whole number"},
        {"key Spacebar", "\"Spacebar\" is not a key name"},
        {"hold Space", "needs a key name"},
        {"touch 1 tap 3 4", "\"tap\" is not down, move or up"},
        {"touch 1 down 3", "needs X Y in pixels"},
        {"shot frame.jpg", "a screenshot is saved as a .png file"},
        {"texts now", "unexpected \"now\" at the end"},
    };
    for (const BadLine& c : cases) {
        const ParsedLine parsed = Script::ParseLine(c.line);
        EXPECT_FALSE(parsed.command) << c.line;
        EXPECT_EQ(parsed.error, c.error) << c.line;
    }
}

TEST(ScriptLine, ReadsTargetsTextsAndNumbers) {
    // Once C++ has unescaped the literal, the script text still has a backslash before the inner
    // quotes; the parser drops it and keeps the quotes. The remark after # is ignored.
    const ParsedLine click = Script::ParseLine("click \"出 \\\"港\\\"\"  # the quoted name");
    ASSERT_TRUE(click.command) << click.error;
    EXPECT_EQ(click.command->target.kind, Target::Kind::Text);
    EXPECT_EQ(click.command->target.text, "出 \"港\"");

    // Targets differ in how many words they take, so the second begins where the first ends: 10.5
    // 20 is the point, tile -2 3 the destination. Pixels may be fractions, tile coordinates are
    // whole and may be negative.
    const ParsedLine drag = Script::ParseLine("drag 10.5 20 tile -2 3");
    ASSERT_TRUE(drag.command) << drag.error;
    EXPECT_EQ(drag.command->target.kind, Target::Kind::Point);
    EXPECT_EQ(drag.command->target.x, 10.5f);
    EXPECT_EQ(drag.command->target.y, 20.0f);
    EXPECT_EQ(drag.command->to.kind, Target::Kind::Tile);
    EXPECT_EQ(drag.command->to.q, -2);
    EXPECT_EQ(drag.command->to.r, 3);

    const ParsedLine site = Script::ParseLine("drag \"渔场\" site 0 -2");
    ASSERT_TRUE(site.command) << site.error;
    EXPECT_EQ(site.command->to.kind, Target::Kind::Site);
    EXPECT_EQ(site.command->to.q, 0);
    EXPECT_EQ(site.command->to.r, -2);

    const ParsedLine waitFor = Script::ParseLine("wait-for \"夜晚\"");
    ASSERT_TRUE(waitFor.command);
    EXPECT_EQ(waitFor.command->seconds, Script::DefaultWaitForSeconds);

    // Key names may hold spaces, so the last word is split off as the seconds and the rest, Left
    // Shift, is the name.
    const ParsedLine hold = Script::ParseLine("hold Left Shift 0.5");
    ASSERT_TRUE(hold.command) << hold.error;
    EXPECT_EQ(hold.command->text, "Left Shift");
    EXPECT_EQ(hold.command->seconds, 0.5f);

    const ParsedLine touch = Script::ParseLine("touch 7 up 100 200");
    ASSERT_TRUE(touch.command);
    EXPECT_EQ(touch.command->number, 7);
    EXPECT_EQ(touch.command->touch, Command::TouchAction::Up);

    // Neither a command nor an error: a caller that checks for a missing command alone would take
    // a comment line for a mistake.
    EXPECT_FALSE(Script::ParseLine("   # only a comment").command);
    EXPECT_TRUE(Script::ParseLine("   # only a comment").error.empty());
}

class ScriptFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Named after the running test, so that tests do not find each other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("playtest-script-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

    std::filesystem::path folder;
};

TEST_F(ScriptFiles, IncludesComeInPlaceWithTheirOwnLineNumbers) {
    Write("main.txt", "wait 1\ninclude part.txt\nexpect \"b\"\n");
    Write("part.txt", "# shared opening\nexpect \"a\"\n");
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(Script::Load((folder / "main.txt").string(), lines, error)) << error;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].command.text, "a");
    EXPECT_EQ(lines[1].line, 2);
    EXPECT_NE(lines[1].file.find("part.txt"), std::string::npos);
    EXPECT_EQ(lines[2].line, 3);
}

TEST_F(ScriptFiles, ABadLineOrIncludeNamesWhereItIs) {
    Write("loop.txt", "wait 1\ninclude loop.txt\n");
    Write("bad.txt", "wait 1\n\nclick 10\n");
    Write("outer.txt", "include bad.txt\n");
    std::vector<ScriptLine> lines;
    std::string error;
    EXPECT_FALSE(Script::Load((folder / "loop.txt").string(), lines, error));
    EXPECT_NE(error.find("loop.txt:2: "), std::string::npos) << error;
    EXPECT_NE(error.find("includes itself"), std::string::npos) << error;

    EXPECT_FALSE(Script::Load((folder / "outer.txt").string(), lines, error));
    EXPECT_NE(error.find("outer.txt:1: "), std::string::npos) << error;
    // An error inside an include carries both places, the include line in outer.txt and the faulty
    // line in bad.txt. The blank line is counted, hence 3.
    EXPECT_NE(error.find("bad.txt:3: needs X Y in pixels"), std::string::npos) << error;

    EXPECT_FALSE(Script::Load((folder / "missing.txt").string(), lines, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

}  // namespace
