/*
 * Covers the harbor save from file to memory and back: loading, repairing, writing, playing on and
 * wiping. Each test works in its own temporary folder and reads the log through a listener, since
 * a damaged save is reported there and not by an exception. Loading falls back to a fresh harbor,
 * and the repair functions then bring single values or preset buildings back into shape. Log
 * listener, forced write failure, wipe state and unlock cache are all global, so `TearDown` resets
 * them for the next test.
 */
#include "harbor/save/harbor_save_file.h"

#include "engine/core/log.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_store.h"
#include "engine/storage/temp_folder.h"
#include "harbor/harbor_fixture.h"
#include "harbor/save/save_reset.h"
#include "harbor/save/tower_unlocks.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class HarborSaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetListener([this](Log::Level level, std::string_view line) {
            // Every level other than Info is recorded as "warn ", so the prefix does not tell a
            // warning from an error.
            lines.push_back((level == Log::Level::Info ? "info " : "warn ") + std::string(line));
        });
    }
    void TearDown() override {
        Log::SetListener(nullptr);
        SaveStore::FailAt(std::nullopt);
        SaveReset::Clear();
        // Points the unlocks back at the default file, since a test may have aimed them at a
        // folder that is about to be deleted.
        TowerUnlocks::UseFile(HarborSaveFile::DefaultPath());
    }

    // Declared before `path`, which is built from it.
    TempFolder folder;
    std::filesystem::path path = folder / "corvane_harbor.json";
    std::vector<std::string> lines;
};

TEST_F(HarborSaveFileTest, NoFileIsAFreshHarborAndNothingIsLogged) {
    const HarborSave save = HarborSaveFile::Load(path);
    EXPECT_EQ(save.gold, 60);
    EXPECT_EQ(save.chapter, 1);
    EXPECT_EQ(save.shipTimer, 45.0f);
    EXPECT_EQ(save.questTimer, 120.0f);
    EXPECT_EQ(save.goods.size(), 24u);
    EXPECT_TRUE(lines.empty());
}

// A file the harbor cannot use starts it afresh, and the old file is kept beside it first.
TEST_F(HarborSaveFileTest, UnusableFilesAreKeptAsBroken) {
    struct Case {
        std::string text;
        std::string logged;
    };
    // An old version is expected and logged as information, while text that does not parse or a
    // value of the wrong type is a warning.
    const Case cases[] = {
        {R"({"version": 1, "gold": 999})", "info [Quillane] 港口存档是旧版本，重新开始"},
        {"{not json", "warn [Quillane] 港口存档读取失败，重新开始："},
        {R"({"gold": "lots"})", "warn [Quillane] 港口存档读取失败，重新开始："},
    };
    for (const Case& c : cases) {
        lines.clear();
        TempFolder::Put(path, c.text);
        const HarborSave save = HarborSaveFile::Load(path);
        EXPECT_EQ(save.gold, 60) << c.text;
        ASSERT_FALSE(lines.empty());
        // Finding the text at position 0 makes this a "starts with" check, as the parser's own
        // message may follow the prefix.
        EXPECT_EQ(lines.front().rfind(c.logged, 0), 0u) << lines.front();
        // All cases share one path, so every new broken copy has to replace the one before.
        EXPECT_EQ(TempFolder::Slurp(HarborSaveFile::BrokenPath(path)), c.text);
    }
}

TEST_F(HarborSaveFileTest, ShortGoodsAreRemadeAndAMissingVersionIsAccepted) {
    TempFolder::Put(path, R"({"gold": 77, "goods": [1, 2, 3], "exported": [], "chapter": 2})");
    const HarborSave save = HarborSaveFile::Load(path);
    EXPECT_EQ(save.gold, 77);
    EXPECT_EQ(save.chapter, 2);
    // A list of the wrong length is not padded: the stored 1, 2, 3 are dropped and all 24 entries
    // start at zero.
    EXPECT_EQ(save.goods, std::vector<int>(24, 0));
    EXPECT_EQ(save.exported, std::vector<int>(24, 0));
    EXPECT_FALSE(std::filesystem::exists(HarborSaveFile::BrokenPath(path)));
}

