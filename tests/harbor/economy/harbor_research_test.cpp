/*
 * Covers research, tower unlocks, blueprints and the ship's refit. The research fixture replaces
 * the catalogue's techs and buildings with a handful of its own, so costs and chapters are known
 * exactly. HarborRules.Research spends the points and passes the result on to the outbox and the
 * quests, while HarborResearch answers what blocks a tech and hands out blueprints. Tower unlocks
 * are read through a global that points at the fixture's save. The refit test needs none of this
 * and works on a plain save.
 */
#include "harbor/economy/harbor_research.h"

#include "engine/core/random.h"
#include "harbor/catalog/harbor_defaults.h"
#include "harbor/economy/harbor_refit.h"
#include "harbor/harbor_fixture.h"
#include "harbor/save/tower_unlocks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

HarborTechDef Tech(const char* id, int cost, int chapter = 1, const char* prereq = "", const char* tower = "",
                   bool needsBlueprint = false) {
    HarborTechDef tech;
    tech.id = id;
    // The prefix makes the name differ from the id, so a message that shows the id by mistake
    // fails.
    tech.name = std::string("名") + id;
    tech.cost = cost;
    tech.chapter = chapter;
    tech.prereq = prereq;
    tech.unlockTower = tower;
    tech.towerNeedsBlueprint = needsBlueprint;
    return tech;
}

class ResearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The rules were built before SetUp runs, so they must read the catalog when called and
        // not when constructed. Wagon has to stay at index 1, because a test changes its
        // prerequisite by position.
        catalog.techs = {Tech("cart", 3), Tech("wagon", 5, 1, "cart"), Tech("mining", 4, 3),
                         Tech("brazier", 2, 1, "", "twr_brazier"), Tech("lens", 2, 1, "", "twr_lens", true)};
        HarborBuildingDef vault;
        vault.id = "vault";
        vault.name = "金库";
        vault.blueprint = true;
        vault.chapter = 3;
        // The copy keeps the blueprint flag, so both kinds need one and differ only in id, name
        // and chapter.
        HarborBuildingDef tower = vault;
        tower.id = "tower";
        tower.name = "钟楼";
        tower.chapter = 2;
        catalog.buildings = {vault, tower};
        // Registers the address of a member, so TearDown has to clear it before the fixture and
        // its save are destroyed.
        TowerUnlocks::SetLive(&save);
        Random::InitState(3);
    }
    void TearDown() override { TowerUnlocks::SetLive(nullptr); }

    bool Has(const std::vector<std::string>& list, const std::string& id) {
        return std::ranges::find(list, id) != list.end();
    }

    HarborCatalog catalog;
    HarborSave save;
    FixtureWorld world;
    HarborRules rules{save, catalog, world};
    HarborResearch& research = rules.research;
};

TEST_F(ResearchTest, BlockTexts) {
    save.techs = {"cart"};
    struct Case {
        const char* tech;
        int points;
        std::optional<std::string> block;
    };
    // The rows with 99 points show that an earlier reason is named even when points are plentiful.
    // The two wagon rows stand on either side of its cost of 5.
    const Case cases[] = {
        {"cart", 99, "已研究"},
        {"mining", 99, "第3章解锁"},
        {"wagon", 4, "科技点不够（5）"},
        {"wagon", 5, std::nullopt},
    };
    for (const Case& c : cases) {
        save.techPoints = c.points;
        EXPECT_EQ(research.ResearchBlock(*catalog.Tech(c.tech)), c.block) << c.tech;
    }
    save.techs.clear();
    EXPECT_EQ(research.ResearchBlock(*catalog.Tech("wagon")), "先研究「名cart」");
    // A prerequisite that the catalogue doesn't know still blocks the tech; only its name in the
    // message is blank.
    catalog.techs[1].prereq = "gone";
    EXPECT_EQ(research.ResearchBlock(*catalog.Tech("wagon")), "先研究「」");
}

TEST_F(ResearchTest, ResearchSpendsExactlyAndTellsTheQuestBook) {
    save.techPoints = 3;
    // Takes a quest from the chain by position. Research has to complete it, so reordering the
    // chain can break this test.
    save.quests.push_back(HarborQuests::Chain()[5]);
    EXPECT_TRUE(rules.Research(*catalog.Tech("cart")));
    EXPECT_EQ(save.techPoints, 0);
    EXPECT_TRUE(Has(save.techs, "cart"));
    EXPECT_EQ(rules.outbox.LastToast(), "研究完成：名cart");
    EXPECT_TRUE(rules.outbox.writeRequested);
    EXPECT_TRUE(rules.outbox.researchDone);
    EXPECT_TRUE(save.quests.front().Done());
    rules.outbox.Clear();
    // A second attempt must do nothing: no message, no event and no second entry in the list.
    EXPECT_FALSE(rules.Research(*catalog.Tech("cart")));
    EXPECT_TRUE(rules.outbox.toasts.empty());
    EXPECT_FALSE(rules.outbox.researchDone);
    EXPECT_EQ(save.techs.size(), 1u);
}

