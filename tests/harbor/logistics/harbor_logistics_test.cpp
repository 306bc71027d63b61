/*
 * Tests how porters choose, book, carry and drop goods on a small island with one road. `Lay` sets
 * up buildings and roads; a test then either lets `Run` play frames or hands a loose porter to
 * `TryAssign` to look at a single decision. Booked amounts sit in `reservedOut`, `reservedIn` and
 * the dock's own reservations, and have to be released as goods move. Above it all stands one
 * rule: moving goods or demolishing buildings neither makes nor loses any, which `Everywhere`
 * counts.
 */
#include "engine/core/random.h"
#include "harbor/catalog/harbor_building_def.h"
#include "harbor/logistics/logistics_fixture.h"

#include <gtest/gtest.h>

namespace {

// The south road runs from the dock up to the centre; (1, 2) and (-1, 2) stand beside it.
const std::initializer_list<HexCoord> SouthRoad{{0, 3}, {0, 2}, {0, 1}};
constexpr HexCoord East{1, 2};
constexpr HexCoord West{-1, 2};
// Beside (0, 1), the far end of the road, and four tiles from the dock where East is two.
constexpr HexCoord North{1, 0};

// A saved building that already has goods at its door, since production is practically switched
// off in this world.
HarborStoredBuilding WithOutput(const char* id, HexCoord at, int output) {
    HarborStoredBuilding b = Stored(id, at.q, at.r);
    b.output = output;
    return b;
}

TEST(HarborLogisticsTest, PortersFetchOutputToTheDockAndFoodToTheHouses) {
    LogisticsWorld w;
    w.Lay({WithOutput("fishery", East, 3), Stored("house", West.q, West.r)}, SouthRoad);
    ASSERT_EQ(w.logistics.Total(), 2);
    const int fish = w.Everywhere(HarborGood::Fish);
    EXPECT_EQ(fish, 3);

    w.Run(20);
    EXPECT_EQ(w.At(East).output, 0);
    // Three fish reached the dock and the house took what it holds from there, never more than its cap.
    EXPECT_EQ(w.At(West).FoodStock(), w.catalog.houseFoodCap);
    // With the dock empty and three fish in total, all three lie in the house, so its food cap
    // here is 3.
    EXPECT_EQ(w.save.Goods(HarborGood::Fish), 0);
    EXPECT_EQ(w.Everywhere(HarborGood::Fish), fish);
    // Bookings are made when a job is assigned, so once every porter is idle they must be back at
    // zero. Any remainder would keep goods or room blocked for jobs that no longer exist.
    EXPECT_EQ(w.At(East).reservedOut, 0);
    EXPECT_EQ(w.At(West).reservedIn[GoodIndex(HarborGood::Fish)], 0);
    EXPECT_EQ(w.logistics.Busy(), 0);
}

TEST(HarborLogisticsTest, TheBestJobWinsAndTiesKeepTheEarlier) {
    struct Case {
        const char* what;
        std::vector<HarborStoredBuilding> placed;
        int dockFish;
        int dockCake;
        HexCoord expectFrom;  // The dock stands for a delivery.
        HarborGood expectGood;
    };
    // The lowest score wins, as the sums for the last case show: the pickup's 2.5 beats the
    // delivery's 5. The same sum explains the second case: East costs 2 + 2 - 1.5 = 2.5, while
    // North costs 4 + 4 - 4 * 1.5 = 2, so its four fish outweigh the longer walk.
    const std::vector<Case> cases{
        {"equal piles: the earlier building",
         {WithOutput("fishery", East, 2), WithOutput("fishery", West, 2)},
         0,
         0,
         East,
         HarborGood::Fish},
        {"a bigger pile pulls from further",
         {WithOutput("fishery", East, 1), WithOutput("fishery", North, 4)},
         0,
         0,
         North,
         HarborGood::Fish},
        {"a house gets cake before fish",
         {Stored("house", West.q, West.r)},
         5,
         1,
         LogisticsWorld::Dock,
         HarborGood::Cake},
        // From the dock: the pickup scores 2 + 2 - 1.5 = 2.5, the delivery 0 + 2 + 3 = 5.
        {"a pickup over a delivery",
         {WithOutput("fishery", East, 1), Stored("house", West.q, West.r)},
         5,
         0,
         East,
         HarborGood::Fish},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogisticsWorld w;
        w.save.AddGoods(HarborGood::Fish, c.dockFish);
        w.save.AddGoods(HarborGood::Cake, c.dockCake);
        w.Lay({}, SouthRoad);
        // `Lay` takes an initializer list, which a vector cannot be turned into, so the buildings
        // are added one by one. They therefore miss the network pass inside `Lay` and need the one
        // below.
        for (const HarborStoredBuilding& b : c.placed)
            w.layout.AddBuilding(*w.catalog.Building(b.id), b.Coord()).output = b.output;
        w.rules.economy.RecomputeNetwork();
        // This porter is not in the list that `logistics` owns. It can take a job, but `Update`
        // will not move it and `Everywhere` will not count what it carries.
        HarborPorter porter = w.Porter(LogisticsWorld::Dock);
        ASSERT_TRUE(w.logistics.TryAssign(porter));
        ASSERT_TRUE(porter.job);
        // A null `from` means the dock, and `CoordOf` turns it into the dock's tile, which lets
        // the table compare both kinds of job.
        EXPECT_EQ(w.logistics.CoordOf(porter.job->from), c.expectFrom);
        EXPECT_EQ(porter.job->good, c.expectGood);
        EXPECT_EQ(porter.Current(), HarborPorter::State::ToPickup);
    }
}

TEST(HarborLogisticsTest, PortersInOneRoundNeverBookTheSameGoods) {
    LogisticsWorld w;
    w.save.AddGoods(HarborGood::Fish, 2);
    w.Lay({WithOutput("fishery", East, 5), Stored("house", West.q, West.r)}, SouthRoad);
    HarborPorter first = w.Porter(LogisticsWorld::Dock);
    HarborPorter second = w.Porter(LogisticsWorld::Dock);
    HarborPorter third = w.Porter(LogisticsWorld::Dock);
    // The order matters: each call books its goods before the next porter looks, so the later ones
    // see only what is left.
    ASSERT_TRUE(w.logistics.TryAssign(first));
    ASSERT_TRUE(w.logistics.TryAssign(second));
    ASSERT_TRUE(w.logistics.TryAssign(third));
    // Four of the five fish at the door, then the last one, then the two in the dock for the house.
    EXPECT_EQ(first.job->amount, 4);
    EXPECT_EQ(second.job->from, &w.At(East));
    EXPECT_EQ(second.job->amount, 1);
    EXPECT_EQ(w.At(East).reservedOut, 5);
    // Null stands for the dock as the source.
    EXPECT_EQ(third.job->from, nullptr);
    EXPECT_EQ(third.job->amount, 2);
    EXPECT_EQ(w.logistics.ReservedAtDock(HarborGood::Fish), 2);
    HarborPorter fourth = w.Porter(LogisticsWorld::Dock);
    // All five fish at the door and both in the dock are booked. The house still has room for one
    // more, but there is nothing left to bring.
    EXPECT_FALSE(w.logistics.TryAssign(fourth));
}

TEST(HarborLogisticsTest, APorterTakesWhatIsLeftAndTheHouseExpectsOnlyThat) {
    LogisticsWorld w;
    w.save.AddGoods(HarborGood::Fish, 3);
    w.Lay({Stored("house", West.q, West.r)}, SouthRoad);
    HarborPorter porter = w.Porter(LogisticsWorld::Dock);
    ASSERT_TRUE(w.logistics.TryAssign(porter));
    ASSERT_EQ(porter.job->amount, 3);
    // The stock was sold meanwhile.
    w.save.AddGoods(HarborGood::Fish, -2);
    // Calling this directly skips the walk and goes straight to the pickup. Three fish were booked
    // and two are gone, so the load shrinks to one. The house's expected amount must shrink with
    // it, or room would stay blocked for fish that never come.
    w.logistics.Arrived(porter);
    EXPECT_EQ(porter.job->amount, 1);
    EXPECT_EQ(w.At(West).reservedIn[GoodIndex(HarborGood::Fish)], 1);
    EXPECT_EQ(w.logistics.ReservedAtDock(HarborGood::Fish), 0);
    EXPECT_EQ(w.save.Goods(HarborGood::Fish), 0);
    EXPECT_EQ(porter.Current(), HarborPorter::State::ToDrop);
}

TEST(HarborLogisticsTest, GoodsTheDockRefusesGoStraightToWhoNeedsThem) {
    LogisticsWorld w;
    w.rules.economy.SetDockAccept(HarborGood::Fish, false);
    w.Lay({WithOutput("fishery", East, 3)}, SouthRoad);
    HarborPorter porter = w.Porter(LogisticsWorld::Dock);
    // Nobody needs fish yet: it stays at the door.
    EXPECT_FALSE(w.logistics.TryAssign(porter));
    w.layout.AddBuilding(*w.catalog.Building("house"), West);
    w.rules.economy.RecomputeNetwork();
    ASSERT_TRUE(w.logistics.TryAssign(porter));
    // A target other than null means the fish go from door to house without passing through the
    // dock.
    EXPECT_EQ(porter.job->to, &w.At(West));
    EXPECT_EQ(porter.job->amount, w.catalog.houseFoodCap);
}

TEST(HarborLogisticsTest, AJobWithoutAWalkIsPassedOverForTheNextBest) {
    // A fishery right beside the dock counts as connected without any road, but no porter can walk to it.
    LogisticsWorld w;
    // The first fishery has the bigger pile and touches the dock, so it is the tempting choice.
    // Its neighbours hold no road, though, while (2, 1) lies beside the road tiles (1, 2) and (1,
    // 1).
    w.Lay({WithOutput("fishery", {-1, 4}, 6), WithOutput("fishery", {2, 1}, 1)}, {{1, 3}, {1, 2}, {1, 1}});
    ASSERT_TRUE(w.At({-1, 4}).connected);
    HarborPorter porter = w.Porter(LogisticsWorld::Dock);
    ASSERT_TRUE(w.logistics.TryAssign(porter));
    EXPECT_EQ(porter.job->from, &w.At({2, 1}));
    // Passing over a job must leave no booking behind, or the six fish would stay blocked even
    // after a road is built.
    EXPECT_EQ(w.At({-1, 4}).reservedOut, 0);
}

TEST(HarborLogisticsTest, CartsCarryMoreOnceResearched) {
    // A porter carries 4 by hand; the cart adds 2 and the wagon another 4, for 10 with both.
    const std::pair<std::vector<std::string>, int> cases[] = {{{}, 4}, {{"cart"}, 6}, {{"cart", "wagon"}, 10}};
    for (const auto& [techs, capacity] : cases) {
        LogisticsWorld w;
        w.save.techs = techs;
        w.Lay({WithOutput("fishery", East, 6)}, SouthRoad);
        w.catalog.outputCap = 12;
        // The pile has to be larger than the biggest load of 10, so that the porter's capacity and
        // not the stock decides the amount.
        w.At(East).output = 12;
        HarborPorter porter = w.Porter(LogisticsWorld::Dock);
        ASSERT_TRUE(w.logistics.TryAssign(porter));
        EXPECT_EQ(porter.job->amount, capacity);
        // The wagon flag is set on the porters that `logistics` owns, so this checks one of those
        // and not the loose porter above. The cart alone does not set it.
        w.logistics.Sync();
        EXPECT_EQ(w.logistics.Porters().front()->wagon, capacity == 10);
    }
}

TEST(HarborLogisticsTest, PortersFollowThePlacesOfWorkingBuildings) {
    LogisticsWorld w;
    w.Lay({Stored("porters", East.q, East.r), Stored("house", West.q, West.r)}, SouthRoad);
    // The dock's two and the depot's three, once the house gives the depot its workers.
    EXPECT_EQ(w.logistics.Total(), 5);
    w.save.AddGoods(HarborGood::Fish, 3);
    // All three fish fit into one load and fill the house, so one porter is busy and the others
    // find no work.
    w.Run(0.5f);
    ASSERT_EQ(w.logistics.Busy(), 1);
    EXPECT_TRUE(w.build.Demolish(East));
    // Demolishing does not change the porters by itself; the sync runs inside `Run`, once the
    // network has been recomputed.
    w.Run(0.1f);
    // The idle depot porters leave at once; the dock keeps its own.
    EXPECT_EQ(w.logistics.Total(), 2);
    w.Run(30);
    EXPECT_EQ(w.At(West).FoodStock(), 3);
}

TEST(HarborLogisticsTest, AnIdlePorterAwayFromHomeWalksBack) {
    LogisticsWorld w;
    w.save.AddGoods(HarborGood::Fish, 1);
    w.Lay({Stored("house", West.q, West.r)}, SouthRoad);
    // Taken as a reference because the test follows this one porter through both runs.
    const HarborPorter& porter = *w.logistics.Porters().front();
    // Long enough to deliver the fish, but too short for the wait before going home, so the porter
    // still stands at the house.
    w.Run(6);
    ASSERT_EQ(w.At(West).FoodStock(), 1);
    EXPECT_EQ(porter.at, West);
    EXPECT_EQ(porter.Current(), HarborPorter::State::Idle);
    // The full wait plus six seconds for the walk back.
    w.Run(HarborLogistics::IdleHomeSeconds + 6);
    EXPECT_EQ(porter.at, LogisticsWorld::Dock);
    EXPECT_EQ(porter.Current(), HarborPorter::State::Idle);
}

TEST(HarborLogisticsTest, DemolishingUnderWalkingPortersLosesNothing) {
    LogisticsWorld w;
    w.Lay({WithOutput("fishery", East, 4), WithOutput("fishery", North, 6), Stored("house", West.q, West.r)},
          SouthRoad);
    w.save.AddGoods(HarborGood::Fish, 2);
    // Half a second puts porters on their way with jobs that involve the buildings about to go.
    w.Run(0.5f);
    ASSERT_GT(w.logistics.Busy(), 0);
    const int fish = w.Everywhere(HarborGood::Fish);
    // Half of each fishery's price comes back, but no fish: only the fish on the island count.
    EXPECT_TRUE(w.build.Demolish(North));
    EXPECT_EQ(w.Everywhere(HarborGood::Fish), fish);
    // More walking in between makes the second demolition meet the porters at another stage of
    // their jobs.
    w.Run(1.5f);
    EXPECT_TRUE(w.build.Demolish(West));
    EXPECT_EQ(w.Everywhere(HarborGood::Fish), fish);
    w.Run(20);
    EXPECT_EQ(w.Everywhere(HarborGood::Fish), fish);
    EXPECT_EQ(w.logistics.Busy(), 0);
    // There are 4 + 6 + 2 = 12 fish. With the house gone nothing takes food any more, so all of
    // them must end up in the dock.
    EXPECT_EQ(w.save.Goods(HarborGood::Fish), fish);
}

TEST(HarborLogisticsTest, NoGoodAppearsOrVanishesWhileRoadsAndBuildingsComeAndGo) {
    // A fixed seed repeats the same sequence on each run, so a failing round can be reproduced.
    Random::InitState(20261229);
    LogisticsWorld w;
    const std::vector<HexCoord> roads{{0, 3}, {0, 2}, {0, 1}, {1, 1}, {-1, 1}, {-1, 3}};
    const std::vector<HexCoord> lots{East, West, North, {-1, 0}, {2, 1}, {-2, 3}};
    w.Lay({WithOutput("fishery", East, 6), WithOutput("fishery", North, 6), Stored("house", West.q, West.r),
           Stored("porters", -2, 3)},
          {{0, 3}, {0, 2}, {0, 1}, {1, 1}, {-1, 1}, {-1, 3}});
    w.save.AddGoods(HarborGood::Fish, 5);
    w.save.AddGoods(HarborGood::Wood, 1000);
    int expected = w.Everywhere(HarborGood::Fish);
    const char* kinds[] = {"fishery", "house", "porters"};
    for (int round = 0; round < 300; ++round) {
        // The upper bound is excluded: `action` runs from 0 to 3 and `pick` from 0 to 5, which
        // keeps it inside both six-entry lists.
        const int action = Random::Range(0, 4);
        const int pick = Random::Range(0, 6);
        const HexCoord lot = lots[static_cast<std::size_t>(pick)];
        switch (action) {
        case 0: w.build.Demolish(roads[static_cast<std::size_t>(pick)]); break;
        case 1: w.build.BuildRoad(roads[static_cast<std::size_t>(pick)], true); break;
        case 2: w.build.Demolish(lot); break;
        default:
            if (w.layout.BuildingAt(lot) == nullptr && !w.layout.IsRoad(lot)) {
                // The kind depends on the lot's index, so a lot gets the same kind each time: 0
                // and 3 a fishery, 1 and 4 a house, 2 and 5 a depot.
                HarborBuildingState& b = w.layout.AddBuilding(*w.catalog.Building(kinds[pick % 3]), lot);
                if (b.Def().produces) {
                    b.output = 3;
                    // The one place in the loop where fish are created. Demolishing must leave the
                    // expected total alone.
                    expected += 3;
                }
                // Only marks the network; the recompute follows during the `Run` below, so porters
                // also meet a layout that has just changed.
                w.rules.economy.MarkNetworkDirty();
            }
        }
        // Checked before and after the walking, to tell a loss in the action itself from one in
        // the porters' frames.
        ASSERT_EQ(w.Everywhere(HarborGood::Fish), expected) << "round " << round << " action " << action;
        w.Run(0.25f);
        ASSERT_EQ(w.Everywhere(HarborGood::Fish), expected) << "round " << round << " walking";
        for (const HarborBuildingState* b : w.layout.Buildings()) {
            ASSERT_GE(b->reservedOut, 0);
            // Bookings above the pile would send a porter for goods that are not there, and
            // negative ones would offer goods twice.
            ASSERT_LE(b->reservedOut, b->output);
        }
    }
}

}  // namespace
