/*
 * Checks the building catalog from three sides. The first tests load the real data and pin the
 * ids, limits and figures that the game's texts and opening moves depend on. The broken-catalog
 * tests edit a parsed copy of that data, write it to a temporary folder and look for the exact
 * error path and reason. The last tests skip loading and fill definitions by hand, so production
 * and terrain rules can be followed with small numbers.
 */
#include "island/buildings/building_catalog.h"

#include "engine/core/numbers.h"
#include "island/run/run_test_data.h"
#include "island/terrain/island_map.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <tuple>

namespace {

using enum ResourceType;

// Turns each load error into a non-fatal failure and still returns the catalog, so the calling
// test goes on and shows its own mismatches too.
BuildingCatalog LoadReal() {
    BuildingCatalog catalog;
    const std::vector<DataError> errors = BuildingCatalog::Load(RunDataFolder(), catalog);
    for (const DataError& error : errors) ADD_FAILURE() << error.ToString();
    return catalog;
}

// Adds up every entry of the type, so a resource listed twice counts in full and one that is not
// listed gives 0.
int CostIn(const BuildingDefinition& def, ResourceType type) {
    int total = 0;
    for (const ResourceAmount& entry : def.cost)
        if (entry.type == type) total += entry.amount;
    return total;
}

TEST(BuildingCatalogTest, TheRealCatalogHoldsTheTwelveKindsAsTheGameNamesThem) {
    const BuildingCatalog catalog = LoadReal();
    struct Pinned {
        const char* id;
        const char* name;
        int most;
        TowerType kind;
    };
    const std::vector<Pinned> pinned = {
        {"bld_lumbermill", "伐木场", 4, TowerType::None},     {"bld_quarry", "采石场", 4, TowerType::None},
        {"bld_fishery", "渔场", 3, TowerType::None},          {"bld_house", "住屋", 4, TowerType::None},
        {"twr_crossbow", "弩塔", 4, TowerType::Single},       {"twr_brazier", "火盆塔", 4, TowerType::Burn},
        {"twr_fogbell", "雾钟塔", 3, TowerType::Slow},        {"twr_harpoon", "捕鲸叉炮", 3, TowerType::Harpoon},
        {"twr_lens", "透镜塔", 3, TowerType::Lens},           {"twr_catapult", "投石机", 2, TowerType::Catapult},
        {"twr_windmill", "驱雾风车", 2, TowerType::Windmill}, {"twr_flare", "照明弹炮", 2, TowerType::Flare},
    };
    // Equal sizes, together with finding each pinned id below, mean that a kind added to the data
    // without a row here fails the test.
    ASSERT_EQ(catalog.buildings.size(), pinned.size());
    for (const Pinned& p : pinned) {
        SCOPED_TRACE(p.id);
        const BuildingDefinition* def = catalog.Find(p.id);
        // Stops the test at a missing id, because the checks below dereference the definition.
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->displayName, p.name);
        EXPECT_EQ(def->maxCount, p.most);
        EXPECT_EQ(def->tower, p.kind);
        // The build card and the codex print all four texts.
        EXPECT_FALSE(def->description.empty());
        EXPECT_FALSE(def->traitName.empty());
        EXPECT_FALSE(def->traitText.empty());
        EXPECT_FALSE(def->strengths.empty());
        EXPECT_FALSE(def->allowedTerrain.empty());
        // The halved night range is required of towers only; economy buildings may hold any value.
        if (def->IsTower()) {
            EXPECT_FLOAT_EQ(def->nightRangeFactor, 0.5f);
        }
        // Only the brazier, the lens and the flare burn oil.
        const bool oily = p.kind == TowerType::Burn || p.kind == TowerType::Lens || p.kind == TowerType::Flare;
        // Compares both ways: the three oil burners must cost oil, and every other kind must cost
        // none.
        EXPECT_EQ(CostIn(*def, Oil) > 0, oily);
    }