TEST_F(HarborSaveFileTest, RepairBringsValuesIntoRangeAndNamesOnlyThose) {
    HarborCatalog catalog;
    HarborSave save;
    save.goods[3] = -5;
    save.tutorialStep = 40;
    save.chapter = 9;
    // Values and entries are treated differently: 99 is lowered to 10 and its entry stays, while
    // the reject list below loses both the repeated 2 and the unknown 77.
    save.refit = {3, 99};
    save.dockReject = {2, 2, 77};
    HarborQuest broken;
    // A quest of an unknown kind is removed altogether; one with 9 of 5 done stays and is cut back
    // to 5.
    broken.kind = static_cast<QuestKind>(42);
    HarborQuest overdone;
    overdone.amount = 5;
    overdone.progress = 9;
    save.quests = {broken, overdone};
    HarborStoredBuilding stored;
    stored.output = 500;
    stored.stock = {-1, 2};
    save.buildings = {stored};
    HarborSaveFile::Repair(save, catalog);
    EXPECT_EQ(save.goods[3], 0);
    EXPECT_EQ(save.tutorialStep, 10);
    EXPECT_EQ(save.chapter, 4);
    EXPECT_EQ(save.refit, (std::vector<int>{3, 10}));
    EXPECT_EQ(save.dockReject, std::vector<int>{2});
    ASSERT_EQ(save.quests.size(), 1u);
    EXPECT_EQ(save.quests[0].progress, 5);
    EXPECT_EQ(save.buildings[0].output, catalog.outputCap);
    EXPECT_EQ(save.buildings[0].stock, (std::vector<int>{0, 2}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "warn [Quillane] 港口存档有数值越界，已修正：goods、tutorialStep、chapter、refit、dockReject、quests、"
              "buildings");

    lines.clear();
    // Repairing twice must change nothing more, so the second pass logs nothing.
    HarborSaveFile::Repair(save, catalog);
    EXPECT_TRUE(lines.empty());
}

TEST_F(HarborSaveFileTest, MissingPresetsComeBackUnlessTheirTileIsTaken) {
    HarborSave save;
    save.buildings.push_back({});
    save.buildings.back().id = "records";
    save.roads.emplace_back("road", HexCoord{2, 0});
    // Of the three presets, the records building is already there and the shipyard's tile holds a
    // road, so only the dock is added.
    std::vector<HarborStoredBuilding> presets(3);
    presets[0].id = "dock";
    presets[0].q = 1;
    presets[1].id = "records";
    presets[2].id = "shipyard";
    presets[2].q = 2;
    HarborSaveFile::RepairPresets(save, presets);
    ASSERT_EQ(save.buildings.size(), 2u);
    EXPECT_EQ(save.buildings[1].id, "dock");
    EXPECT_EQ(save.buildings[1].q, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "warn [Quillane] 港口存档缺了预置建筑，已补回：dock、shipyard");
}

// A harbor is played, written, read back into a new world and played on to the next quest.
TEST_F(HarborSaveFileTest, WrittenReadBackAndPlayedOn) {
    HarborCatalog catalog = SmallCatalog();
    HarborSave save;
    FixtureWorld world;
    std::vector<HexCoord> roads{{1, 1}, {1, 2}};
    {
        // These rules write straight into `save`. Their block ends before the save is written, so
        // what is played on later comes from the file and not from this object.
        HarborRules rules(save, catalog, world);
        world.Place(*catalog.Building("dock"), {0, 0});
        HarborBuildingState& house = world.Place(*catalog.Building("house"), {1, 0});
        house.stock[static_cast<std::size_t>(HarborGood::Bread)] = 2;
        house.resident = "阿满";
        // Two roads bring the tutorial quest to a progress of 2, one short of its end, so the
        // reloaded harbor has something left to finish.
        world.roads = 2;
        rules.quests.Tick(0);
        rules.economy.SetAutoExport(HarborGood::Fish, true);
        rules.Produce(1);
        rules.Advance(1, ShipState::Away, false);
    }
    // Buildings and roads live in the world, not in the save, so they must be copied over before
    // writing.
    HarborSaveFile::TakeWorld(save, world.Buildings(), roads);
    ASSERT_TRUE(HarborSaveFile::Write(path, save));
    const std::string first = TempFolder::Slurp(path);
    ASSERT_TRUE(HarborSaveFile::Write(path, save));
    // Writing an unchanged save again gives the same bytes.
    EXPECT_EQ(TempFolder::Slurp(path), first);

    HarborSave loaded = HarborSaveFile::Load(path);
    // Turning the loaded save back into text shows that nothing in the file was lost or altered by
    // reading it.
    EXPECT_EQ(HarborSaveFile::ToText(loaded), first);
    EXPECT_EQ(loaded.shipTimer, 44.0f);
    ASSERT_EQ(loaded.roads.size(), 2u);
    EXPECT_EQ(loaded.roads[1].Coord(), (HexCoord{1, 2}));
    FixtureWorld again;
    for (const HarborStoredBuilding& stored : loaded.buildings) {
        HarborBuildingState& building = again.Place(*catalog.Building(stored.id), stored.Coord());
        // `Place` makes an empty building from the definition; its stock and resident come back
        // only through `Restore`.
        building.Restore(stored, catalog);
    }
    ASSERT_EQ(again.Buildings().size(), 2u);
    EXPECT_EQ(again.Buildings()[1]->Stock(HarborGood::Bread), 2);
    EXPECT_EQ(again.Buildings()[1]->resident, "阿满");
    HarborRules rules(loaded, catalog, again);
    EXPECT_TRUE(rules.economy.AutoExport(HarborGood::Fish));
    ASSERT_NE(rules.quests.Tutorial(), nullptr);
    EXPECT_EQ(rules.quests.Tutorial()->progress, 2);
    again.roads = 3;
    rules.Produce(0);
    // No time passes, yet the third road is enough to finish the quest and move the tutorial on.
    rules.Advance(0, ShipState::Away, false);
    EXPECT_EQ(loaded.tutorialStep, 1);
    // Read after the quest has finished, so that any reward for it stays out of the sum below.
    const int gold = loaded.gold;
    rules.economy.Cycle();
    EXPECT_EQ(loaded.gold, gold + 9);  // The restored house eats its bread.
}

TEST_F(HarborSaveFileTest, AWorldWithoutItsDockKeepsTheSavedBuildings) {
    HarborCatalog catalog = SmallCatalog();
    HarborSave save;
    save.buildings.resize(1);
    save.buildings[0].id = "dock";
    FixtureWorld world;
    world.Place(*catalog.Building("house"), {1, 0});
    const std::vector<HexCoord> roads{{2, 0}};
    // Without a dock the building list is left as it was, but the roads are still taken over.
    HarborSaveFile::TakeWorld(save, world.Buildings(), roads);
    ASSERT_EQ(save.buildings.size(), 1u);
    EXPECT_EQ(save.buildings[0].id, "dock");
    EXPECT_EQ(save.roads.size(), 1u);
    EXPECT_EQ(lines.back(), "warn [Quillane] 场上没有码头，这次保存不改存档里的建筑列表");
}

TEST_F(HarborSaveFileTest, FailedWritesAreLoggedAndTheUnlockCacheIsDropped) {
    HarborSave save;
    save.unlockedTowers = {"twr_flare"};
    ASSERT_TRUE(HarborSaveFile::Write(path, save));
    TowerUnlocks::UseFile(path);
    EXPECT_TRUE(TowerUnlocks::Unlocked("twr_flare"));
    save.unlockedTowers.clear();
    // A failure at the rename step leaves the earlier file in place, with the tower still
    // unlocked.
    SaveStore::FailAt(SaveStep::Rename);
    EXPECT_FALSE(HarborSaveFile::Write(path, save));
    EXPECT_EQ(lines.back().rfind("warn [Quillane] 港口存档写入失败：", 0), 0u);
    EXPECT_TRUE(TowerUnlocks::Unlocked("twr_flare"));  // Re-read: the file still holds the old state.
    SaveStore::FailAt(std::nullopt);
    TempFolder::Put(path, "{broken");
    // The file was changed behind the cache's back, so the cache has to be dropped by hand. With
    // an unreadable file the flare tower is locked again, while the crossbow is open without any
    // save.
    TowerUnlocks::Invalidate();
    EXPECT_FALSE(TowerUnlocks::Unlocked("twr_flare"));
    EXPECT_TRUE(TowerUnlocks::Unlocked("twr_crossbow"));
}

TEST_F(HarborSaveFileTest, WipeDeletesTheSavesOrLeavesTheHarborSaving) {
    Preferences::LoadFrom(folder / "preferences.json");
    Preferences::SetInt("corvane_test_skip_first_run", 1);
    Preferences::SetInt("corvane_quality", 2);
    const std::filesystem::path meta = folder / "corvane_meta.json";
    TempFolder::Put(path, "{}");
    TempFolder::Put(HarborSaveFile::BrokenPath(path), "{}");
    bool restarted = false;
    bool busy = true;
    // The callbacks capture `busy` and `restarted` by reference, so the same steps serve all three
    // attempts. Those left empty are simply not needed for a wipe.
    SaveReset::Steps steps{.curtainBusy = [&] { return busy; },
                           .deleteRunCheckpoint = {},
                           .files = {path, meta},
                           .clearSession = {},
                           .restart = [&] { restarted = true; }};
    EXPECT_FALSE(SaveReset::WipeAndRestart(steps));
    EXPECT_FALSE(SaveReset::Wiping());
    EXPECT_TRUE(std::filesystem::exists(path));

    busy = false;
    std::filesystem::create_directories(meta / "inside");  // A folder in the way cannot be deleted.
    EXPECT_FALSE(SaveReset::WipeAndRestart(steps));
    // A failed wipe has to lift the wiping state again, or the harbor could no longer be saved.
    // The write below proves that it can, and leaves a file for the last attempt to delete.
    EXPECT_FALSE(SaveReset::Wiping());
    EXPECT_FALSE(restarted);
    EXPECT_EQ(lines.back().rfind("warn [Quillane] 删档失败：", 0), 0u);
    EXPECT_TRUE(HarborSaveFile::Write(path, HarborSave{}));

    std::filesystem::remove_all(meta);
    TempFolder::Put(meta, "{}");
    EXPECT_TRUE(SaveReset::WipeAndRestart(steps));
    EXPECT_TRUE(restarted);
    EXPECT_TRUE(SaveReset::Wiping());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(HarborSaveFile::BrokenPath(path)));
    EXPECT_FALSE(std::filesystem::exists(meta));
    // The wipe is selective with preferences: the first-run skip goes, the quality setting stays.
    EXPECT_FALSE(Preferences::Has("corvane_test_skip_first_run"));
    EXPECT_TRUE(Preferences::Has("corvane_quality"));
    EXPECT_FALSE(HarborSaveFile::Write(path, HarborSave{}));  // Nothing writes the old state back.
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
