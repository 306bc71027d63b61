/*
 * Follows an expedition from the harbor to the run and back through ExpeditionBridge, whose state
 * is static. Launch stores the order, ApplyStart puts its supplies into the run's bank, Return
 * turns the outcome into a pending report, and TakePending hands that over once. Suspend and
 * RestoreContext form the other path, leaving a run and picking it up later. The scene change is
 * replaced by a recorder that can also refuse, which lets the tests check that a refused crossing
 * changes nothing.
 */
#include "harbor/expedition/expedition_bridge.h"

#include "engine/core/time.h"
#include "island/analytics/game_analytics.h"
#include "island/run/resource_bank.h"

#include <gtest/gtest.h>

namespace {

class ExpeditionBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The function captures the fixture, so it must be removed in TearDown before the fixture
        // is gone.
        ExpeditionBridge::Switch = [this](std::string caption, std::string_view scene) {
            if (curtainBusy) return false;
            switches.emplace_back(std::move(caption), std::string(scene));
            return true;
        };
    }
    void TearDown() override {
        // Static state and the time scale outlive a test, so whatever a test may have changed is
        // reset here, or the next one would start in the middle of an expedition.
        ExpeditionBridge::RestoreContext({});
        ExpeditionBridge::ClearForWipe();
        ExpeditionBridge::SetRefit(0, 0);
        ExpeditionBridge::Switch = nullptr;
        Time::SetScale(1);
    }

    static ExpeditionBridge::Order Voyage() {
        ExpeditionBridge::Order order;
        order.destination = "灰礁";
        order.wood = 12;
        order.stone = 0;
        order.oil = 3;
        order.corvaneHp = 20;
        order.victoryNights = 10;
        return order;
    }

    bool curtainBusy = false;
    std::vector<std::pair<std::string, std::string>> switches;
};

// Out to the run and back: the settings reach the run, the report reaches the harbor once.
TEST_F(ExpeditionBridgeTest, ALaunchIsHandedToTheRunAndItsReportBack) {
    // The refit has to be set before the launch, which is when the bonuses take effect for the
    // run.
    ExpeditionBridge::SetRefit(0.1f, 0.06f);
    // A harbor paused at scale 0 must not freeze the run: launching sets the scale back to 1.
    Time::SetScale(0);
    ASSERT_TRUE(ExpeditionBridge::Launch(Voyage()));
    EXPECT_EQ(switches.back(), (std::pair<std::string, std::string>{"出海 · 灰礁", "Graybox"}));
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_EQ(GameAnalytics::Recent().back(), "expedition_start");
    EXPECT_TRUE(ExpeditionBridge::Active);
    EXPECT_EQ(ExpeditionBridge::VictoryNights, 10);
    EXPECT_FLOAT_EQ(ExpeditionBridge::GunneryBonus(), 0.1f);
    EXPECT_FLOAT_EQ(ExpeditionBridge::UpgradeDiscount(), 0.06f);

    ResourceBank bank;
    ExpeditionBridge::ApplyStart(&bank, nullptr);
    EXPECT_EQ(bank.Get(ResourceType::Wood), 12);
    EXPECT_EQ(bank.Get(ResourceType::Stone), 0);
    EXPECT_EQ(bank.Get(ResourceType::Oil), 3);

    // A recruit chosen during the run takes precedence over the resident passed to Return, so the
    // report names this one. Return also clears the choice, so it can't join a second time.
    ExpeditionBridge::Recruit = HarborResident{"阿禾", true, "勤快"};
    bank.Add(ResourceType::Stone, 7);
    ASSERT_TRUE(
        ExpeditionBridge::Return(ExpeditionBridge::RunOutcome{8, false, 41}, &bank, HarborResident{"别人", false, ""}));
    EXPECT_EQ(switches.back(), (std::pair<std::string, std::string>{"返航 · 雾湾港", "Harbor"}));
    EXPECT_FALSE(ExpeditionBridge::Active);
    EXPECT_EQ(ExpeditionBridge::GunneryBonus(), 0.0f);
    EXPECT_FALSE(ExpeditionBridge::Recruit);

    const std::optional<ExpeditionReport> report = ExpeditionBridge::TakePending();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->nights, 8);
    EXPECT_FALSE(report->victory);
    EXPECT_EQ(report->kills, 41);
    EXPECT_EQ(report->wood, 12);
    // The report takes what the bank holds at the end: no stone at the start plus the 7 added.
    // Wood and oil are unchanged from the order.
    EXPECT_EQ(report->stone, 7);
    EXPECT_EQ(report->oil, 3);
    EXPECT_EQ(report->destination, "灰礁");
    ASSERT_TRUE(report->recruit);
    EXPECT_EQ(report->recruit->name, "阿禾");
    // Taking the report empties it, so the harbor can't credit the same cargo twice.
    EXPECT_FALSE(ExpeditionBridge::TakePending());
}

