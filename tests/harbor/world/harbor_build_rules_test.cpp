/*
 * Builds and demolishes on a small test island and checks what each action does to the save, the
 * layout and the outbox. A validation returns a refusal text or nothing; the building calls show
 * that same text as a toast and leave the save alone when refused. Accepted actions pay at once,
 * and demolishing gives back part of the price. Roads form a network starting at the dock, and the
 * economy reads that network too. The wood and gold sums depend on the order of the steps within a
 * test.
 */
#include "harbor/world/harbor_build_rules.h"

#include "harbor/world/harbor_building_state.h"
#include "harbor/world/harbor_world_fixture.h"

#include <gtest/gtest.h>

namespace {

// The dock at (0, 4) on the southern shore; the rest of the island is free.
class HarborBuildRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.save.buildings = {Stored("dock", 0, 4)};
        // The layout is derived from the save, so it must be rebuilt after the buildings are
        // written directly.
        world.layout.Rebuild(world.save, world.catalog);
        world.save.goods[static_cast<int>(HarborGood::Wood)] = 40;
        world.save.gold = 20;
    }

    const HarborBuildingDef& Def(std::string_view id) { return *world.catalog.Building(id); }
    // Skips the dock tile and (1, 2), where a test lays a road, because a deposit there would be
    // refused for being occupied. The result is empty if no other tile has that deposit.
    std::optional<HexCoord> Deposit(HarborDeposit kind) {
        for (const auto& [coord, k] : world.island.Deposits())
            if (k == kind && coord != HexCoord{0, 4} && coord != HexCoord{1, 2}) return coord;
        return std::nullopt;
    }

    HarborWorld world;
};

TEST_F(HarborBuildRulesTest, RefusalsComeInOrderAndChangeNothing) {
    // This tile is refused for the cliff flag and not for its height alone: a tile at 3.0 without
    // the flag can take a road in another test.
    world.map.Add({{-1, 3}, TerrainType::Grass, 1.2f, true, false});
    // Paid for before the save is copied below, so its 2 wood do not show up as a change.
    world.build.BuildRoad(HexCoord{1, 2}, true);
    const HexCoord ironTile = *Deposit(HarborDeposit::Iron);
    HexCoord noIron{-2, 1};
    ASSERT_NE(world.island.DepositAt(noIron), HarborDeposit::Iron);
    // Copies of the definition, so the shared catalog keeps its own values for the other cases.
    HarborBuildingDef locked = Def("house");
    locked.chapter = 3;
    HarborBuildingDef pricey = Def("house");
    pricey.cost = {{HarborGood::Wood, 99}};

    struct Case {
        const HarborBuildingDef* def;
        std::optional<HexCoord> tile;
        std::string refusal;
    };
    const Case cases[] = {
        {&Def("house"), std::nullopt, "选一块地"},
        {&Def("house"), HexCoord{9, 9}, "选一块地"},
        {&Def("house"), HexCoord{2, 0}, "山石上不能建"},
        {&Def("house"), HexCoord{0, 5}, "不能建在水上"},
        {&Def("house"), HexCoord{-1, 3}, "高崖上修不了路，建了也运不进货"},
        {&Def("house"), HexCoord{0, 0}, "那是岚婆的老灯塔"},
        {&Def("house"), HexCoord{0, 4}, "这里已经有建筑"},
        {&Def("house"), HexCoord{1, 2}, "这里是路"},
        {&Def("dock"), HexCoord{1, 1}, "预置建筑"},
        {&locked, HexCoord{1, 1}, "第3章解锁"},
        {&Def("lumber"), HexCoord{-1, 1}, "要挨着森林"},
        {&Def("pier"), HexCoord{1, 1}, "要挨着海或湖"},
        {&Def("ironmine"), noIron, "要建在铁矿矿脉上（地上有矿石堆的格子）"},
        {&pricey, HexCoord{1, 1}, "码头仓库材料不够（木99）"},
    };
    // A full copy to compare with after the loop, since a refused build must not take goods or
    // gold.
    const HarborSave before = world.save;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        EXPECT_EQ(world.build.Validate(*c.def, c.tile, true), c.refusal);
        // Cleared for each case, so the toast read below comes from this build and not an earlier
        // one.
        world.rules.outbox.Clear();
        EXPECT_EQ(world.build.Build(*c.def, c.tile), nullptr);
        EXPECT_EQ(world.rules.outbox.LastToast(), c.refusal);
        EXPECT_EQ(world.rules.outbox.toasts.back().tone, HarborTone::Coral);
        EXPECT_FALSE(world.rules.outbox.writeRequested);
    }
    EXPECT_EQ(world.save.goods, before.goods);
    EXPECT_EQ(world.save.gold, before.gold);
    // Only the dock is listed: the lighthouse at (0, 0) and the road block building but are not in
    // this list.
    EXPECT_EQ(world.layout.Buildings().size(), 1u);

    // The price alone does not refuse a tile when the cost is not asked; the right tiles are accepted.
    EXPECT_EQ(world.build.Validate(pricey, HexCoord{1, 1}, false), std::nullopt);
    EXPECT_EQ(world.build.Validate(Def("ironmine"), ironTile, true), std::nullopt);
    EXPECT_EQ(world.build.Validate(Def("lumber"), HexCoord{1, -2}, true), std::nullopt);
    EXPECT_EQ(world.build.Validate(Def("pier"), HexCoord{1, 3}, true), std::nullopt);
}

