/*
 * Checks how a run checkpoint is read, refused, deleted and described, using real files on disk.
 * Read tries the main file first and turns to the backup when the main one is missing or unusable.
 * The two files carry different ids, so the id that comes back tells which one was used. The
 * checkpoint keeps static state between tests, so the fixture clears files and memory before and
 * after each test.
 */
#include "engine/core/log.h"
#include "engine/storage/save_store.h"
#include "island/checkpoint/checkpoint_files.h"
#include "island/checkpoint/run_checkpoint.h"
#include "island/checkpoint/run_save_limits.h"
#include "source_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using CheckpointFiles::Put;
using CheckpointFiles::Record;

// Collects the warnings logged during a test, since the record that Read returns does not say that
// another file was passed over.
class RunCheckpointFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        CheckpointFiles::Clear();
        Log::SetListener([this](Log::Level level, std::string_view line) {
            if (level == Log::Level::Warning) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        // The listener holds this fixture's address, so it must go before the fixture does.
        // Warnings from the clean-up are not collected either.
        Log::SetListener({});
        CheckpointFiles::Clear();
        // One test puts a folder in the main file's place. Delete cannot remove it, and left there
        // it would spoil the tests that follow.
        std::filesystem::remove_all(RunCheckpoint::PathName());
    }

    std::vector<std::string> warnings;
};

const std::string MainId = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
const std::string BackupId = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb";

TEST_F(RunCheckpointFilesTest, ReadTakesTheMainFileThenTheBackupAndNothingWhenBothAreBad) {
    const std::string main = Record(MainId).ToText();
    const std::string backup = Record(BackupId).ToText();
    struct Case {
        const char* what;
        std::string mainText;
        std::string backupText;
        std::string expected;  // The id read; empty for none.
    };
    // An empty main text means that the file is not written at all, which gives no warning. A file
    // that is cut off or of another version does give one.
    const std::vector<Case> cases{
        {"both good", main, backup, MainId},
        {"main cut off by a crash", main.substr(0, main.size() / 2), backup, BackupId},
        {"main of another version",
         [] {
             RunSave save = Record(MainId);
             save.version = 2;
             return save.ToText();
         }(),
         backup, BackupId},
        {"both cut off", main.substr(0, 20), backup.substr(0, 30), ""},
        {"main missing", "", backup, BackupId},
    };
    for (const Case& c : cases) {
        CheckpointFiles::Clear();
        if (!c.mainText.empty()) Put(RunCheckpoint::PathName(), c.mainText);
        Put(RunCheckpoint::BackupPath(), c.backupText);
        warnings.clear();
        const std::optional<RunSave> read = RunCheckpoint::Read();
        EXPECT_EQ(read ? read->id : std::string(), c.expected) << c.what;
        // The main file was bad if it was written and its id did not come back.
        const bool mainBad = !c.mainText.empty() && c.expected != MainId;
        EXPECT_EQ(!warnings.empty(), mainBad) << c.what << ": a bad file is passed over with a warning";
        if (!warnings.empty()) {
            EXPECT_EQ(warnings.front().rfind("读取探险检查点失败：", 0), 0u) << c.what;
        }
        EXPECT_EQ(SaveStore::Exists(RunCheckpoint::PathName()), !c.mainText.empty())
            << c.what << ": nothing is deleted";
    }
}

