/*
 * Checks the harbor's static data at three depths: small lookup tables, the loader's answers to
 * broken JSON, and the catalogue the game really ships. The broken files are written to a
 * temporary folder, and the resulting messages are compared as a set. The tests on the real
 * catalogue share a fixture that loads it anew for each test, then compare buildings, techs,
 * scenes and goods with one another. Several of those checks protect links between data and code,
 * so renaming an id or moving a kind to another chapter can fail here although the JSON itself is
 * well formed.
 */
#include "harbor/catalog/harbor_catalog.h"

#include "engine/storage/temp_folder.h"
#include "harbor/catalog/harbor_defaults.h"
#include "harbor/catalog/harbor_goods.h"
#include "harbor/harbor_test_data.h"
#include "harbor/save/harbor_save.h"
#include "harbor/world/harbor_starting_stock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

TEST(HarborGoodsTest, TableAnswersByGood) {
    const auto all = HarborGoods::All();
    EXPECT_EQ(all.front(), HarborGood::Wood);
    EXPECT_EQ(all.back(), HarborGood::Jewelry);
    EXPECT_EQ(HarborGoods::Icon(HarborGood::IronOre), "good_ironore");
    EXPECT_EQ(HarborGoods::Icon(HarborGood::Sugarcane), "good_sugarcane");
    EXPECT_EQ(HarborGoods::FoodTax(HarborGood::Fish), 3);
    EXPECT_EQ(HarborGoods::FoodTax(HarborGood::Iron), 3);
    EXPECT_EQ(HarborGoods::FoodTax(HarborGood::Bread), 9);
    EXPECT_EQ(HarborGoods::FoodTax(HarborGood::Cake), 40);
    EXPECT_EQ(HarborGoods::Glyph(HarborGood::GoldOre), HarborGoods::Glyph(HarborGood::Gold));
    EXPECT_EQ(HarborGoods::BasePrice(HarborGood::Jewelry), 110);
    EXPECT_TRUE(HarborGoods::IsFood(HarborGood::Cheese));
    EXPECT_FALSE(HarborGoods::IsFood(HarborGood::Wheat));
}

TEST(HarborDefaultsTest, TowerNamesAndDestinations) {
    EXPECT_EQ(HarborDefaults::TowerName("twr_lens"), "透镜塔");
    // An id without a name comes back as it is, so a caller can show the result without checking
    // for a miss.
    EXPECT_EQ(HarborDefaults::TowerName("twr_unknown"), "twr_unknown");
    EXPECT_EQ(HarborDefaults::NextDestination(0), "迷雾礁");
    // An index as high as 9 must still give a destination name.
    EXPECT_EQ(HarborDefaults::NextDestination(9), "鸦岩");
}

TEST(HarborCatalogTest, CodeDefaultsAndFirstOfTwoIds) {
    HarborCatalog catalog;
    HarborBuildingDef def;
    EXPECT_EQ(def.chapter, 1);
    EXPECT_EQ(def.outputAmount, 1);
    EXPECT_EQ(def.interval, 10.0f);
    EXPECT_EQ(def.workers, 2);
    def.id = "twin";
    def.name = "first";
    catalog.buildings.push_back(def);
    def.name = "second";
    catalog.buildings.push_back(def);
    // Stops the test on a miss, because the next line dereferences the result.
    ASSERT_NE(catalog.Building("twin"), nullptr);
    // Lookup by id returns the earliest match, so a later entry with the same id can't replace the
    // first.
    EXPECT_EQ(catalog.Building("twin")->name, "first");
    EXPECT_EQ(catalog.Building(""), nullptr);
    EXPECT_EQ(catalog.Tech("nothing"), nullptr);
}

