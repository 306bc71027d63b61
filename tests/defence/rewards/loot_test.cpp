/*
 * Checks the rules that decide what loot appears: chances for ordinary kills, chests from elites
 * and bosses, streak rewards, prize tables and what each prize grants. Tests set the night and the
 * pity counters, pass in a fixed draw or trigger an event, then count the living drops or read the
 * bank. Those counters, the drops and the reward links are global, so cases within a test reset
 * what they depend on. Legendary drops have a nightly cap, which most of the kill and streak rules
 * consult.
 */
#include "defence/monsters/kill_combo.h"
#include "defence/rewards/reward_fixture.h"
#include "defence/towers/frenzy.h"

#include <fmt/core.h>

#include <map>

namespace {

class LootTest : public RewardFixture {
protected:
    // A rarity with no living drop has no entry in the map, so expected maps must leave it out
    // instead of listing it as 0.
    static std::map<LootRarity, int> Drops() {
        std::map<LootRarity, int> count;
        for (const LootDrop* drop : LootDrop::Live()) ++count[drop->Rarity()];
        return count;
    }
    static void ClearDrops() {
        // Loops over a copy, because destroying a drop can change the live list while it is being
        // walked.
        for (LootDrop* drop : std::vector<LootDrop*>(LootDrop::Live())) World::DestroyNow(drop->Owner());
    }
    const Vec3 point{2, 1, 0};
};

TEST_F(LootTest, AnOrdinaryKillsDropFollowsTheDrawTheNightAndTheLuck) {
    struct Row {
        int night;
        int since;
        int tonight;
        float v;
        std::optional<LootRarity> drop;
    };
    // On night 1 a common still drops at 0.15 and nothing at 0.16. On night 5 the limit is 0.008 +
    // 0.10245 = 0.11045, so 0.1 drops a common and 0.12 nothing.
    const std::vector<Row> rows{
        {1, 1, 0, 0.005f, LootRarity::Legendary},
        {1, 1, 0, 0.02f, LootRarity::Rare},
        {1, 1, 0, 0.15f, LootRarity::Common},
        {1, 1, 0, 0.16f, std::nullopt},
        {1, 1, 2, 0.005f, LootRarity::Rare},        // tonight's cap of 2 turns a legendary roll rare
        {1, 110, 0, 0.99f, LootRarity::Legendary},  // the 110th dry kill brings one
        {1, 110, 2, 0.99f, std::nullopt},           // unless tonight is full
        {5, 1, 2, 0.005f, LootRarity::Legendary},   // from night 5 the cap is 3
        {5, 1, 0, 0.12f, std::nullopt},             // chances shrink: 0.008 + 0.15 × 0.683
        {5, 1, 0, 0.1f, LootRarity::Common},
    };
    for (const Row& row : rows) {
        Loot::ResetRun();
        Loot::ResetNight(row.night);
        // The counters go in last, since ResetRun would set them back to zero. They are the kills
        // since a legendary, the night and tonight's legendaries, in that order.
        Loot::RestorePity({row.since, row.night, row.tonight, 0});
        EXPECT_EQ(Loot::OrdinaryRarity(row.v), row.drop) << row.night << " " << row.since << " " << row.v;
    }
    // The cap starts at 2 and grows by one on every fifth night: 2 + 5 / 5 = 3 and 2 + 10 / 5 = 4,
    // with 4 and 9 as the last nights before a step.
    for (const auto& [night, cap] : std::vector<std::pair<int, int>>{{1, 2}, {4, 2}, {5, 3}, {9, 3}, {10, 4}}) {
        Loot::ResetNight(night);
        EXPECT_EQ(Loot::LegendaryCap(), cap);
    }
    Loot::ResetNight(6);
    EXPECT_FLOAT_EQ(Loot::Scale(), 1.4f);
}

TEST_F(LootTest, ElitesDropChestsUntilTheNightIsFull) {
    Loot::OnKill(true, point);
    Loot::OnKill(true, point);
    EXPECT_EQ(Loot::LegendaryTonight(), 2);
    // Two chests have filled the night's cap of 2, so the third elite leaves a rare drop in their
    // place.
    Loot::OnKill(true, point);
    EXPECT_EQ((Drops()), (std::map<LootRarity, int>{{LootRarity::Rare, 1}, {LootRarity::Legendary, 2}}));
    EXPECT_EQ(Loot::LegendaryTotal(), 2);
    EXPECT_EQ(Loot::SinceLegendary(), 0) << "elites are not counted as dry kills";

    // Clearing removes the drops but not the counters, so the boss arrives on a night that is
    // already full.
    ClearDrops();
    Loot::BossDown("雾王", point);
    EXPECT_EQ((Drops()),
              (std::map<LootRarity, int>{{LootRarity::Common, 12}, {LootRarity::Rare, 3}, {LootRarity::Legendary, 1}}));
    EXPECT_EQ(Loot::LegendaryTonight(), 2) << "the boss's chest is outside the cap";
    EXPECT_EQ(Loot::LegendaryTotal(), 3);
    EXPECT_TRUE(Frenzy::Active());
    ASSERT_FALSE(GameHUD::Shouts().empty());
    EXPECT_EQ(GameHUD::Shouts().back().text, "击败巨型雾王！");
    EXPECT_EQ(GameHUD::Shouts().back().sub, "灯火狂热：攻速 ×1.5");
}

TEST_F(LootTest, StreakMilestonesPayTheirDrops) {
    struct Row {
        int count;
        bool full;
        int commons, rares, legendaries;
    };
    // The commons follow 2 + count / 10 in whole numbers: 35 gives 2 + 3 = 5 and 200 gives 22. The
    // rare one is absent at 10 and present from 35 on; the chest comes at 100 and 200, unless the
    // night is full.
    for (const Row& row : std::vector<Row>{{10, false, 3, 0, 0},
                                           {35, false, 5, 1, 0},
                                           {50, false, 7, 1, 0},
                                           {100, false, 12, 1, 1},
                                           {100, true, 12, 1, 0},
                                           {200, false, 22, 1, 1}}) {
        ClearDrops();
        Loot::ResetNight(1);
        // A count of 2 on night 1 equals the cap, which is how the row marked full withholds its
        // chest.
        Loot::RestorePity({0, 1, row.full ? 2 : 0, 0});
        Loot::OnMilestone(row.count);
        std::map<LootRarity, int> drops = Drops();
        EXPECT_EQ(drops[LootRarity::Common], row.commons) << row.count;
        // Indexing the map adds a 0 for a rarity that did not drop, so those rows compare without
        // a lookup.
        EXPECT_EQ(drops[LootRarity::Rare], row.rares) << row.count;
        EXPECT_EQ(drops[LootRarity::Legendary], row.legendaries) << row.count;
    }
    EXPECT_EQ(GameHUD::Shouts().back().text, "200 连杀！灯火狂热");

    ClearDrops();
    RewardLinks::Current().sessionNotPlaying = [] { return true; };
    KillCombo::Milestone.Emit(10);
    EXPECT_TRUE(Drops().empty()) << "milestones after the run has ended are ignored";
}

TEST_F(LootTest, ThePityCountersRestoreOnlyWhole) {
    Loot::RestorePity({7, 4, 1, 9});
    EXPECT_EQ(Loot::CapturePity(), (std::array<int, 4>{7, 4, 1, 9}));
    // A list of the wrong length is ignored as a whole, so it cannot leave some counters new and
    // others old.
    Loot::RestorePity({1, 2, 3});
    EXPECT_EQ(Loot::CapturePity(), (std::array<int, 4>{7, 4, 1, 9})) << "three numbers change nothing";
    Loot::ResetRun();
    // A new run clears the three counts but keeps night 4.
    EXPECT_EQ(Loot::CapturePity(), (std::array<int, 4>{0, 4, 0, 0})) << "the night waits for the next plan";
}

TEST_F(LootTest, PrizesAndMultipliersFollowTheirTables) {
    const std::vector<std::tuple<float, bool, ChestPrize>> prizes{
        {0.2f, true, ChestPrize::Supplies},      {0.5f, true, ChestPrize::OilSpring},
        {0.7f, true, ChestPrize::Memories},      {0.85f, true, ChestPrize::TowerBlessing},
        {0.85f, false, ChestPrize::FlashRefill}, {0.95f, true, ChestPrize::FlashRefill}};
    for (const auto& [v, canTake, prize] : prizes) EXPECT_EQ(Loot::PrizeFor(v, canTake), prize) << v;
    // A draw of 0.5 still belongs to the first face and 0.51 to the second; 1 itself stays on the
    // last.
    const std::vector<std::pair<float, int>> faces{{0, 1},     {0.5f, 1},  {0.51f, 2},  {0.8f, 2},
                                                   {0.93f, 3}, {0.97f, 5}, {0.99f, 10}, {1, 10}};
    for (const auto& [v, m] : faces) EXPECT_EQ(Loot::MultiplierFor(v), m) << v;
}

TEST_F(LootTest, SuppliesPayEveryBasicResourceButPlentifulFood) {
    bank->SetAll(std::vector<ResourceAmount>{});
    const std::string text = Loot::GrantPrize(ChestPrize::Supplies, 2, point);
    const int each = bank->Get(ResourceType::Wood);
    // The multiplier of 2 makes the amount even, so half of it for the oil leaves no remainder.
    EXPECT_EQ(each % 2, 0);
    EXPECT_GE(each, 16);
    EXPECT_EQ(bank->Get(ResourceType::Stone), each);
    EXPECT_EQ(bank->Get(ResourceType::Food), each);
    EXPECT_EQ(bank->Get(ResourceType::Oil), each / 2);
    EXPECT_EQ(text, fmt::format("木 / 石 / 鱼各 +{}，灯油 +{}", each, each / 2));

    // The limit moves with daily food: at 10 it is 60 + 40 = 100, which the stock merely equals,
    // and at 5 it is 80, which 100 exceeds.
    bank->SetAll(std::vector<ResourceAmount>{{ResourceType::Food, 100}});
    RewardLinks::Current().dailyFood = [] { return 10; };
    EXPECT_FALSE(Loot::FoodPlenty()) << "100 is not above 60 + 4 × 10";
    RewardLinks::Current().dailyFood = [] { return 5; };
    ASSERT_TRUE(Loot::FoodPlenty());
    Loot::GrantPrize(ChestPrize::Supplies, 1, point);
    // Plentiful food is skipped and not swapped for something else in the bank's food count, so it
    // stays at exactly 100.
    EXPECT_EQ(bank->Get(ResourceType::Food), 100);
    EXPECT_GT(bank->Get(ResourceType::Wood), 0);
    // The roll is random, so it is repeated often enough that a food reward would be very likely
    // to show.
    for (int i = 0; i < 60; ++i) EXPECT_NE(Loot::RollCommon()[0].type, ResourceType::Food) << "food is plenty";
    const std::vector<ResourceAmount> rare = Loot::RollRare();
    ASSERT_EQ(rare.size(), 3u);
    EXPECT_EQ(rare[0].type, ResourceType::Wood);
    EXPECT_EQ(rare[1].type, ResourceType::Stone);
    EXPECT_EQ(rare[2], ResourceAmount(ResourceType::Oil, 2));
}

TEST_F(LootTest, ABlessingUpgradesAtMostThreeTowersThatCanTakeIt) {
    std::vector<Building*> towers;
    for (int i = 0; i < 5; ++i) towers.push_back(&Build(tower));
    Building& busy = *towers[4];
    // One of the five is made busy beforehand, leaving four that can take an upgrade.
    upgrades->FreeUpgrade(&busy);
    // A multiplier of 10 is cut to three towers, which with the busy one makes 4 upgrading. The
    // next blessing takes the last free tower and uses the wording for a single one.
    EXPECT_EQ(Loot::GrantPrize(ChestPrize::TowerBlessing, 10, point), "3 座防御塔免费升级");
    EXPECT_EQ(std::count_if(towers.begin(), towers.end(), [](Building* b) { return b->IsUpgrading(); }), 4);
    EXPECT_EQ(Loot::GrantPrize(ChestPrize::TowerBlessing, 1, point), "一座防御塔免费升级");
    EXPECT_EQ(std::count_if(towers.begin(), towers.end(), [](Building* b) { return b->IsUpgrading(); }), 5);
    // With no tower left to upgrade, the prize roll itself must avoid blessings.
    for (int i = 0; i < 30; ++i) EXPECT_NE(Loot::RollPrize(), ChestPrize::TowerBlessing) << "every tower is busy";

    int memories = 0;
    RewardLinks::Current().addBonusMemories = [&memories](int m) { memories += m; };
    // Each step of the multiplier is worth 3 memories, so 3 × 3 = 9 go through the link.
    EXPECT_EQ(Loot::GrantPrize(ChestPrize::Memories, 3, point), "永久灯塔记忆 +9（失败也保留）");
    EXPECT_EQ(memories, 9);
}

}  // namespace