TEST_F(HarborBuildRulesTest, BuildingPaysAndDemolishingRefundsHalfAndEmptiesTheBuilding) {
    HarborBuildingState* lumber = world.build.Build(Def("lumber"), HexCoord{1, -2});
    ASSERT_NE(lumber, nullptr);
    EXPECT_EQ(world.save.Goods(HarborGood::Wood), 35);
    EXPECT_EQ(world.save.gold, 17);
    EXPECT_TRUE(world.rules.outbox.writeRequested);
    // Must stop the test on failure, since the lines below index into the list.
    ASSERT_EQ(world.rules.outbox.events.size(), 1u);
    EXPECT_EQ(world.rules.outbox.events[0].name, "harbor_build");
    // std::get throws if the property holds another type, so the value's type is checked here as
    // well.
    EXPECT_EQ(std::get<int>(world.rules.outbox.events[0].properties[1].second), 1);

    HarborBuildingState* smelter = world.build.Build(Def("smelter"), HexCoord{-1, 2});
    ASSERT_NE(smelter, nullptr);
    EXPECT_TRUE(world.save.everBuiltSmelter);
    // Sets up a building with goods on both sides: 3 made, 2 of them already claimed by a porter,
    // and 2 coal waiting as input.
    smelter->output = 3;
    smelter->reservedOut = 2;
    smelter->Deliver(HarborGood::Coal, 2);

    std::vector<HexCoord> told;
    // The callback gets the building itself, so it must run while the building still exists. It
    // holds the local list by reference and is valid only during this test.
    world.build.onRemoving = [&told](HarborBuildingState& b) { told.push_back(b.Coord()); };
    EXPECT_TRUE(world.build.Demolish(HexCoord{1, -2}));
    // Half of 5 wood comes back as 2 and half of 3 gold as 1: 35 becomes 37 and 17 becomes 18.
    EXPECT_EQ(world.save.Goods(HarborGood::Wood), 37);
    EXPECT_EQ(world.save.gold, 18);
    // Output a porter had claimed but not fetched is not lost with the building.
    EXPECT_TRUE(world.build.Demolish(HexCoord{-1, 2}));
    // The whole output of 3 returns, not just the 1 that was unclaimed, and the coal goes back
    // too.
    EXPECT_EQ(world.save.Goods(HarborGood::Iron), 3);
    EXPECT_EQ(world.save.Goods(HarborGood::Coal), 2);
    EXPECT_EQ(told, (std::vector<HexCoord>{{1, -2}, {-1, 2}}));
    EXPECT_EQ(world.layout.BuildingAt({1, -2}), nullptr);
    EXPECT_EQ(world.layout.Buildings().size(), 1u);

    world.rules.outbox.Clear();
    // The dock is a preset building; removing it would leave the road network without its start.
    EXPECT_FALSE(world.build.Demolish(HexCoord{0, 4}));
    EXPECT_EQ(world.rules.outbox.LastToast(), "dock不能拆");
    EXPECT_FALSE(world.build.Demolish(HexCoord{1, 1}));
    EXPECT_EQ(world.rules.outbox.LastToast(), "这里没有可以拆的东西");
    EXPECT_FALSE(world.build.Demolish(std::nullopt));
}