// A broken catalogue names every fault with its file and JSON path.
TEST(HarborCatalogTest, StrictLoadListsEveryFault) {
    TempFolder folder;
    // One bad value must not hide the rest: shipStay is reported, yet the inputCap of 3 beside it
    // is still used to judge the amount 4 in buildings.json.
    TempFolder::Put(folder / "tuning.json", R"({"inputCap": 3, "shipStay": "long"})");
    // The mill carries four separate faults and the mine one. Finding all of them shows that the
    // loader goes on after a fault, both within an entry and from one entry to the next.
    TempFolder::Put(folder / "buildings.json", R"([
        {"id": "mill", "tech": "milling", "produces": true, "output": 30,
         "inputs": [{"good": 3, "amount": 4}], "colour": 1},
        {"id": "mine", "need": 4}
    ])");
    // With no techs at all, the mill's "milling" has nothing to refer to. That fault can only be
    // found by comparing two files.
    TempFolder::Put(folder / "techs.json", "[]");
    TempFolder::Put(folder / "story.json", R"([{"id": "intro", "lines": [{"speaker": 1}]}])");
    HarborCatalog catalog;
    // A set makes the order of the messages irrelevant and folds identical lines into one, so
    // neither is tested here.
    std::set<std::string> lines;
    for (const DataError& error : HarborCatalog::Load(folder.path, catalog)) lines.insert(error.ToString());
    const std::set<std::string> expected{
        "tuning.json: $.shipStay: expected a number",
        "buildings.json: $[0].colour: unknown key",
        R"(buildings.json: $[0].tech: no harbor_techs has the id "milling")",
        "buildings.json: $[0].output: 30 is not one of 0..23",
        "buildings.json: $[0].inputs[0].amount: 4 is above inputCap 3",
        "buildings.json: $[1].deposit: a kind that needs a deposit must name one",
        "story.json: $[0].lines[0].speaker: expected a string",
    };
    for (const std::string& line : expected) EXPECT_TRUE(lines.count(line)) << "missing: " << line;
    // The loop above only proves that the expected lines are present. Equal sizes then prove that
    // no other line was reported, so a new loader check that these files trip needs its line added
    // to the list.
    EXPECT_EQ(lines.size(), expected.size());
}

class RealCatalogTest : public ::testing::Test {
protected:
    HarborCatalog catalog = LoadRealCatalog();

    // Throws on an unknown id, so gtest reports a failed test instead of the process crashing on a
    // null pointer. The reference points into the fixture's catalog and is valid only while its
    // building list is unchanged.
    const HarborBuildingDef& Def(const std::string& id) {
        const HarborBuildingDef* def = catalog.Building(id);
        if (!def) throw std::runtime_error("no building " + id);
        return *def;
    }
};

TEST_F(RealCatalogTest, NamesTheIdsTheCodeExpects) {
    for (const char* id :
         {"dock", "records", "shipyard", "lumber", "fishery", "house", "depot", "garden", "clocktower", "smelter"})
        EXPECT_NE(catalog.Building(id), nullptr) << id;
    for (const char* id : {"supply", "beacon", "sailors", "smoking", "trade", "haggle", "cart", "wagon", "mining"})
        EXPECT_NE(catalog.Tech(id), nullptr) << id;
    std::vector<std::string> scenes{"intro", "ready", "ship1", "chapter3", "chapter4", "prosper"};
    // The journal scenes are numbered from 1, so a journalPages of 3 would ask for return1,
    // return2 and return3. Raising the tuning value without writing the scenes fails here.
    for (int page = 1; page <= catalog.journalPages; ++page) scenes.push_back("return" + std::to_string(page));
    for (const std::string& id : scenes) {
        const StoryScene* scene = catalog.Story(id);
        ASSERT_NE(scene, nullptr) << id;
        EXPECT_FALSE(scene->lines.empty()) << id;
    }
    // The exact total also catches scenes that no name above asks for, so adding a scene to the
    // data means changing this number.
    EXPECT_EQ(catalog.story.size(), 12u);
    EXPECT_EQ(catalog.shipInterval, 90.0f);
    EXPECT_EQ(catalog.shipIntervalWithTrade, 60.0f);
}

