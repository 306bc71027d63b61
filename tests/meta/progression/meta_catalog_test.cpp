/*
 * Loads meta catalogues against the real building and relic catalogues, first the game's own data
 * and then small JSON texts written to temporary folders. The game's tree is checked for prices
 * and branch sizes, the small texts for the place that each load error names. Both tests lean on
 * the fixture's two catalogues, which have to be filled before MetaCatalog::Load, since blueprints
 * are matched against them.
 */
#include "meta/progression/meta_catalog.h"

#include "defence/relics/relic_catalog.h"
#include "island/buildings/building_catalog.h"
#include "source_tree.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path DataFolder(const char* part) {
    return SourceTree() / "data" / part;
}

class MetaCatalogTest : public testing::Test {
protected:
    void SetUp() override {
        for (const DataError& e : BuildingCatalog::Load(DataFolder("run"), buildings)) ADD_FAILURE() << e.ToString();
        for (const DataError& e : RelicCatalog::Load(DataFolder("defence"), relics)) ADD_FAILURE() << e.ToString();
    }

    // Joins the load errors one per line, so an empty string means that the load found no fault.
    // Each call uses its own folder name, so no text replaces another.
    std::string Errors(const char* name, const char* json) {
        const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / name;
        std::filesystem::create_directories(folder);
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before Load reads it.
        std::ofstream(folder / MetaCatalog::File) << json;
        MetaCatalog catalog;
        std::string all;
        for (const DataError& e : MetaCatalog::Load(folder, buildings, relics, catalog)) all += e.ToString() + "\n";
        return all;
    }

    BuildingCatalog buildings;
    RelicCatalog relics;
};

TEST_F(MetaCatalogTest, TheGamesTreeFitsItsColumnsAndAFewRunsBuyIt) {
    MetaCatalog catalog;
    for (const DataError& e : MetaCatalog::Load(DataFolder("meta"), buildings, relics, catalog))
        ADD_FAILURE() << e.ToString();
    std::array<int, TalentDefinition::BranchCount> perBranch{};
    // Starts above any likely price. If every talent had a prerequisite it would stay there, and
    // the check against the first run's pay would fail.
    int cheapest = 1 << 30;
    int wholeTree = 0;
    for (const TalentDefinition& talent : catalog.talents) {
        ++perBranch[static_cast<std::size_t>(talent.branch)];
        // Only a talent without a prerequisite can be the first purchase, so only those compete
        // for the cheapest first rank.
        if (talent.prerequisiteDef == nullptr) cheapest = std::min(cheapest, talent.CostForRank(0));
        for (int r = 0; r < talent.maxRank; ++r) wholeTree += talent.CostForRank(r);
        EXPECT_FALSE(talent.perRank.empty()) << talent.id;
    }
    for (int count : perBranch) {
        EXPECT_GE(count, 1);
        EXPECT_LE(count, MetaCatalog::MaxPerBranch);
    }
    // A first defeat after four nights with a handful of kills and buildings buys a first rank, and the
    // whole tree takes a good number of runs, not hundreds.
    const int firstRun =
        static_cast<int>(static_cast<float>(4 * catalog.perNight + 20 * catalog.perKill + 6 * catalog.perBuild) *
                         catalog.defeatMultiplier);
    EXPECT_LE(cheapest, firstRun);
    EXPECT_GT(wholeTree, 5 * firstRun);
    EXPECT_LT(wholeTree, 40 * firstRun);

    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(catalog.blueprints.empty());
    for (const Blueprint& bp : catalog.blueprints) {
        EXPECT_TRUE(bp.buildingDef != nullptr || bp.relicDef != nullptr) << bp.id;
        EXPECT_NE(bp.building, "bld_lumbermill") << "the first building of every run is never locked";
    }
}

TEST_F(MetaCatalogTest, FaultsNameTheirPlace) {
    const std::string dangling = Errors("meta_dangling", R"({"blueprints": [
        {"id": "bp_a", "relic": "rel_nowhere"}, {"id": "bp_b"}, {"id": "bp_c", "relic": "rel_prism", "condition": 3}]})");
    EXPECT_NE(dangling.find("$.blueprints[0].relic"), std::string::npos) << dangling;
    EXPECT_NE(dangling.find("$.blueprints[1]: a blueprint names one"), std::string::npos) << dangling;
    EXPECT_NE(dangling.find("$.blueprints[2].condition"), std::string::npos) << dangling;

    // Talents a to e give no branch and so share one. The fifth, at index 4, is the first over the
    // limit and is the one named. It also has an unknown prerequisite, and both faults must be
    // reported from one load.
    const std::string crowded = Errors("meta_crowded", R"({"talents": [
        {"id": "a", "displayName": "a"}, {"id": "b", "displayName": "b"}, {"id": "c", "displayName": "c"},
        {"id": "d", "displayName": "d"}, {"id": "e", "displayName": "e", "prerequisite": "zz"},
        {"id": "f", "displayName": "f", "branch": 3}]})");
    EXPECT_NE(crowded.find("$.talents[4].branch"), std::string::npos) << crowded;
    EXPECT_NE(crowded.find("zz"), std::string::npos) << crowded;
    EXPECT_NE(crowded.find("$.talents[5].branch"), std::string::npos) << crowded;
    EXPECT_EQ(Errors("meta_clean", R"({"talents": [{"id": "a", "displayName": "a"}]})"), "");
}

}  // namespace