TEST_F(ExpeditionBridgeTest, AReportWithoutARunOrAChoiceStillCarriesTheExpedition) {
    ExpeditionBridge::Order order = Voyage();
    order.tutorial = true;
    ASSERT_TRUE(ExpeditionBridge::Launch(order));
    // Without an outcome or a bank, the figures become zero, while destination and tutorial flag
    // come from the stored order. No recruit was chosen, so the resident passed here is used.
    ASSERT_TRUE(ExpeditionBridge::Return(std::nullopt, nullptr, HarborResident{"老周", false, ""}));
    const ExpeditionReport report = *ExpeditionBridge::TakePending();
    EXPECT_EQ(report.nights, 0);
    EXPECT_EQ(report.kills, 0);
    EXPECT_EQ(report.wood + report.stone + report.oil, 0);
    EXPECT_TRUE(report.tutorial);
    EXPECT_EQ(report.destination, "灰礁");
    EXPECT_EQ(report.recruit->name, "老周");

    ASSERT_TRUE(ExpeditionBridge::Launch(order));
    ASSERT_TRUE(ExpeditionBridge::Return(std::nullopt, nullptr, std::nullopt));
    EXPECT_FALSE(ExpeditionBridge::TakePending()->recruit);
}

// A busy curtain refuses every crossing and leaves the statics as they were, so the caller may try again.
TEST_F(ExpeditionBridgeTest, ABusyCurtainRefusesWithoutChangingAnything) {
    // An unread report from an earlier trip, marked by its 5 kills, must survive both refused and
    // successful launches.
    ExpeditionBridge::Pending = ExpeditionReport{};
    ExpeditionBridge::Pending->kills = 5;
    curtainBusy = true;
    EXPECT_FALSE(ExpeditionBridge::Launch(Voyage()));
    EXPECT_FALSE(ExpeditionBridge::Active);
    EXPECT_EQ(ExpeditionBridge::Destination, "");
    curtainBusy = false;
    ASSERT_TRUE(ExpeditionBridge::Launch(Voyage()));
    // A launch keeps an earlier report.
    EXPECT_EQ(ExpeditionBridge::Pending->kills, 5);

    curtainBusy = true;
    ExpeditionBridge::Recruit = HarborResident{"阿禾", true, ""};
    // A refused return must not write its own report, which would replace the 5 kills with 9, and
    // must not use up the recruit.
    EXPECT_FALSE(ExpeditionBridge::Return(ExpeditionBridge::RunOutcome{3, true, 9}, nullptr, std::nullopt));
    EXPECT_FALSE(ExpeditionBridge::Suspend());
    EXPECT_TRUE(ExpeditionBridge::Active);
    EXPECT_TRUE(ExpeditionBridge::Recruit);
    EXPECT_EQ(ExpeditionBridge::Pending->kills, 5);
}

TEST_F(ExpeditionBridgeTest, SuspendAndRestoreKeepTheRefitForTheResumedRun) {
    ExpeditionBridge::SetRefit(0.15f, 0.09f);
    ASSERT_TRUE(ExpeditionBridge::Launch(Voyage()));
    // Taken before Suspend, which clears the bonuses and would leave nothing to restore.
    const ExpeditionBridge::Context kept = ExpeditionBridge::CurrentContext();
    ExpeditionBridge::AutoRelaunch = true;
    ASSERT_TRUE(ExpeditionBridge::Suspend());
    EXPECT_EQ(switches.back().first, "暂别礁岛 · 进度已保留");
    EXPECT_FALSE(ExpeditionBridge::AutoRelaunch);
    EXPECT_EQ(ExpeditionBridge::GunneryBonus(), 0.0f);
    // Suspending is not a return, so the harbor gets no report.
    EXPECT_FALSE(ExpeditionBridge::Pending);

    // The current refit is set to zero on purpose, so the 0.15 seen after restoring can only come
    // from the kept context.
    ExpeditionBridge::SetRefit(0, 0);
    ExpeditionBridge::RestoreContext(kept);
    EXPECT_TRUE(ExpeditionBridge::Active);
    EXPECT_FLOAT_EQ(ExpeditionBridge::GunneryBonus(), 0.15f);
    EXPECT_FLOAT_EQ(ExpeditionBridge::UpgradeDiscount(), 0.09f);
    EXPECT_EQ(ExpeditionBridge::VictoryNights, 10);
    EXPECT_EQ(ExpeditionBridge::Destination, "灰礁");

    // A run that did not come from the harbor gets no bonuses.
    ExpeditionBridge::RestoreContext({});
    ResourceBank bank;
    ExpeditionBridge::ApplyStart(&bank, nullptr);
    // An empty context means no active expedition, so the bank receives no starting supplies.
    EXPECT_EQ(bank.Get(ResourceType::Wood), 0);
}

TEST(ExpeditionNightsTest, TargetNightsGrowWithExpeditions) {
    // The pairs sit on the edges of the steps: no expedition done gives 5 nights, 1 to 5 give 10,
    // and from 6 on it stays at 15.
    const std::pair<int, int> cases[] = {{0, 5}, {1, 10}, {5, 10}, {6, 15}, {40, 15}};
    for (const auto& [done, nights] : cases) EXPECT_EQ(ExpeditionBridge::NightsForExpedition(done), nights) << done;
}

}  // namespace