TEST_F(RealCatalogTest, BuildingsFollowTheHarborsRules) {
    std::set<int> shapes;
    std::map<HarborCategory, int> perTab;
    for (const HarborBuildingDef& def : catalog.buildings) {
        shapes.insert(static_cast<int>(def.shape));
        ++perTab[def.category];
        // Fixed buildings, houses that eat and decorations must never draw on the worker pool.
        if (def.fixedBuilding || def.foodConsumer || def.category == HarborCategory::Decor) {
            EXPECT_EQ(def.workers, 0) << def.id;
        }
        if (def.fixedBuilding) {
            EXPECT_EQ(def.category, HarborCategory::Special) << def.id;
        }
        // The strict loader reports the same fault. This repeats the rule on the loaded result.
        for (const GoodAmount& input : def.inputs) EXPECT_LE(input.amount, catalog.inputCap) << def.id;
    }
    // The set holds distinct shapes, so equal counts mean that no shape is left without a
    // building. A new shape needs at least one catalogue entry before this passes.
    EXPECT_EQ(shapes.size(), static_cast<std::size_t>(HarborShapeCount));
    // A build tab may hold up to ten kinds. The Special category is exempt from the limit.
    for (const auto& [category, count] : perTab)
        if (category != HarborCategory::Special) {
            EXPECT_LE(count, 10) << static_cast<int>(category);
        }

    EXPECT_EQ(Def("dock").housing, 4);
    EXPECT_EQ(Def("dock").carriers, 2);
    EXPECT_EQ(Def("house").housing, 4);
    EXPECT_TRUE(Def("house").foodConsumer);
    EXPECT_EQ(Def("depot").carriers, 3);
    for (const char* id : {"house", "lumber", "quarry", "fishery"}) EXPECT_FALSE(Def(id).borrowVisual.empty()) << id;
}

TEST_F(RealCatalogTest, ChaptersOpenTheirKinds) {
    // Only the shapes listed here are tied to a chapter. A building with another shape passes the
    // loop unchecked, so a new late-game shape should get its own row.
    const std::map<HarborShape, int> opensIn{
        {HarborShape::Cotton, 2},    {HarborShape::Cane, 2},       {HarborShape::Sheep, 2},
        {HarborShape::Dairy, 2},     {HarborShape::Weaver, 2},     {HarborShape::SugarMill, 2},
        {HarborShape::Creamery, 2},  {HarborShape::Mine, 3},       {HarborShape::Smelter, 3},
        {HarborShape::Kiln, 3},      {HarborShape::Patisserie, 4}, {HarborShape::Tailor, 4},
        {HarborShape::Toolsmith, 4}, {HarborShape::Jeweler, 4},
    };
    for (const HarborBuildingDef& def : catalog.buildings) {
        const auto it = opensIn.find(def.shape);
        if (it != opensIn.end()) {
            EXPECT_EQ(def.chapter, it->second) << def.id;
        }
        // Several buildings may share the Mine shape, and each of them must wait for the same
        // tech.
        if (def.shape == HarborShape::Mine) {
            EXPECT_EQ(def.tech, "mining") << def.id;
        }
    }
    for (const char* id : {"lumber", "fishery", "house", "depot"}) EXPECT_EQ(Def(id).chapter, 1) << id;
    EXPECT_TRUE(std::ranges::any_of(catalog.buildings, [](const auto& d) { return d.blueprint; }));
    EXPECT_EQ(catalog.Tech("mining")->chapter, 3);
}

TEST_F(RealCatalogTest, TowerTechsAsTheCodexTellsThem) {
    // Maps a tower id to the tech that unlocks it. If two techs named the same tower, the later
    // one would win. The pointers refer to entries of catalog.techs, which must not grow while
    // they are in use.
    std::map<std::string, const HarborTechDef*> byTower;
    for (const HarborTechDef& tech : catalog.techs)
        if (!tech.unlockTower.empty()) byTower[tech.unlockTower] = &tech;
    const std::map<std::string, int> chapterOf{
        {"twr_brazier", 1}, {"twr_fogbell", 1}, {"twr_catapult", 2}, {"twr_windmill", 2}, {"twr_lens", 3}};
    for (const auto& [tower, chapter] : chapterOf) {
        // The assertion has to come first: indexing the map with a missing tower would insert a
        // null pointer, and the next line would dereference it.
        ASSERT_TRUE(byTower.count(tower)) << tower;
        EXPECT_EQ(byTower[tower]->chapter, chapter) << tower;
        // The lens is the one tower in this table that needs a blueprint as well as its tech.
        EXPECT_EQ(byTower[tower]->towerNeedsBlueprint, tower == "twr_lens") << tower;
    }
    // No tech may name these two towers. A tower without a tech is opened by its blueprint alone,
    // so adding one would change how they are earned.
    EXPECT_FALSE(byTower.count("twr_harpoon"));
    EXPECT_FALSE(byTower.count("twr_flare"));
    // A new harbor needs at least one chapter 1 tech that costs 4 points or less.
    EXPECT_TRUE(std::ranges::any_of(catalog.techs, [](const auto& t) { return t.chapter == 1 && t.cost <= 4; }));
}

