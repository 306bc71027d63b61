/*
 * Checks both ends of an expedition against a real harbor world: what a return pays into the save
 * and writes on the result card, and when a launch is let through. Reports built by hand go into
 * `ProcessReturn`, and the tests then read `world.save`, the card and the rules' outbox. Launches
 * go the other way, through the static `ExpeditionBridge`, whose `Switch` hook the fixture
 * replaces with a flag. Since the bridge outlives each test, the fixture must put it back
 * afterwards.
 */
#include "harbor/expedition/harbor_expeditions.h"

#include "engine/core/random.h"
#include "harbor/expedition/expedition_bridge.h"
#include "harbor/world/harbor_world_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

class HarborExpeditionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The flag is read when the hook is called, not when it is set, so a test can turn the
        // curtain busy or free between two launches.
        ExpeditionBridge::Switch = [this](std::string, std::string_view) { return !curtainBusy; };
    }
    // The bridge's state is static and would leak into the next test. `Switch` also captures this
    // fixture, so leaving it set would keep a pointer to a destroyed object.
    void TearDown() override {
        ExpeditionBridge::RestoreContext({});
        ExpeditionBridge::ClearForWipe();
        ExpeditionBridge::Switch = nullptr;
    }

    static ExpeditionReport Report(int nights, bool victory, int wood = 0) {
        ExpeditionReport r;
        r.nights = nights;
        r.victory = victory;
        r.kills = 7;
        r.wood = wood;
        r.destination = "迷雾礁";
        return r;
    }

    HarborWorld world;
    // Must stay below `world`: members are built in declaration order, and this one is given
    // `world.rules`.
    HarborExpeditions expeditions{world.rules};
    bool curtainBusy = false;
};

TEST_F(HarborExpeditionsTest, AReturnPaysTechPointsAndFillsTheCard) {
    struct Case {
        int nights;
        bool victory;
        int points;
    };
    // A defeat after 5 nights: 4 + 5 / 3; a victory after 10: 4 + 5 + 3.
    for (const Case& c : {Case{5, false, 5}, Case{10, true, 12}, Case{0, false, 4}}) {
        // Clearing the points makes every case check its own payout. The other counters are left
        // to add up over the three returns, and the best stays at 10 although the last run ends at
        // night 0.
        world.save.techPoints = 0;
        expeditions.ProcessReturn(Report(c.nights, c.victory));
        EXPECT_EQ(world.save.techPoints, c.points) << c.nights;
        EXPECT_NE(expeditions.card.text.find(fmt::format("科技点 +{}", c.points)), std::string::npos);
    }
    EXPECT_EQ(world.save.expeditions, 3);
    EXPECT_EQ(world.save.bestNights, 10);
    EXPECT_EQ(world.save.chapter, 2);
    EXPECT_EQ(world.save.journalPages, 3);
    EXPECT_EQ(expeditions.card.title, "从迷雾礁返航");
    EXPECT_TRUE(world.rules.outbox.writeRequested);
}

TEST_F(HarborExpeditionsTest, SalvageRoundsHalvesToEvenAndARecruitComesOnce) {
    // The pairs fit a share of 30 percent: 45 gives 13.5, which goes up to the even 14, while 35
    // gives 10.5, which goes down to the even 10.
    const std::pair<int, int> cases[] = {{45, 14}, {35, 10}, {0, 0}};
    for (const auto& [left, salvaged] : cases) {
        world.save.goods.assign(HarborGoodCount, 0);
        expeditions.ProcessReturn(Report(1, false, left));
        EXPECT_EQ(world.save.Goods(HarborGood::Wood), salvaged) << left;
        EXPECT_EQ(expeditions.card.text.find("运回物资") != std::string::npos, salvaged > 0);
    }

    ExpeditionReport withRecruit = Report(2, false);
    withRecruit.recruit = HarborResident{"阿禾", true, "勤快"};
    expeditions.ProcessReturn(withRecruit);
    EXPECT_NE(expeditions.card.text.find("阿禾（勤快）跟着你回了港口"), std::string::npos);
    // The same recruit returns a second time: the harbor keeps one resident and the card no longer
    // names him.
    expeditions.ProcessReturn(withRecruit);
    EXPECT_EQ(world.save.residents.size(), 1u);
    EXPECT_EQ(expeditions.card.text.find("阿禾"), std::string::npos);
}