    // Economy first, in the order the build bar offers them.
    for (std::size_t i = 0; i < catalog.buildings.size(); ++i)
        EXPECT_EQ(catalog.buildings[i].IsTower(), i >= 4) << catalog.buildings[i].id;
}

TEST(BuildingCatalogTest, TheRealCatalogMakesTheGamesFixedTextsTrue) {
    const BuildingCatalog catalog = LoadReal();
    // Dereferences the lookup directly, so it may be given only ids that the catalog holds.
    const auto& get = [&catalog](const char* id) -> const BuildingDefinition& { return *catalog.Find(id); };

    for (const auto& [id, output, terrain] :
         {std::tuple{"bld_lumbermill", Wood, TerrainType::Forest}, std::tuple{"bld_quarry", Stone, TerrainType::Rock},
          std::tuple{"bld_fishery", Food, TerrainType::Water}}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(get(id).produces);
        EXPECT_EQ(get(id).output, output);
        EXPECT_EQ(get(id).bonusTerrain, terrain);
        // The bonus must be above 0, so that the matching terrain next to a producer raises its
        // output; 0 would make the bonus terrain meaningless.
        EXPECT_GT(get(id).bonusPerTile, 0);
    }
    EXPECT_EQ(get("bld_house").housing, 2);
    EXPECT_FALSE(get("bld_house").produces);
    EXPECT_GT(get("twr_crossbow").stackBonus, 0);
    EXPECT_GT(get("twr_crossbow").stackMax, 0);
    EXPECT_EQ(get("twr_brazier").lightRadius, 1);
    EXPECT_GT(get("twr_fogbell").stunEvery, 0);
    EXPECT_TRUE(get("twr_harpoon").groundOnly);
    EXPECT_GT(get("twr_harpoon").knockback, 0);
    EXPECT_GT(get("twr_lens").rampPerSecond, 0);
    EXPECT_TRUE(get("twr_catapult").groundOnly);
    // Exact figures are pinned here and for the windmill, while many other traits only have to be
    // above 0 and can be rebalanced freely.
    EXPECT_FLOAT_EQ(get("twr_catapult").minRange, 2.5f);
    EXPECT_FLOAT_EQ(get("twr_windmill").flyerKnock, 3);
    EXPECT_FLOAT_EQ(get("twr_windmill").supportSpeed, 0.15f);
    EXPECT_GT(get("twr_flare").markBonus, 0);
    // Ordinary shots push nothing: only the harpoon among the definitions knocks back.
    for (const BuildingDefinition& def : catalog.buildings)
        if (def.id != "twr_harpoon") {
            EXPECT_EQ(def.knockback, 0.0f) << def.id;
        }
    // Fire enchantment is described in the codex with the record's defaults.
    EXPECT_FLOAT_EQ(get("twr_brazier").enchantRadius, 0.8f);
    EXPECT_FLOAT_EQ(get("twr_brazier").enchantSplash, 1.1f);
}

TEST(BuildingCatalogTest, TheStartingStockPaysForALumberMillAndTwoCrossbows) {
    const BuildingCatalog catalog = LoadReal();
    const BuildingDefinition& mill = *catalog.Find("bld_lumbermill");
    const BuildingDefinition& crossbow = *catalog.Find("twr_crossbow");
    // The second tower is dearer by the placer's growth; both the scene's and the record's defaults must fit.
    for (const float growth : {0.25f, 0.35f}) {
        SCOPED_TRACE(growth);
        // Starts empty for each growth value, so the two price checks do not add up. Costs are
        // summed by resource because all three buildings draw on the same stock.
        std::map<ResourceType, int> need;
        for (const ResourceAmount& entry : mill.cost) need[entry.type] += entry.amount;
        for (const ResourceAmount& entry : crossbow.cost) {
            // The first tower costs the plain amount and the second the grown amount, rounded up.
            // For an entry of 10, growth 0.25 gives 10 + 13 = 23 and growth 0.35 gives 10 + 14 =
            // 24. The lower bound of 1 makes even an entry of 0 add 1 for the second tower.
            need[entry.type] += entry.amount;
            need[entry.type] +=
                std::max(1, static_cast<int>(std::ceil(static_cast<float>(entry.amount) * (1 + growth))));
        }
        std::map<ResourceType, int> have;
        for (const ResourceAmount& entry : catalog.startingResources) have[entry.type] += entry.amount;
        // Indexing the map yields 0 for a resource missing from the starting stock, so a needed
        // one fails here instead of being passed over.
        for (const auto& [type, amount] : need) EXPECT_GE(have[type], amount) << static_cast<int>(type);
    }
}

