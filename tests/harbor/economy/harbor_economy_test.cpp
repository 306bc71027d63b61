/*
 * Runs the harbor's economy against a small catalogue and a fixture world, and reads the outcome
 * from the save, the building states and the outbox. Buildings are placed first, then
 * RecomputeNetwork works out connections, staffing and bonuses, and only then do Cycle and
 * TickProduction give meaningful results. Cycle feeds houses and collects their tax, while
 * TickProduction advances the workplaces. Trade hangs on the ship, whose visit is driven by
 * UpdateShip with the time passed and the ship's current state.
 */
#include "harbor/economy/harbor_economy.h"

#include "harbor/harbor_fixture.h"

#include <gtest/gtest.h>

namespace {

class EconomyTest : public ::testing::Test {
protected:
    HarborCatalog catalog = SmallCatalog();
    HarborSave save;
    FixtureWorld world;
    // Members are built in the order they are declared, so the save, catalog and world must stand
    // above the rules that take them, and the economy reference below must come after the rules.
    HarborRules rules{save, catalog, world};
    HarborEconomy& economy = rules.economy;

    const HarborBuildingDef& Def(const char* id) { return *catalog.Building(id); }
    HarborBuildingState& House(HexCoord at, bool connected = true) {
        HarborBuildingState& house = world.Place(Def("house"), at, connected);
        return house;
    }
    // An update of zero seconds in the docked state starts a visit without using up any of the
    // stay. That is enough to open trade and to trigger the automatic export.
    void Dock() { economy.UpdateShip(0, ShipState::Docked, false, false); }
};

// The tax of a meal, with and without a connected garden two steps away (half to even).
TEST_F(EconomyTest, HousesEatTheBestFoodAndPayItsTax) {
    struct Case {
        HarborGood food;
        bool garden;
        int tax;
    };
    // A garden multiplies the tax by 1.5. Fish gives 3 × 1.5 = 4.5, which rounds to the even 4,
    // while bread gives 9 × 1.5 = 13.5, which rounds to the even 14. Plain rounding up would make
    // the fish case 5.
    for (const Case c :
         {Case{HarborGood::Cake, false, 40}, Case{HarborGood::Cake, true, 60}, Case{HarborGood::Fish, true, 4},
          Case{HarborGood::Bread, true, 14}, Case{HarborGood::Cheese, true, 20}, Case{HarborGood::Fish, false, 3}}) {
        FixtureWorld local;
        HarborSave s;
        HarborRules r(s, catalog, local);
        HarborBuildingState& house = local.Place(Def("house"), {0, 0});
        house.stock[static_cast<std::size_t>(c.food)] = 1;
        // Adds instead of assigning, so the fish cases start with two fish and the others with one
        // fish beside the better food.
        house.stock[static_cast<std::size_t>(HarborGood::Fish)] += 1;
        if (c.garden) local.Place(Def("garden"), {2, 0});
        // Stands in every case, so the cases without a near garden would pay 1.5 times too much if
        // the range reached three steps.
        local.Place(Def("garden"), {3, 0});  // Three steps away: too far to count.
        r.economy.RecomputeNetwork();
        const int before = s.gold;
        r.economy.Cycle();
        EXPECT_EQ(s.gold - before, c.tax) << static_cast<int>(c.food) << " garden " << c.garden;
        // One meal is eaten per cycle: the better food is used up, and of two fish one is left.
        EXPECT_EQ(house.Stock(c.food), c.food == HarborGood::Fish ? 1 : 0);
    }
}

TEST_F(EconomyTest, HungryAndDisconnectedHouses) {
    // This house is connected but has no food, so it is the one counted as hungry.
    House({0, 0});
    HarborBuildingState& far = House({5, 5}, false);
    far.stock[static_cast<std::size_t>(HarborGood::Cake)] = 1;
    economy.RecomputeNetwork();
    const int before = save.gold;
    economy.Cycle();
    EXPECT_EQ(save.gold, before);
    EXPECT_EQ(economy.HungryHouses(), 1);
    EXPECT_EQ(far.Stock(HarborGood::Cake), 1);  // Not connected: it neither eats nor counts.
    EXPECT_EQ(rules.outbox.LastToast(), "1 座小屋没饭吃，不交税（多建渔屋，或让码头收鱼）");
}

// Staffing goes to the kinds with more porters first; a kind that does not fit is passed over.
TEST_F(EconomyTest, StaffingFavoursPorters) {
    for (bool portersFirst : {true, false}) {
        HarborCatalog c = SmallCatalog();
        // The carriers are set by position in SmallCatalog, so reordering that list would change
        // the wrong kinds. The quoted names give the expected entries.
        c.buildings[5].carriers = portersFirst ? 3 : 0;  // "porters", needing 4
        c.buildings[6].carriers = portersFirst ? 0 : 1;  // "workshop", needing 2
        FixtureWorld w;
        HarborSave s;
        // One resident of the save and the four housed by the dock make the five counted below.
        s.residents.resize(1);
        HarborRules r(s, c, w);
        w.Place(*c.Building("dock"), {0, 0}, false);  // Fixed, so connected without a road: 4 residents.
        // Both references are read after further buildings are placed, so the fixture world has to
        // keep earlier states where they are.
        HarborBuildingState& big = w.Place(*c.Building("porters"), {1, 0});
        HarborBuildingState& small = w.Place(*c.Building("workshop"), {2, 0});
        HarborBuildingState& cut = w.Place(*c.Building("workshop"), {3, 0}, false);
        r.economy.RecomputeNetwork();
        EXPECT_EQ(r.economy.Residents(), 5);
        // 4 for the porters and 2 for each of the two workshops.
        EXPECT_EQ(r.economy.WorkersNeeded(), 8);  // The disconnected workshop counts too.
        EXPECT_EQ(big.staffed, portersFirst);
        EXPECT_EQ(small.staffed, !portersFirst);
        EXPECT_FALSE(cut.staffed);
        // With five residents, porters first take 4 and leave 1, too few for the workshop. When
        // the workshop goes first it takes 2 and leaves 3, too few for the porters. The
        // disconnected workshop stays empty even though those 3 would be enough.
        EXPECT_EQ(r.economy.FreeWorkers(), portersFirst ? 1 : 3);
    }
}

TEST_F(EconomyTest, ProductionMultiplierCapAndStarving) {
    HarborBuildingState& fishery = world.Place(Def("fishery"), {1, 0});
    HarborBuildingState& bakery = world.Place(Def("bakery"), {2, 0});
    save.residents.resize(4);
    save.techs.push_back("smoking");
    economy.RecomputeNetwork();
    economy.TickProduction(10);
    EXPECT_EQ(fishery.output, 2);  // 1 × 1.5 rounds to 2.
    EXPECT_TRUE(bakery.starved);
    EXPECT_EQ(bakery.Problem(), "缺小麦");
    // A starved workplace gathers no progress, so the ten seconds spent without wheat are not
    // credited once wheat arrives.
    EXPECT_EQ(bakery.timer, 0.0f);
    // Another batch of 2 would make 7, but the store stops at 6 and the building reports that it
    // is full.
    fishery.output = 5;
    economy.TickProduction(10);
    EXPECT_EQ(fishery.output, 6);
    EXPECT_EQ(fishery.Problem(), "堆满了");
    bakery.stock[static_cast<std::size_t>(HarborGood::Wheat)] = 2;
    bakery.resident = "阿满";
    economy.TickProduction(7);  // 7 × 1.5 passes the 10 s interval.
    EXPECT_EQ(bakery.output, 1);
    EXPECT_EQ(bakery.Stock(HarborGood::Wheat), 0);
}

TEST_F(EconomyTest, TradeNeedsTheShipAndTheGold) {
    save.goods[static_cast<std::size_t>(HarborGood::Fish)] = 5;
    EXPECT_FALSE(economy.Sell(HarborGood::Fish, 3));  // No ship yet.
    Dock();
    // Read before the sale, so the expected income rests on the price the sale began with.
    const int price = economy.SellPrice(HarborGood::Fish);
    const int gold = save.gold;
    // Asking for 12 with 5 in stock still succeeds, and both the gold and the export count follow
    // the 5 really sold.
    EXPECT_TRUE(economy.Sell(HarborGood::Fish, 12));  // Sells only what the dock holds.
    EXPECT_EQ(save.Goods(HarborGood::Fish), 0);
    EXPECT_EQ(save.gold, gold + 5 * price);
    EXPECT_EQ(save.exported[static_cast<std::size_t>(HarborGood::Fish)], 5);
    EXPECT_FALSE(economy.Sell(HarborGood::Fish, 1));

    // One coin too few must refuse the purchase without delivering anything, and exactly the price
    // must be accepted and leave zero.
    save.gold = economy.BuyPrice(HarborGood::Jewelry) - 1;
    rules.outbox.Clear();
    EXPECT_FALSE(economy.Buy(HarborGood::Jewelry, 1));
    EXPECT_EQ(rules.outbox.LastToast(), "金币不够");
    EXPECT_EQ(save.Goods(HarborGood::Jewelry), 0);
    save.gold += 1;
    EXPECT_TRUE(economy.Buy(HarborGood::Jewelry, 1));
    EXPECT_EQ(save.gold, 0);
    EXPECT_EQ(save.Goods(HarborGood::Jewelry), 1);
}

TEST_F(EconomyTest, AutoExportKeepsTenAndFiltersStayUnique) {
    economy.SetAutoExport(HarborGood::Wood, true);
    // Switching the same good on twice must leave one entry, so the list ends with two goods, not
    // three.
    economy.SetAutoExport(HarborGood::Wood, true);
    economy.SetAutoExport(HarborGood::Stone, true);
    EXPECT_EQ(save.autoExport.size(), 2u);
    save.goods[static_cast<std::size_t>(HarborGood::Wood)] = 14;
    save.goods[static_cast<std::size_t>(HarborGood::Stone)] = 10;
    // Docking sells what lies above ten: 14 wood gives 4 to the ship, and 10 stone gives none.
    Dock();
    EXPECT_EQ(save.Goods(HarborGood::Wood), 10);
    EXPECT_EQ(save.Goods(HarborGood::Stone), 10);
    EXPECT_EQ(save.exported[static_cast<std::size_t>(HarborGood::Wood)], 4);

    economy.SetDockAccept(HarborGood::Wheat, false);
    economy.SetDockAccept(HarborGood::Wheat, false);
    // The save lists refused goods, not accepted ones, so an empty list means that the dock takes
    // everything.
    EXPECT_EQ(save.dockReject, std::vector<int>{GoodIndex(HarborGood::Wheat)});
    EXPECT_FALSE(economy.DockAccepts(HarborGood::Wheat));
    economy.SetDockAccept(HarborGood::Wheat, true);
    EXPECT_TRUE(save.dockReject.empty());
}

// Away → arrive; docked: the stay waits while the trade panel is open, then the ship leaves.
TEST_F(EconomyTest, ShipVisitTimers) {
    // A new save's first ship is still away after 44 seconds and arrives within the next one.
    EXPECT_EQ(economy.UpdateShip(44, ShipState::Away, false, false).arrive, false);
    EXPECT_TRUE(economy.UpdateShip(1, ShipState::Away, false, false).arrive);
    const auto first = economy.UpdateShip(0.1f, ShipState::Docked, false, false);
    EXPECT_TRUE(first.showCaptain);
    EXPECT_NEAR(economy.ShipCountdown(), catalog.shipStay - 0.1f, 1e-4f);
    // Either of the last two flags stops the clock. Neither wait of 100 seconds uses up any of the
    // stay, or the 39 seconds after them would already send the ship off.
    EXPECT_FALSE(economy.UpdateShip(100, ShipState::Docked, true, false).leave);
    EXPECT_FALSE(economy.UpdateShip(100, ShipState::Docked, false, true).leave);
    EXPECT_FALSE(economy.UpdateShip(39, ShipState::Docked, false, false).leave);
    const auto last = economy.UpdateShip(1, ShipState::Docked, false, false);
    EXPECT_TRUE(last.leave);
    EXPECT_TRUE(last.hideCaptain);
    // Leaving also sets the wait for the next ship.
    EXPECT_EQ(save.shipTimer, catalog.shipInterval);
    EXPECT_FALSE(economy.UpdateShip(1, ShipState::Docked, false, false).showCaptain);  // Still leaving.
    // An update in the leaving state closes the visit, so the next docked update starts a new one
    // with a full stay.
    economy.UpdateShip(1, ShipState::Leaving, false, false);

    world.Place(Def("clocktower"), {1, 1});
    save.techs.push_back("trade");
    economy.RecomputeNetwork();
    economy.UpdateShip(0, ShipState::Docked, false, false);
    // The clocktower makes the stay half as long again. It counts only after RecomputeNetwork has
    // seen it.
    EXPECT_EQ(economy.ShipCountdown(), catalog.shipStay * 1.5f);
    economy.UpdateShip(60, ShipState::Docked, false, false);
    // The trade tech shortens the wait that is set when the ship leaves.
    EXPECT_EQ(save.shipTimer, catalog.shipIntervalWithTrade);
}

}  // namespace
