/*
 * Checks that a save replaces a file whole or not at all, and that paths cannot lead out of their
 * folder. Faults are injected at a chosen SaveStep, and the tests then look at the file's text and
 * at what else lies in the folder. The last test covers where DataFolder puts files, which depends
 * on environment variables that it changes and puts back.
 */
#include "engine/storage/save_store.h"

#include "engine/storage/data_folder.h"
#include "engine/storage/storage_error.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

class SaveStoreTest : public ::testing::Test {
protected:
    // The injected fault is static state, so it would outlive the test that set it.
    void TearDown() override { SaveStore::FailAt(std::nullopt); }

    std::vector<std::string> FilesIn(const std::filesystem::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives entries in no set order, so they are sorted before being
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder temp;
};

TEST_F(SaveStoreTest, WritesNewAndReplacesOldLeavingNoTemporaryFile) {
    const auto path = temp / "save.json";
    SaveStore::Write(path, "{\"a\":1}");
    EXPECT_EQ(SaveStore::Read(path), "{\"a\":1}");
    SaveStore::Write(path, "{}");
    EXPECT_EQ(SaveStore::Read(path), "{}");
    EXPECT_EQ(FilesIn(temp.path), std::vector<std::string>{"save.json"});
}

TEST_F(SaveStoreTest, AStaleTemporaryFileOrALinkInItsPlaceIsReplaced) {
    const auto path = temp / "save.json";
    TempFolder::Put(temp / "save.json.tmp", "half a sa");
    SaveStore::Write(path, "whole");
    EXPECT_EQ(SaveStore::Read(path), "whole");

    // A link where the temporary file goes must not lead the write to the file it points at.
    TempFolder::Put(temp / "victim", "untouched");
    // This name is free because the write above used up the stale temporary file; create_symlink
    // would throw if something still stood there.
    std::filesystem::create_symlink(temp / "victim", temp / "save.json.tmp");
    SaveStore::Write(path, "again");
    EXPECT_EQ(SaveStore::Read(path), "again");
    EXPECT_EQ(TempFolder::Slurp(temp / "victim"), "untouched");
    // exists follows links, and the victim file is still there, so a link left behind would make
    // this fail.
    EXPECT_FALSE(std::filesystem::exists(temp / "save.json.tmp"));
}

TEST_F(SaveStoreTest, AFailureBeforeTheRenameLeavesTheOldFileWholeAndIsReported) {
    const auto path = temp / "save.json";
    // The steps up to and including the rename. Until the rename succeeds, the target name still
    // belongs to the old file.
    for (SaveStep step : {SaveStep::Write, SaveStep::Check, SaveStep::Sync, SaveStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        // The fault from the previous round is turned off first, since the write that lays down
        // the old text has to succeed.
        SaveStore::FailAt(std::nullopt);
        SaveStore::Write(path, "old and whole");
        SaveStore::FailAt(step);
        EXPECT_THROW(SaveStore::Write(path, "new text that never lands"), StorageError);
        EXPECT_EQ(SaveStore::Read(path), "old and whole");
        // A failed write also removes its temporary file, leaving only the save.
        EXPECT_EQ(FilesIn(temp.path), std::vector<std::string>{"save.json"});
    }
}

TEST_F(SaveStoreTest, AFailedFolderSyncIsReportedWithTheNewFileWhole) {
    const auto path = temp / "save.json";
    SaveStore::Write(path, "old");
    // This step comes after the rename, so the new text is already in place when the error is
    // thrown. A caller must not take a StorageError to mean that the old file is still there.
    SaveStore::FailAt(SaveStep::SyncFolder);
    EXPECT_THROW(SaveStore::Write(path, "new"), StorageError);
    EXPECT_EQ(SaveStore::Read(path), "new");
}

TEST_F(SaveStoreTest, CreatesAMissingFolder) {
    const auto path = temp / "a" / "b" / "save.json";
    SaveStore::Write(path, "x");
    EXPECT_EQ(SaveStore::Read(path), "x");
}

TEST_F(SaveStoreTest, MissingFilesAndRefusedNames) {
    const auto missing = temp / "missing.json";
    EXPECT_FALSE(SaveStore::Exists(missing));
    // A folder does not count as an existing save, even though the path exists.
    EXPECT_FALSE(SaveStore::Exists(temp.path));
    EXPECT_THROW(SaveStore::Read(missing), StorageError);
    EXPECT_NO_THROW(SaveStore::Delete(missing));

    SaveStore::Write(missing, "x");
    EXPECT_TRUE(SaveStore::Exists(missing));
    SaveStore::Delete(missing);
    EXPECT_FALSE(SaveStore::Exists(missing));

    // Joined piece by piece, the path keeps its dots: sub/../.. climbs to the parent of the
    // temporary folder, which is where the last check looks for the file.
    EXPECT_THROW(SaveStore::Write(temp.path / "sub" / ".." / ".." / "escape.json", "x"), StorageError);
    EXPECT_THROW(SaveStore::Write(temp.path / "..", "x"), StorageError);
    EXPECT_FALSE(std::filesystem::exists(temp.path.parent_path() / "escape.json"));
}

TEST_F(SaveStoreTest, DataFolderFollowsXdgAndRefusesNamesThatLeaveIt) {
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned. The pointer itself is
    // used later only to tell an unset variable from an empty one.
    const std::string saved = before != nullptr ? before : "";
    const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", temp.path.c_str(), 1);
    EXPECT_EQ(DataFolder::Path(), temp / "oranthe");
    EXPECT_TRUE(std::filesystem::is_directory(temp / "oranthe"));
    EXPECT_EQ(DataFolder::File("corvane_meta.json"), temp / "oranthe" / "corvane_meta.json");
    // File takes a bare name only. The backslash is refused too, though on Linux it is an ordinary
    // character in a file name.
    for (const char* bad : {"", ".", "..", "../x.json", "a/b.json", "a\\b.json"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(DataFolder::File(bad), StorageError);
    }
    // A relative setting would move with the working folder, so the home folder is used instead.
    setenv("XDG_DATA_HOME", "relative/place", 1);
    setenv("HOME", (temp / "home").c_str(), 1);
    EXPECT_EQ(DataFolder::Path(), temp / "home" / ".local" / "share" / "oranthe");
    // The environment belongs to the whole process, so both variables are put back for the tests
    // that follow. XDG_DATA_HOME is unset again if it was not set before, as setting it to empty
    // would not be the same state.
    setenv("HOME", home.c_str(), 1);
    if (before != nullptr)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