/// A catalog folder of its own, with one file written by the test.
class BrokenCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test processes running side by side out of each
        // other's folders.
        folder =
            std::filesystem::temp_directory_path() / ("oranthe_catalog_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        std::ifstream real(RunDataFolder() / BuildingCatalog::File);
        // The ordered variant keeps the keys in file order, so the written copy differs from the
        // real file only by the edit and the layout.
        json = nlohmann::ordered_json::parse(real);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::vector<std::string> LoadErrors() {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load reads it.
        std::ofstream(folder / BuildingCatalog::File) << json.dump(2);
        // A new catalog for each call keeps entries of an earlier load out of this one.
        BuildingCatalog catalog;
        std::vector<std::string> lines;
        for (const DataError& error : BuildingCatalog::Load(folder, catalog))
            lines.push_back(error.path + ": " + error.reason);
        return lines;
    }

    std::filesystem::path folder;
    nlohmann::ordered_json json;
};

// Serves as the baseline for the fault cases: writing the data back unedited must bring no errors
// of its own.
TEST_F(BrokenCatalogTest, TheUnchangedCopyLoads) {
    EXPECT_TRUE(LoadErrors().empty());
}

TEST_F(BrokenCatalogTest, EachFaultIsReportedWithItsPath) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*breakIt)(nlohmann::ordered_json&);
        const char* expected;
    };
    // Edits and expected paths address buildings by position, for example 3 for the house, 5 for
    // the brazier and 9 for the catapult. Reordering the real catalog therefore means updating
    // these indexes.
    const std::vector<Case> cases = {
        {"unknown key", [](auto& j) { j["buildings"][0]["colour"] = 1; }, "$.buildings[0].colour: unknown key"},
        {"wrong type", [](auto& j) { j["buildings"][1]["maxCount"] = "4"; },
         "$.buildings[1].maxCount: expected an integer"},
        {"terrain out of range", [](auto& j) { j["buildings"][2]["allowedTerrain"][0] = 7; },
         "$.buildings[2].allowedTerrain[0]: 7 is not one of 0..4"},
        {"resource out of range", [](auto& j) { j["startingResources"][0]["type"] = 4; },
         "$.startingResources[0].type: 4 is not one of 0..3"},
        {"negative price", [](auto& j) { j["buildings"][4]["cost"][0]["amount"] = -10; },
         "$.buildings[4].cost[0].amount: must not be negative"},
        {"producer without a cycle", [](auto& j) { j["buildings"][0]["interval"] = 0; },
         "$.buildings[0].interval: a producer needs an interval above 0"},
        {"catapult blind spot past its range", [](auto& j) { j["buildings"][9]["minRange"] = 9; },
         "$.buildings[9].minRange: must lie in 0 up to the range"},
        {"a named kind missing", [](auto& j) { j["buildings"][3]["id"] = "bld_hut"; },
         "$.buildings: the game needs a building with the id \"bld_house\""},
        {"a named kind of the wrong tower", [](auto& j) { j["buildings"][5]["tower"] = 1; },
         "$.buildings: \"twr_brazier\" must be tower kind 2"},
        {"duplicate id", [](auto& j) { j["buildings"][1]["id"] = "bld_lumbermill"; },
         "$.buildings[1].id: duplicate run_buildings id \"bld_lumbermill\", first at buildings.json: "
         "$.buildings[0].id"},
    };
    const nlohmann::ordered_json original = json;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the unedited data first, so that each case carries exactly one edit.
        json = original;
        c.breakIt(json);
        const std::vector<std::string> errors = LoadErrors();
        // Searches the list instead of comparing all of it, because one edit can break several
        // rules: giving building 1 a duplicate id also removes the id it had before.
        EXPECT_NE(std::find(errors.begin(), errors.end(), c.expected), errors.end())
            << ::testing::PrintToString(errors);
    }
}

