/*
 * Checks how StoreSettings::Load treats a file that is damaged, missing or already read, and that
 * reports of damage leave out the file's values. The folder and the log listener are process-wide,
 * so the fixture points them at itself and puts them back.
 */
#include "platform/store/store_settings.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class StoreSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files.
        folder = std::filesystem::temp_directory_path() / ("store_settings_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        StoreSettings::SetFolder(folder);
        Log::SetQuiet(true);
        Log::SetListener([this](Log::Level, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        Log::SetListener(nullptr);
        Log::SetQuiet(false);
        StoreSettings::SetFolder("data/platform");
        std::filesystem::remove_all(folder);
    }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // Load reads it.
    void Write(const std::string& text) { std::ofstream(folder / std::string(StoreSettings::FileName)) << text; }
    std::filesystem::path folder;
    std::vector<std::string> logged;
};

TEST_F(StoreSettingsTest, ADamagedFileIsReportedWithoutAnyOfItsValues) {
    // The parser quotes what it read last; cut off inside the token, that would be the token itself.
    const std::vector<std::string> damaged = {
        R"({"clientId": "id-4417", "clientToken": "tok-9903)",
        R"({"clientId": "id-4417", "clientToken": "tok-9903", "enableLog": "tok-9903"})",
        R"({"clientId": "id-4417", "clientToken": tok-9903})",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        // Cleared per text, so a report about an earlier one cannot satisfy the check below.
        logged.clear();
        StoreSettings::SetFolder(folder);
        Write(text);
        EXPECT_FALSE(StoreSettings::Load());
        ASSERT_FALSE(logged.empty()) << "the damage is reported";
        for (const std::string& line : logged) {
            EXPECT_EQ(line.find("tok-9903"), std::string::npos) << line;
            EXPECT_EQ(line.find("id-4417"), std::string::npos) << line;
        }
    }
}

TEST_F(StoreSettingsTest, AMissingFileIsLookedForAgainAndAReadOneIsKept) {
    // This miss must not be remembered, or the file written next would go unseen.
    EXPECT_FALSE(StoreSettings::Load());
    Write(R"({"clientId": "a", "clientToken": "b", "enableLog": false, "privacyUrl": ""})");
    ASSERT_TRUE(StoreSettings::Load());
    std::filesystem::remove(folder / std::string(StoreSettings::FileName));
    ASSERT_TRUE(StoreSettings::Load()) << "read once, kept for the process";
    EXPECT_TRUE(StoreSettings::Load()->Complete());
}

}  // namespace