// Every kind, tech and good can be reached: a kind's chapter, tech and inputs come no later than the kind.
TEST_F(RealCatalogTest, EverythingCanBeReached) {
    // Holds the earliest chapter in which each good is produced. The start value 99 lies above
    // every chapter, so a good that nobody makes fails the comparisons below without a separate
    // flag.
    GoodArray<int> madeFrom{};
    madeFrom.fill(99);
    GoodArray<bool> used{};
    for (const HarborBuildingDef& def : catalog.buildings) {
        if (def.produces) {
            int& first = madeFrom[static_cast<std::size_t>(def.output)];
            first = std::min(first, def.chapter);
        }
        for (const GoodAmount& g : def.inputs) used[static_cast<std::size_t>(g.good)] = true;
        for (const GoodAmount& g : def.cost) used[static_cast<std::size_t>(g.good)] = true;
    }
    // Houses eat these goods, which counts as a use even when no recipe or building cost asks for
    // them.
    for (HarborGood food : HarborGoods::Foods) used[static_cast<std::size_t>(food)] = true;
    for (HarborGood good : HarborGoods::All()) {
        EXPECT_LE(madeFrom[static_cast<std::size_t>(good)], 4) << HarborGoods::MemberName(good) << " is never made";
        EXPECT_TRUE(used[static_cast<std::size_t>(good)]) << HarborGoods::MemberName(good) << " has no use";
    }
    for (const HarborBuildingDef& def : catalog.buildings) {
        EXPECT_LE(def.chapter, HarborSave::LastChapter) << def.id;
        // A good first made in chapter 3 and needed by a chapter 2 kind gives 3 <= 2 and fails.
        // The same chapter is allowed, since both buildings then open together.
        for (const GoodAmount& g : def.inputs)
            EXPECT_LE(madeFrom[static_cast<std::size_t>(g.good)], def.chapter) << def.id << " waits for its input";
        if (!def.tech.empty()) {
            EXPECT_LE(catalog.Tech(def.tech)->chapter, def.chapter) << def.id;
        }
    }
    // Techs follow the same rule among themselves: a prerequisite from a later chapter would block
    // a tech that already looks open.
    for (const HarborTechDef& tech : catalog.techs) {
        EXPECT_LE(tech.chapter, HarborSave::LastChapter) << tech.id;
        if (!tech.prereq.empty()) {
            EXPECT_LE(catalog.Tech(tech.prereq)->chapter, tech.chapter) << tech.id;
        }
    }
}

// The opening build quests can be paid for in turn from a new harbor's dock and the road quest before them.
TEST_F(RealCatalogTest, OpeningQuestsAreAffordableFromTheStartingStock) {
    HarborSave save;
    HarborStartingStock::Apply(save);
    // Takes out the wood for three road tiles first, so the buildings are judged by what the road
    // quest leaves over.
    save.AddGoods(HarborGood::Wood, -3 * catalog.roadWood);
    // The order matters, because each building is paid for from what the earlier ones left. No
    // income is added in between, so the starting stock alone must cover all three.
    for (const char* id : {"lumber", "fishery", "house"}) {
        const HarborBuildingDef& def = Def(id);
        EXPECT_LE(def.gold, save.gold) << id;
        save.gold -= def.gold;
        for (const GoodAmount& cost : def.cost) {
            EXPECT_LE(cost.amount, save.Goods(cost.good)) << id;
            save.AddGoods(cost.good, -cost.amount);
        }
    }
}

}  // namespace
