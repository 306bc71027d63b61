/*
 * Exercises one building on its own: its production cycle, its food needs, the problem it reports,
 * and its trip to and from stored form. Goods in stock and amounts reserved by porters are arrays
 * indexed by good, and the tests write them directly. Connection and staffing are plain flags that
 * nothing here updates, so each test sets them before it expects work to be done.
 */
#include "harbor/world/harbor_building_state.h"

#include "harbor/catalog/harbor_catalog.h"
#include "harbor/save/harbor_stored_building.h"

#include <gtest/gtest.h>

namespace {

TEST(HarborBuildingStateTest, AmountsRoundHalfToEvenAndStopAtTheCap) {
    HarborCatalog catalog;
    // With a bonus of 1.5, 1 gives 1.5 and rounds to 2, while 3 gives 4.5 and rounds to the even
    // 4. An amount of 0 still makes 1.
    const std::pair<int, int> made[] = {{1, 2}, {3, 4}, {0, 1}, {2, 3}};
    for (const auto& [amount, expected] : made) {
        HarborBuildingDef def;
        def.produces = true;
        // Needing no workers leaves the road connection as the only condition for work.
        def.workers = 0;
        def.outputAmount = amount;
        HarborBuildingState building(def, {0, 0});
        building.connected = true;
        // One tick as long as the interval completes one cycle and returns the amount made.
        EXPECT_EQ(building.Tick(def.interval, catalog, 1.5f), expected) << amount;
    }
    HarborBuildingDef def;
    def.produces = true;
    def.workers = 0;
    def.outputAmount = 2;
    HarborBuildingState full(def, {0, 0});
    full.connected = true;
    // 5 + 2 would be 7, but output stops at 6; the building is then blocked and no longer busy.
    full.output = 5;
    full.Tick(def.interval, catalog, 1);
    EXPECT_EQ(full.output, 6);
    EXPECT_TRUE(full.Blocked());
    EXPECT_FALSE(full.Busy());
}

TEST(HarborBuildingStateTest, HousesTakeFoodUpToTheCapWithReservations) {
    HarborCatalog catalog;
    HarborBuildingDef def;
    def.foodConsumer = true;
    def.workers = 0;
    HarborBuildingState house(def, {0, 0});
    EXPECT_EQ(house.Needs(HarborGood::Fish, catalog), 0);  // Not connected.
    house.connected = true;
    house.stock[static_cast<std::size_t>(HarborGood::Fish)] = 2;
    // The cap of 3 counts foods together: 2 fish leave room for 1 cake.
    EXPECT_EQ(house.Needs(HarborGood::Cake, catalog), 1);
    // A cake on its way fills the last place, so a second porter is not sent.
    house.reservedIn[static_cast<std::size_t>(HarborGood::Cake)] = 1;
    EXPECT_EQ(house.Needs(HarborGood::Cake, catalog), 0);
    EXPECT_EQ(house.Needs(HarborGood::Wood, catalog), 0);
    house.Deliver(HarborGood::Cake, 1);
    // Cake is eaten before fish, although the fish was there first.
    EXPECT_EQ(house.Eat(), HarborGood::Cake);
    EXPECT_EQ(house.Eat(), HarborGood::Fish);
}

TEST(HarborBuildingStateTest, ProblemsInTheirOrder) {
    HarborBuildingDef def;
    def.produces = true;
    def.inputs = {{HarborGood::Cotton, 2}};
    HarborBuildingState building(def, {0, 0});
    EXPECT_EQ(building.Problem(), "未通路");  // Before the missing workers.
    building.connected = true;
    EXPECT_EQ(building.Problem(), "缺工人");
    building.staffed = true;
    HarborCatalog catalog;
    building.Tick(1, catalog, 1);
    EXPECT_EQ(building.Problem(), "缺棉花");
    // No tick is needed after this: the shortage is judged against the stock at the time of
    // asking.
    building.stock[static_cast<std::size_t>(HarborGood::Cotton)] = 2;
    EXPECT_EQ(building.Problem(), std::nullopt);  // Nothing short any more.
    // Taking more than is there leaves output at 0, never below.
    building.PickUp(3);
    EXPECT_EQ(building.output, 0);
}

TEST(HarborBuildingStateTest, StoreAndRestoreRepairWhatIsOutOfRange) {
    HarborCatalog catalog;
    HarborBuildingDef def;
    def.id = "bakery";
    HarborBuildingState building(def, {2, -1});
    HarborStoredBuilding stored;
    stored.output = -3;
    // 30 entries are more than there are goods; the extra 6 are dropped, and 24 are stored again.
    stored.stock = std::vector<int>(30, 1);
    stored.stock[0] = -2;
    stored.resident = "阿满";
    building.Restore(stored, catalog);
    EXPECT_EQ(building.output, 0);
    EXPECT_EQ(building.Stock(HarborGood::Wood), 0);
    EXPECT_EQ(building.Stock(HarborGood::Jewelry), 1);
    const HarborStoredBuilding again = building.Store();
    // The stored record was given no id or position, so both come from the definition and tile the
    // building was made with.
    EXPECT_EQ(again.id, "bakery");
    EXPECT_EQ(again.Coord(), (HexCoord{2, -1}));
    EXPECT_EQ(again.stock.size(), 24u);
    EXPECT_EQ(again.resident, "阿满");
}

}  // namespace