// Each mutation spoils one field of a record that passes otherwise, so the refusal must come from
// that field. Fault is asked directly before the file is written, which shows that the record
// itself is at fault and not a damaged text.
TEST_F(RunCheckpointFilesTest, ARecordWithAValueOutOfRangeIsPassedOverForTheBackup) {
    const std::vector<std::pair<const char*, std::function<void(RunSave&)>>> mutations{
        {"phase", [](RunSave& s) { s.phase = 2; }},
        {"day", [](RunSave& s) { s.day = RunSaveLimits::MaxDay + 1; }},
        {"target", [](RunSave& s) { s.target = 0; }},
        {"negative kills", [](RunSave& s) { s.kills = -1; }},
        {"flash", [](RunSave& s) { s.flash = 1.5f; }},
        {"discount above everything", [](RunSave& s) { s.craft = 2; }},
        {"beacon without a maximum", [](RunSave& s) { s.maxHp = 0; }},
        {"beacon level", [](RunSave& s) { s.corvaneLevel = 0; }},
        {"generator", [](RunSave& s) { s.randomState = R"({"s0":1,"s1":2,"s2":3})"; }},
        {"three stocks", [](RunSave& s) { s.resources.pop_back(); }},
        {"unknown resource", [](RunSave& s) { s.resources[1].type = static_cast<ResourceType>(9); }},
        {"negative stock", [](RunSave& s) { s.resources[0].amount = -5; }},
        {"building level",
         [](RunSave& s) {
             // The third value is the level: 0 is refused here, while the next two cases use 1 so
             // that only the far tile or the perk tier is wrong.
             s.buildings.push_back({"bld_house", {1, 0}, 0, 10, 10, 0, 0, {}});
         }},
        {"far tile",
         [](RunSave& s) {
             s.buildings.push_back({"bld_house", {1, 5000}, 1, 10, 10, 0, 0, {}});
         }},
        {"perk tier",
         [](RunSave& s) {
             s.buildings.push_back({"twr_crossbow", {1, 0}, 1, 10, 10, 0, 0, {{"连射", static_cast<PerkTier>(3)}}});
         }},
        {"hungry days",
         [](RunSave& s) {
             s.residents.push_back({"阿岚", {}, true, false, -2, {}});
         }},
    };
    // Written once for all mutations, as Read leaves the files in place.
    Put(RunCheckpoint::BackupPath(), Record(BackupId).ToText());
    for (const auto& [what, mutate] : mutations) {
        RunSave bad = Record(MainId);
        mutate(bad);
        ASSERT_TRUE(RunSaveLimits::Fault(bad)) << what;
        Put(RunCheckpoint::PathName(), bad.ToText());
        const std::optional<RunSave> read = RunCheckpoint::Read();
        EXPECT_EQ(read ? read->id : std::string(), BackupId) << what;
    }
    EXPECT_EQ(RunSaveLimits::Fault(Record()), std::nullopt) << "the fixture's record is a good one";
}

TEST_F(RunCheckpointFilesTest, ALootLuckListOfAnotherLengthIsLeftUnusedAndTheRunStillReads) {
    // Only the loot counters are lost: the run is not thrown away for them, nor taken from an older backup.
    Put(RunCheckpoint::BackupPath(), Record(BackupId).ToText());
    // Lists of 0, 3 and 5 counters. None of them may send Read to the backup or log a warning.
    for (const std::vector<int>& pity :
         {std::vector<int>{}, std::vector<int>{3, 1, 0}, std::vector<int>{3, 1, 0, 0, 2}}) {
        RunSave odd = Record(MainId);
        odd.lootPity = pity;
        Put(RunCheckpoint::PathName(), odd.ToText());
        const std::optional<RunSave> read = RunCheckpoint::Read();
        EXPECT_EQ(read ? read->id : std::string(), MainId) << pity.size() << " counters";
    }
    EXPECT_TRUE(warnings.empty());
}