TEST_F(HarborBuildRulesTest, RoadsJoinTheNetworkFromTheDock) {
    // A road from the dock's side inland; a house at its end is connected, one off the road is not.
    for (HexCoord c : {HexCoord{0, 3}, HexCoord{0, 2}, HexCoord{0, 1}}) EXPECT_TRUE(world.build.BuildRoad(c, false));
    // Three road tiles at 2 wood each: 40 - 6 = 34.
    EXPECT_EQ(world.save.Goods(HarborGood::Wood), 34);
    EXPECT_TRUE(world.layout.TouchesNetwork({1, 0}));
    // This tile borders the dock itself as well as the road at (0, 3).
    EXPECT_TRUE(world.layout.TouchesNetwork({1, 3}));
    EXPECT_FALSE(world.layout.TouchesNetwork({-3, 1}));

    // A road that starts alone is allowed but joins nothing until the gap is paved.
    EXPECT_TRUE(world.build.BuildRoad(HexCoord{-2, 1}, false));
    // (-3, 1) now borders a road, but that road does not reach the dock, and touching it is not
    // enough.
    EXPECT_FALSE(world.layout.TouchesNetwork({-3, 1}));
    // (-1, 1) lies between (-2, 1) and the road at (0, 1), so paving it joins the whole branch.
    EXPECT_TRUE(world.build.BuildRoad(HexCoord{-1, 1}, false));
    EXPECT_TRUE(world.layout.TouchesNetwork({-3, 1}));

    // The economy sees the same network.
    ASSERT_NE(world.build.Build(Def("house"), HexCoord{-3, 1}), nullptr);
    // A building's connected flag is brought up to date by the production step, so one must run
    // before it is read.
    world.rules.Produce(0.1f);
    EXPECT_TRUE(world.layout.BuildingAt({-3, 1})->connected);

    // A demolished road gives half its wood back and cuts the branch; an undone road gives all of it.
    const int wood = world.save.Goods(HarborGood::Wood);
    EXPECT_TRUE(world.build.Demolish(HexCoord{-1, 1}));
    EXPECT_EQ(world.save.Goods(HarborGood::Wood), wood + 1);
    EXPECT_FALSE(world.layout.TouchesNetwork({-3, 1}));
    // The second tile has no road and must give nothing back. With 1 wood from the demolished tile
    // and the full 2 for (-2, 1), the total is wood + 3.
    const HexCoord undo[] = {{-2, 1}, {3, -3}};
    world.build.UndoRoads(undo);
    EXPECT_EQ(world.save.Goods(HarborGood::Wood), wood + 3);
    EXPECT_FALSE(world.layout.IsRoad({-2, 1}));
}

TEST_F(HarborBuildRulesTest, RoadRefusals) {
    world.map.Add({{-2, 2}, TerrainType::Grass, 3.0f, false, false});
    world.map.Add({{-1, 3}, TerrainType::Grass, 1.2f, true, false});
    ASSERT_TRUE(world.build.BuildRoad(HexCoord{1, 3}, false));
    // Drops what the setup put in the outbox, so the loop reads only its own refusals.
    world.rules.outbox.Clear();
    const std::pair<std::optional<HexCoord>, std::string> cases[] = {
        {std::nullopt, "选一块地"},       {HexCoord{2, 0}, "山石上修不了路"},
        {HexCoord{0, 5}, "水上不能修路"}, {HexCoord{-1, 3}, "高崖上落差太大，修不了路"},
        {HexCoord{0, 4}, "这里有建筑"},   {HexCoord{0, 0}, "这里有建筑"},
        {HexCoord{1, 3}, "已经是路"},
    };
    for (const auto& [tile, refusal] : cases) {
        SCOPED_TRACE(refusal);
        EXPECT_FALSE(world.build.BuildRoad(tile, false));
        EXPECT_EQ(world.rules.outbox.LastToast(), refusal);
    }
    // Raised above every neighbour that could join it: refused; a raised tile with no neighbour is fine.
    ASSERT_TRUE(world.build.BuildRoad(HexCoord{-2, 3}, true));
    EXPECT_EQ(world.build.ValidateRoad(HexCoord{-2, 2}), "落差太大，路接不过去");
    world.map.Add({{-3, -1}, TerrainType::Grass, 3.0f, false, false});
    EXPECT_EQ(world.build.ValidateRoad(HexCoord{-3, -1}), std::nullopt);

    // One wood is less than the 2 a tile costs, so an otherwise good tile is refused.
    world.save.goods[static_cast<int>(HarborGood::Wood)] = 1;
    EXPECT_EQ(world.build.ValidateRoad(HexCoord{1, 1}), "码头的木材不够（每格 2）");
    world.rules.outbox.Clear();
    // The second argument silences the refusal: the call still fails but leaves no toast.
    EXPECT_FALSE(world.build.BuildRoad(HexCoord{1, 1}, true));
    EXPECT_TRUE(world.rules.outbox.toasts.empty());
}

TEST_F(HarborBuildRulesTest, AResidentWorksInOneBuildingAtATime) {
    world.save.residents = {{"阿禾", true, ""}, {"老周", false, ""}};
    HarborBuildingState* first = world.build.Build(Def("fishery"), HexCoord{1, 3});
    HarborBuildingState* second = world.build.Build(Def("smelter"), HexCoord{-1, 2});
    // Both pointers are used after the second build, so adding a building must not move those
    // already there.
    ASSERT_TRUE(first && second);
    world.build.AssignResident(*first, "阿禾");
    // Assigning to the second building takes the resident out of the first, so nobody's bonus
    // counts twice.
    world.build.AssignResident(*second, "阿禾");
    EXPECT_EQ(first->resident, "");
    EXPECT_EQ(second->resident, "阿禾");
    EXPECT_EQ(world.rules.outbox.LastToast(), "阿禾 去smelter上工了：产出 ×1.5");
    ASSERT_EQ(world.build.FreeResidents().size(), 1u);
    EXPECT_EQ(world.build.FreeResidents()[0].name, "老周");
    // Demolishing the workplace sets its resident free again.
    world.build.Demolish(HexCoord{-1, 2});
    EXPECT_EQ(world.build.FreeResidents().size(), 2u);
}

}  // namespace
