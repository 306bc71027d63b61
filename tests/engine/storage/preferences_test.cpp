/*
 * Checks the settings store through its file: typed values, damaged files, entries of unusable
 * kinds and failed saves. The fixture listens to the log and gathers warnings, since a bad file is
 * reported there and not thrown. Preferences, the log listener and the injected save fault are
 * shared by the whole process, so tests load their own path first and the fixture undoes its hooks
 * afterwards.
 */
#include "engine/storage/preferences.h"

#include "engine/core/log.h"
#include "engine/storage/save_store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetListener([this](Log::Level level, std::string_view line) {
            if (level == Log::Level::Warning) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it must go before the fixture is destroyed. The
        // fault is cleared as well, or it could fail a save in a later test.
        Log::SetListener(nullptr);
        SaveStore::FailAt(std::nullopt);
    }

    void LoadText(const std::string& text) {
        TempFolder::Put(path, text);
        Preferences::LoadFrom(path);
    }

    TempFolder temp;
    std::filesystem::path path = temp / "preferences.json";
    std::vector<std::string> warnings;
};

TEST_F(PreferencesTest, TypedValuesSurviveASaveAndALoad) {
    Preferences::LoadFrom(path);
    EXPECT_FALSE(Preferences::Has("corvane_sfx_on"));
    EXPECT_EQ(Preferences::GetInt("corvane_sfx_on", 1), 1);
    Preferences::SetInt("corvane_sfx_on", 0);
    Preferences::SetFloat("volume", 0.1f);
    Preferences::SetString("name", "灯塔");
    Preferences::SetInt("gone", 5);
    Preferences::Delete("gone");
    ASSERT_TRUE(Preferences::Save());

    // Loading a path with no file empties the settings in memory, so the values checked after the
    // next load can only have come from the saved file. A missing file brings no warning either,
    // as the last check shows.
    Preferences::LoadFrom(temp / "elsewhere.json");
    EXPECT_FALSE(Preferences::Has("corvane_sfx_on"));
    Preferences::LoadFrom(path);
    EXPECT_EQ(Preferences::GetInt("corvane_sfx_on", 1), 0);
    EXPECT_EQ(Preferences::GetFloat("volume", 1), 0.1f);
    EXPECT_EQ(Preferences::GetString("name", ""), "灯塔");
    EXPECT_FALSE(Preferences::Has("gone"));
    // Written as the shortest text for the float; widened to a double it would read
    // 0.10000000149011612.
    EXPECT_NE(TempFolder::Slurp(path).find("\"volume\": 0.1,"), std::string::npos) << TempFolder::Slurp(path);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PreferencesTest, ADamagedOrForeignFileMeansDefaultsAndAWarning) {
    // The first three are not valid JSON: cut off, empty, and bytes that are not UTF-8. The rest
    // parse, but their top level is not an object.
    for (const char* text : {"{\"corvane_sfx_on\": 0", "", "\xff\xfe{}", "[1, 2]", "42", "null"}) {
        SCOPED_TRACE(text);
        warnings.clear();
        LoadText(text);
        EXPECT_FALSE(Preferences::Has("corvane_sfx_on"));
        EXPECT_EQ(Preferences::GetInt("corvane_sfx_on", 1), 1);
        EXPECT_EQ(warnings.size(), 1u);
    }
}

TEST_F(PreferencesTest, ForeignEntriesAreDroppedAndWrongTypesGiveTheDefault) {
    LoadText(R"({"nested": {"a": 1}, "list": [1], "none": null, "quality": "high", "big": 1e40,
                 "huge": 99999999999, "half": 1.5, "count": 3, "flag": true})");
    // One warning for each of nested, list and none. The remaining entries are kept, and a
    // mismatch shows only when a getter asks for a type that does not fit.
    EXPECT_EQ(warnings.size(), 3u);
    EXPECT_FALSE(Preferences::Has("nested"));
    EXPECT_EQ(Preferences::GetInt("quality", 2), 2);
    EXPECT_EQ(Preferences::GetFloat("quality", 0.5f), 0.5f);
    EXPECT_EQ(Preferences::GetString("count", "x"), "x");
    // 1e40 is beyond the largest float, about 3.4e38, as 99999999999 is beyond a 32-bit int. Both
    // give the caller's default, not a clamped value.
    EXPECT_EQ(Preferences::GetFloat("big", 0.5f), 0.5f);
    EXPECT_EQ(Preferences::GetInt("huge", 7), 7);
    EXPECT_EQ(Preferences::GetInt("half", 7), 7);
    // Conversions that lose nothing are allowed: the integer 3 reads as 3.0, and true reads as 1,
    // while 1.5 is not cut down to 1.
    EXPECT_EQ(Preferences::GetFloat("count", 0), 3.0f);
    EXPECT_EQ(Preferences::GetInt("flag", 0), 1);
}

TEST_F(PreferencesTest, AFailedSaveIsReportedAndKeepsTheFileAndTheSettings) {
    LoadText(R"({"corvane_music_on": 1})");
    Preferences::SetInt("corvane_music_on", 0);
    SaveStore::FailAt(SaveStep::Sync);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(Preferences::GetInt("corvane_music_on", 1), 0);
    // The file keeps its old bytes while memory keeps the new value, so a later save can still
    // write it.
    EXPECT_EQ(TempFolder::Slurp(path), R"({"corvane_music_on": 1})");
}

}  // namespace