TEST(BuildingDefinitionTest, ProductionCountsExistingNeighboursOfTheBonusTerrain) {
    IslandMap map(1.0f, 0.3f);
    const HexCoord centre{0, 0};
    map.Add({centre, TerrainType::Grass, 1.2f, false, false});
    // Directions 0 to 3 become forest and 4 and 5 rock, so the centre has four matching neighbours
    // out of six.
    for (int dir = 0; dir < 6; ++dir)
        map.Add({centre.Neighbor(dir), dir < 4 ? TerrainType::Forest : TerrainType::Rock, 1.2f, false, false});

    BuildingDefinition mill;
    mill.produces = true;
    mill.bonusTerrain = TerrainType::Forest;
    mill.bonusPerTile = 1;
    // Four forest tiles at 1 each on top of the default base amount of 1 make 5.
    EXPECT_EQ(mill.ProductionAt(map, centre), 5);
    // On the rim only two of the forest tiles exist beside it.
    const HexCoord rim = centre.Neighbor(1);
    // The base of 1 plus two forest neighbours makes 3. The mill's own forest tile is not counted,
    // and neither are the missing tiles beyond the rim.
    EXPECT_EQ(mill.ProductionAt(map, rim), 3);

    BuildingDefinition poor = mill;
    poor.bonusPerTile = -1;
    // The same four tiles at -1 each turn the base of 1 into -3.
    EXPECT_EQ(poor.ProductionAt(map, centre), -3) << "a penalty is not clamped";

    BuildingDefinition idle = mill;
    idle.produces = false;
    // A building that does not produce yields 0 even with four bonus tiles around it.
    EXPECT_EQ(idle.ProductionAt(map, centre), 0);
}

TEST(BuildingDefinitionTest, SupportKindsAndTerrains) {
    for (const auto& [kind, support] :
         {std::pair{TowerType::None, false}, std::pair{TowerType::Single, false}, std::pair{TowerType::Burn, true},
          std::pair{TowerType::Slow, true}, std::pair{TowerType::Harpoon, false}, std::pair{TowerType::Catapult, false},
          std::pair{TowerType::Lens, false}, std::pair{TowerType::Windmill, true}, std::pair{TowerType::Flare, true}}) {
        BuildingDefinition def;
        def.tower = kind;
        // Support is narrower than tower: Burn, Slow, Windmill and Flare are both, while Single,
        // Harpoon, Catapult and Lens are towers only.
        EXPECT_EQ(def.IsSupportTower(), support) << static_cast<int>(kind);
        EXPECT_EQ(def.IsTower(), kind != TowerType::None);
    }
    BuildingDefinition nowhere;
    EXPECT_FALSE(nowhere.AllowsTerrain(TerrainType::Grass)) << "an empty list allows nothing";
    // Assigning the list replaces it, so Sand becomes the single terrain allowed and Grass stays
    // refused.
    nowhere.allowedTerrain = {TerrainType::Sand};
    EXPECT_TRUE(nowhere.AllowsTerrain(TerrainType::Sand));
    EXPECT_FALSE(nowhere.AllowsTerrain(TerrainType::Grass));
}

}  // namespace