TEST_F(ResearchTest, TowersUnlockByTechAndBlueprint) {
    save.techPoints = 10;
    EXPECT_TRUE(rules.Research(*catalog.Tech("brazier")));
    EXPECT_EQ(rules.outbox.LastToast(), "下次出海可以造「火盆塔」了！");
    EXPECT_TRUE(TowerUnlocks::Unlocked("twr_brazier"));
    EXPECT_TRUE(rules.Research(*catalog.Tech("lens")));
    // The tech is paid for and counts as researched, but the lens stays locked until its blueprint
    // arrives.
    EXPECT_EQ(rules.outbox.LastToast(), "还差「透镜塔」的蓝图（出海探险可能带回）");
    EXPECT_FALSE(TowerUnlocks::Unlocked("twr_lens"));
    save.blueprints.push_back("twr_lens");
    save.blueprints.push_back("twr_flare");  // Named by no tech: the blueprint alone unlocks it.
    // The blueprints were written straight into the save, so the unlock list has to be rebuilt by
    // hand.
    research.RefreshTowerUnlocks();
    EXPECT_TRUE(TowerUnlocks::Unlocked("twr_lens"));
    EXPECT_TRUE(TowerUnlocks::Unlocked("twr_flare"));
    EXPECT_FALSE(TowerUnlocks::Unlocked("twr_harpoon"));
    // The crossbow is available without any tech or blueprint.
    EXPECT_TRUE(TowerUnlocks::Unlocked("twr_crossbow"));
}

TEST_F(ResearchTest, BlueprintsComeAtMostOneChapterAheadUntilNoneIsLeft) {
    // Runs until nothing is left to grant, so the result doesn't depend on the random order.
    std::vector<std::string> granted;
    while (const auto name = research.GrantRandomBlueprint()) granted.push_back(*name);
    EXPECT_EQ(granted.size(), 4u);  // The chapter 2 kind and three towers; the chapter 3 kind is too far.
    EXPECT_FALSE(Has(save.blueprints, "vault"));
    EXPECT_TRUE(Has(save.blueprints, "tower"));
    // The returned text is the display name with a tower suffix, while the save stores ids.
    EXPECT_TRUE(Has(granted, "捕鲸叉炮（防御塔）"));
    EXPECT_TRUE(Has(save.unlockedTowers, "twr_harpoon"));
    const auto before = save.blueprints;
    EXPECT_FALSE(research.GrantRandomBlueprint());
    EXPECT_EQ(save.blueprints, before);
}

TEST(RefitTest, PricesAndBlocks) {
    const auto& guns = HarborRefit::Lines()[2];
    // Each level costs 1.6 times the one before, rounded only at the end. Level 4 is 60 × 1.6⁴ =
    // 393.2, so 393; multiplying the rounded 246 again would give 394.
    const int gold[] = {60, 96, 154, 246, 393, 629, 1007, 1611, 2577, 4123};
    // The amounts climb and then drop, as from 32 to 6 at level 3, so they don't follow the steady
    // growth of the gold.
    const int goods[] = {12, 22, 32, 6, 9, 12, 6, 10, 5, 8};
    for (int level = 0; level < 10; ++level) {
        EXPECT_EQ(HarborRefit::GoldCost(guns, level), gold[level]) << level;
        EXPECT_EQ(HarborRefit::GoodsCost(guns, level).amount, goods[level]) << level;
    }
    EXPECT_EQ(HarborRefit::GoldCost(HarborRefit::Lines()[0], 9), 2062);
    EXPECT_EQ(HarborRefit::GoldCost(HarborRefit::Lines()[1], 9), 2749);
    EXPECT_EQ(HarborRefit::GoodsCost(guns, 9).good, HarborGood::Tools);

    HarborSave save;
    // Exactly the price of the first level, so one purchase leaves no gold.
    save.goods[0] = 12;
    save.gold = 30;
    EXPECT_EQ(HarborRefit::Block(save, 0), std::nullopt);
    EXPECT_TRUE(HarborRefit::Buy(save, 0));
    EXPECT_EQ(save.refit, (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(save.gold, 0);
    EXPECT_EQ(HarborRefit::Block(save, 0), "金币不够");

    // A list that is too short counts its missing lines as level 0, and buying fills it up to five
    // entries.
    save.refit = {3};
    save.gold = 1000;
    EXPECT_EQ(HarborRefit::Block(save, 0), "码头缺面包");
    save.goods[static_cast<std::size_t>(HarborGood::Bread)] = 6;
    EXPECT_TRUE(HarborRefit::Buy(save, 0));
    EXPECT_EQ(save.refit, (std::vector<int>{4, 0, 0, 0, 0}));
    // Level 10 is the end of a line, and this block is reported before any price.
    save.refit[2] = 10;
    EXPECT_EQ(HarborRefit::Block(save, 2), "已满级");
    EXPECT_FALSE(HarborRefit::Buy(save, 2));
    EXPECT_EQ(HarborRefit::Level(save, "cargo"), 4);
    EXPECT_EQ(HarborRefit::Level(save, "nothing"), 0);
    // An index past the five lines is refused instead of reading outside the list.
    EXPECT_FALSE(HarborRefit::Buy(save, 7));
}

}  // namespace
