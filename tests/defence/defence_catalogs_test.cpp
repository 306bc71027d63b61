/*
 * Loads all defence catalogs in one call, first from the game's own folder, where any error is a
 * failure, then from a nearly empty temporary folder, where the faults of every file must come
 * back together.
 */
#include "defence/defence_catalogs.h"

#include "defence/defence_test_data.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(DefenceCatalogs, TheGamesDataLoadsStrictlyAndWhole) {
    DefenceCatalogs catalogs;
    for (const DataError& e : DefenceCatalogs::Load(DefenceDataFolder(), catalogs)) ADD_FAILURE() << e.ToString();
    EXPECT_EQ(catalogs.monsters.monsters.size(), 5u);
    EXPECT_EQ(catalogs.perks.perks.size(), 56u);
    EXPECT_FALSE(catalogs.relics.relics.empty());
    EXPECT_EQ(catalogs.waves.activeEnemyLimit, 180);
}

TEST(DefenceCatalogs, EveryFaultyFileIsReportedAtOnce) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "defence_partial";
    std::filesystem::create_directories(folder);
    // Only the wave file is written, with a value that must be refused, so the other three
    // catalogs have to report their own absent files.
    std::ofstream(folder / WaveTuning::File) << R"({"lanesAtStart": 0})";
    DefenceCatalogs catalogs;
    std::string all;
    for (const DataError& e : DefenceCatalogs::Load(folder, catalogs)) all += e.ToString() + "\n";
    for (std::string_view file : {MonsterCatalog::File, PerkCatalog::File, RelicCatalog::File})
        EXPECT_NE(all.find(std::string(file) + ":"), std::string::npos) << file << "\n" << all;
    EXPECT_NE(all.find("waves.json: $.lanesAtStart"), std::string::npos) << all;
}

}  // namespace
