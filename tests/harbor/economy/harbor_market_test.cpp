/*
 * Tests how the market turns a good's stored factor into prices, trend arrows and news lines. The
 * factors and the current demand live in the save, so a test writes them there and asks the
 * market, or calls OnShipArrived to let one visit change them. The random generator is seeded
 * before each test, which makes the drift repeatable.
 */
#include "harbor/economy/harbor_market.h"

#include "engine/core/random.h"
#include "harbor/harbor_fixture.h"

#include <gtest/gtest.h>

namespace {

class MarketTest : public ::testing::Test {
protected:
    void SetUp() override { Random::InitState(7); }

    HarborCatalog catalog = SmallCatalog();
    HarborSave save;
    FixtureWorld world;
    HarborRules rules{save, catalog, world};
    HarborMarket& market = rules.market;

    void SetFactor(HarborGood good, float factor) { save.market[static_cast<std::size_t>(good)] = factor; }
};

TEST_F(MarketTest, PricesRoundHalfToEvenWithTheirFloors) {
    EXPECT_EQ(market.SellPrice(HarborGood::Jewelry), 110);
    EXPECT_EQ(market.BuyPrice(HarborGood::Jewelry), 149);  // 148.5 → 148, + 1.
    SetFactor(HarborGood::Wood, 0.7f);
    EXPECT_EQ(market.SellPrice(HarborGood::Wood), 1);
    EXPECT_EQ(market.BuyPrice(HarborGood::Wood), 3);
    save.techs.push_back("haggle");
    world.Place(*catalog.Building("clocktower"), {1, 0});
    rules.economy.RecomputeNetwork();
    // Needs both the haggle tech and the clocktower, and the network must be recomputed before the
    // tower counts.
    EXPECT_EQ(market.SellPrice(HarborGood::Gold), 53);  // 40 × 1.2 × 1.1 = 52.8.
}

TEST_F(MarketTest, HotGoodSellsAtItsMultiplierAndShowsTheTrend) {
    save.hotGood = GoodIndex(HarborGood::Cloth);
    save.hotShips = 1;
    save.hotMult = 3;
    EXPECT_EQ(market.Trend(HarborGood::Cloth), "暴涨");
    // 3 × 14. The demand multiplies the sale price.
    EXPECT_EQ(market.SellPrice(HarborGood::Cloth), 42);
    EXPECT_EQ(market.Hot(), HarborGood::Cloth);
    SetFactor(HarborGood::Wood, 1.18f);
    SetFactor(HarborGood::Stone, 0.85f);
    EXPECT_EQ(market.Trend(HarborGood::Wood), "↑");
    EXPECT_EQ(market.Trend(HarborGood::Stone), "↓");
    EXPECT_EQ(market.Trend(HarborGood::Fish), "");
    // The number of visits left decides whether a demand is running. The good stored in hotGood
    // may stay behind and must then be ignored.
    save.hotShips = 0;
    EXPECT_FALSE(market.Hot());
}

TEST_F(MarketTest, ADamagedFactorListIsRemade) {
    HarborSave damaged;
    // Two entries can't be matched to the goods, so the whole list is reset to 1 and even the
    // plausible 1.2 is dropped. A list of the right length keeps its entries, each limited to the
    // allowed range.
    damaged.market = {1.2f, 9.0f};
    HarborRules other(damaged, catalog, world);
    EXPECT_EQ(damaged.market, std::vector<float>(HarborGoodCount, 1.0f));
    HarborSave outOfRange;
    outOfRange.market.assign(HarborGoodCount, 9.0f);
    HarborRules clamped(outOfRange, catalog, world);
    EXPECT_EQ(outOfRange.market.front(), catalog.marketMax);
}

// Over many visits each factor stays in range and a step from 1 moves at most 0.102.
TEST_F(MarketTest, DriftStaysInRangeAndTheDemandLastsTwoVisits) {
    for (int visit = 0; visit < 200; ++visit) {
        // Starting each visit from 1 measures a single step, instead of a drift that builds up
        // over 200 visits.
        save.market.assign(HarborGoodCount, 1.0f);
        market.OnShipArrived();
        for (float factor : save.market) {
            EXPECT_GE(factor, catalog.marketMin);
            EXPECT_LE(factor, catalog.marketMax);
            // The extra 0.0001 leaves room for float rounding.
            EXPECT_LE(std::abs(factor - 1), 0.1021f);
        }
    }
    catalog.hotChance = 1;
    for (HarborBuildingDef& def : catalog.buildings) def.produces = false;
    // Ends any demand left over from the 200 visits, so the next arrival has to start a new one.
    save.hotShips = 0;
    save.goods[static_cast<std::size_t>(HarborGood::Tools)] =
        1;  // Nothing is producible: the dock's tools are the only candidate.
    market.OnShipArrived();
    ASSERT_EQ(market.Hot(), HarborGood::Tools);
    EXPECT_EQ(save.hotShips, 2);
    ASSERT_FALSE(market.News().empty());
    // Searching backwards from position 0 tests only the start of the line, because the multiplier
    // after it is drawn at random.
    EXPECT_EQ(market.News().front().rfind("大陆急缺工具！收购价 ×", 0), 0u);
    EXPECT_EQ(market.News().size(), 1u);  // No best or worst line without producible goods.
    market.OnShipArrived();
    EXPECT_EQ(market.News().front(), "工具还在暴涨（还剩 1 趟船）");
    save.goods[static_cast<std::size_t>(HarborGood::Tools)] = 0;
    market.OnShipArrived();  // The spell ends and no good qualifies for a new one.
    EXPECT_FALSE(market.Hot());
}

TEST_F(MarketTest, BestAndWorstLinesNameProducibleGoods) {
    // Without demand or random drift only the pull towards 1 remains, and it closes 15% of the
    // gap: 1.5 − 0.5 × 0.15 = 1.425.
    catalog.hotChance = 0;
    catalog.marketVolatility = 0;
    SetFactor(HarborGood::Fish, 1.5f);
    SetFactor(HarborGood::Bread, 0.7f);
    market.OnShipArrived();  // 1.5 pulls to 1.425, 0.7 to 0.745.
    ASSERT_EQ(market.News().size(), 2u);
    EXPECT_EQ(market.News()[0], "鱼行情不错（×1.43）");
    EXPECT_EQ(market.News()[1], "面包跌价了（×0.75），先囤着？");
}

}  // namespace