TEST_F(RunCheckpointFilesTest, DeleteRemovesBothFilesAndForgetsTheRememberedRecord) {
    Put(RunCheckpoint::PathName(), Record(MainId).ToText());
    Put(RunCheckpoint::BackupPath(), Record(BackupId).ToText());
    // Sets up both kinds of remembered state, a record and an open request, so that Delete has
    // something to forget besides the files.
    RunCheckpoint::Pending = Record();
    RunCheckpoint::Request();

    EXPECT_EQ(RunCheckpoint::Delete(), std::nullopt);
    EXPECT_FALSE(SaveStore::Exists(RunCheckpoint::PathName()));
    EXPECT_FALSE(SaveStore::Exists(RunCheckpoint::BackupPath()));
    EXPECT_FALSE(RunCheckpoint::Pending);
    EXPECT_FALSE(RunCheckpoint::Requested());
    // A file written behind its back is not seen: after a delete nothing waits, without reading the disk.
    Put(RunCheckpoint::PathName(), Record(MainId).ToText());
    EXPECT_FALSE(RunCheckpoint::Available());
}

TEST_F(RunCheckpointFilesTest, AFileThatCannotBeDeletedIsReportedAndTheBackupStillGoes) {
    // A folder in the file's place cannot be deleted as a file.
    std::filesystem::create_directories(RunCheckpoint::PathName() / "stuck");
    Put(RunCheckpoint::BackupPath(), Record(BackupId).ToText());
    // Failure on the main file must not stop the deletion of the backup: a backup left behind
    // could still be read as a run to resume.
    const std::optional<std::string> failure = RunCheckpoint::Delete();
    ASSERT_TRUE(failure);
    EXPECT_FALSE(SaveStore::Exists(RunCheckpoint::BackupPath()));
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings.front().rfind("删除探险检查点失败：", 0), 0u);
}

// An endless record is described by its round and not its day. Otherwise phase 1 reads as night,
// and the phase that Record leaves at its default reads as day.
TEST_F(RunCheckpointFilesTest, DescribesNoRecordAnEndlessRoundAndADayOrNight) {
    RunSave endless = Record();
    endless.endless = true;
    endless.round = 3;
    RunSave night = Record();
    night.day = 4;
    night.phase = 1;
    RunSave day = Record();
    day.day = 12;
    EXPECT_EQ(RunCheckpoint::Description(std::nullopt), "尚无检查点");
    EXPECT_EQ(RunCheckpoint::Description(endless), "无尽第 3 轮开始");
    EXPECT_EQ(RunCheckpoint::Description(night), "第 4 夜");
    EXPECT_EQ(RunCheckpoint::Description(day), "第 12 天");
}

TEST_F(RunCheckpointFilesTest, ANewRunDrawsAnIdOfThirtyTwoHexDigitsAndAsksForASave) {
    Put(RunCheckpoint::PathName(), Record(MainId).ToText());
    RunCheckpoint::NewRun();
    EXPECT_FALSE(SaveStore::Exists(RunCheckpoint::PathName()));
    EXPECT_TRUE(RunCheckpoint::Requested());
    ASSERT_EQ(RunCheckpoint::RunId.size(), 32u);
    EXPECT_EQ(RunCheckpoint::RunId.find_first_not_of("0123456789abcdef"), std::string::npos);
    // A copy, because the second NewRun overwrites the static id.
    const std::string first = RunCheckpoint::RunId;
    RunCheckpoint::NewRun();
    EXPECT_NE(RunCheckpoint::RunId, first);
}

TEST_F(RunCheckpointFilesTest, TheKeptFileOfAnEarlierVersionStillReads) {
    // Written by the game at the start of a first night with two mills; the play scripts resume from it.
    const std::filesystem::path kept = SourceTree() / "tests" / "play" / "island" / "run_checkpoint_night.json";
    // The text goes through the usual path with no backup beside it, so a refused file would show
    // up as no record at all.
    Put(RunCheckpoint::PathName(), SaveStore::Read(kept));
    const std::optional<RunSave> read = RunCheckpoint::Read();
    ASSERT_TRUE(read);
    EXPECT_EQ(RunSaveLimits::Fault(*read), std::nullopt);
    EXPECT_EQ(read->buildings.size(), 2u);
    EXPECT_EQ(RunCheckpoint::Description(read), "第 1 夜");
    EXPECT_TRUE(read->fromHarbor);
}

}  // namespace