TEST_F(HarborExpeditionsTest, TheLastJournalPageIsNotPassed) {
    world.save.journalPages = world.catalog.journalPages;
    expeditions.ProcessReturn(Report(3, false));
    EXPECT_EQ(world.save.journalPages, world.catalog.journalPages);
    EXPECT_EQ(expeditions.card.text.find("日志残页"), std::string::npos);
}

TEST_F(HarborExpeditionsTest, AnEndlessReturnCountsRoundsAndBestOnly) {
    world.save.bestEndless = 8;
    ExpeditionReport endless = Report(8, false);
    endless.endless = true;
    expeditions.ProcessReturn(endless);
    // The sum for an ordinary defeat would give 4 + 8 / 3 = 6 here, so the 5 shows that an endless
    // run is paid by another rule.
    EXPECT_EQ(world.save.techPoints, 5);
    EXPECT_EQ(expeditions.card.title, "无尽黑夜 · 结束");
    EXPECT_NE(expeditions.card.text.find("坚持了 8 轮，击杀 7（最佳 8 轮）"), std::string::npos);
    // Nine rounds beat the stored best of eight, which earns the record mark on the card.
    endless.nights = 9;
    expeditions.ProcessReturn(endless);
    EXPECT_NE(expeditions.card.text.find("　新纪录！"), std::string::npos);
    EXPECT_EQ(world.save.expeditions, 0);
    EXPECT_EQ(world.save.chapter, 1);
    EXPECT_EQ(world.save.journalPages, 0);
}

TEST_F(HarborExpeditionsTest, ALaunchWritesFirstAndIsRefusedByAWaitingRunOrABusyCurtain) {
    int writes = 0;
    auto write = [&writes] { ++writes; };
    // A waiting run refuses the launch before the write callback is reached, so the count stays at
    // zero.
    EXPECT_FALSE(expeditions.Launch(false, true, write));
    EXPECT_EQ(world.rules.outbox.LastToast(), "先在船坞继续或放弃已有探险");
    EXPECT_EQ(writes, 0);

    curtainBusy = true;
    EXPECT_FALSE(expeditions.Launch(true, false, write));
    EXPECT_FALSE(ExpeditionBridge::Active);

    curtainBusy = false;
    world.save.expeditions = 1;
    ASSERT_TRUE(expeditions.Launch(false, false, write));
    // One write belongs to the launch the curtain refused and one to the launch that went through:
    // the harbor is saved before the switch is tried.
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(ExpeditionBridge::Destination, "鸦岩");
    EXPECT_EQ(ExpeditionBridge::VictoryNights, 10);
    // The second launch overwrites the same static fields, so the 10 victory nights from before
    // become 999.
    ASSERT_TRUE(expeditions.LaunchEndless(false, write));
    EXPECT_TRUE(ExpeditionBridge::Endless);
    EXPECT_EQ(ExpeditionBridge::VictoryNights, 999);
}

TEST_F(HarborExpeditionsTest, TheFirstRunIsDueOnlyOnANewHarbor) {
    EXPECT_TRUE(expeditions.FirstRunDue(false, false));
    EXPECT_FALSE(expeditions.FirstRunDue(true, false));
    EXPECT_FALSE(expeditions.FirstRunDue(false, true));
    ExpeditionBridge::Pending = ExpeditionReport{};
    EXPECT_FALSE(expeditions.FirstRunDue(false, false));
    // With the pending report gone, the refusal below can come only from the mark, which is kept
    // in the save.
    ExpeditionBridge::Pending.reset();
    expeditions.MarkFirstRunStarted();
    EXPECT_FALSE(expeditions.FirstRunDue(false, false));
    EXPECT_EQ(world.save.seenStory, std::vector<std::string>{"ready"});
}

}  // namespace
