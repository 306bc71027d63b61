/*
 * Drives the quest book through its ticks and hooks against a small catalog and a fake world.
 * Hooks and world counts move progress, and a tick then pays finished quests, removes them and
 * brings in the next tutorial step or a random request. Tutorial quests and requests share the
 * list in the save, so tests that care about indexes or counts set the tutorial step first. State
 * is changed directly in the save, and the quests see it at the next tick.
 */
#include "harbor/story/harbor_quests.h"

#include "engine/core/random.h"
#include "harbor/harbor_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class QuestsTest : public ::testing::Test {
protected:
    // Requests are rolled at random, so a fixed seed makes a failing roll repeatable.
    void SetUp() override { Random::InitState(11); }

    // The tutorial flag stays at its default, so these count as open requests. The reward of 7
    // differs from the tutorial payments of 10 and 30, which keeps the sums below distinguishable.
    HarborQuest Request(QuestKind kind, int good, int amount) {
        HarborQuest quest;
        quest.kind = kind;
        quest.good = good;
        quest.amount = amount;
        quest.rewardGold = 7;
        quest.text = "请求";
        return quest;
    }
    // The tutorial quest sits in the same list and must not count as a request.
    int OpenRequests() const {
        return static_cast<int>(std::ranges::count_if(save.quests, [](const auto& q) { return !q.tutorial; }));
    }

    HarborCatalog catalog = SmallCatalog();
    HarborSave save;
    FixtureWorld world;
    // The rules work on the members above, not on copies, so tests can edit them later. They must
    // stay declared after those members, since members are built in declaration order.
    HarborRules rules{save, catalog, world};
    HarborQuests& quests = rules.quests;
};

TEST_F(QuestsTest, TutorialChainCountsFromTheWorldAndPays) {
    quests.Tick(0);
    ASSERT_NE(quests.Tutorial(), nullptr);
    EXPECT_EQ(quests.Tutorial()->text, "从码头修 3 格路出去");
    world.roads = 2;
    quests.Tick(0);
    EXPECT_EQ(quests.Tutorial()->progress, 2);
    world.roads = 3;
    const int gold = save.gold;
    quests.Tick(0);
    EXPECT_EQ(save.gold, gold + 10);
    EXPECT_EQ(save.tutorialStep, 1);
    EXPECT_EQ(rules.outbox.LastToast(), "完成：从码头修 3 格路出去\u3000+10 金");
    // A lumber camp built before its quest arrived still counts.
    HarborBuildingDef lumber;
    lumber.id = "lumber";
    world.Place(lumber, {1, 0});
    quests.Tick(0);
    EXPECT_EQ(save.tutorialStep, 2);
    // The tick that finishes a step also puts the next step's quest in place.
    EXPECT_EQ(quests.Tutorial()->target, "fishery");
    // Index 0 holds the tutorial quest, which cannot be dismissed.
    EXPECT_FALSE(quests.Dismiss(0));
}

TEST_F(QuestsTest, HooksMatchTheirGoodAndStopAtTheAmount) {
    // A finished chain keeps the tutorial quest out of the list, so the indexes below stay as
    // written.
    save.tutorialStep = HarborQuests::ChainLength;
    save.quests = {Request(QuestKind::Export, GoodIndex(HarborGood::Fish), 10),
                   Request(QuestKind::Export, GoodIndex(HarborGood::Wood), 10), Request(QuestKind::Deliver, -1, 10)};
    // 12 fish against an amount of 10 leave progress at 10; the surplus is dropped.
    quests.OnExported(HarborGood::Fish, 12);
    // A good of -1 takes deliveries of whatever kind, so 4 stone count.
    quests.OnDelivered(HarborGood::Stone, 4);
    EXPECT_EQ(save.quests[0].progress, 10);
    EXPECT_EQ(save.quests[1].progress, 0);
    EXPECT_EQ(save.quests[2].progress, 4);
    // The hooks only moved progress; payment and removal happen in this tick.
    quests.Tick(0);
    EXPECT_EQ(save.quests.size(), 2u);
    EXPECT_EQ(rules.outbox.LastToast(), "完成：请求\u3000+7 金");
}

TEST_F(QuestsTest, StockCompletesAtOnceAndAssignNeedsNoResidents) {
    save.tutorialStep = 9;
    save.quests = {Request(QuestKind::Stock, GoodIndex(HarborGood::Fish), 15)};
    save.goods[static_cast<std::size_t>(HarborGood::Fish)] = 15;
    const int gold = save.gold;
    quests.Tick(0);
    // The stock request and the last tutorial step, which came in at the front, are both done at once.
    EXPECT_EQ(save.gold, gold + 7 + 30);
    EXPECT_EQ(save.tutorialStep, HarborQuests::ChainLength);
    EXPECT_TRUE(save.quests.empty());
    EXPECT_EQ(save.techPoints, 1);
    EXPECT_EQ(quests.Tutorial(), nullptr);
}

TEST_F(QuestsTest, RequestsWaitForTheFifthStepAndAFreeSlot) {
    save.tutorialStep = 4;
    save.questTimer = 0;
    // Before step 5 the timer does not run down at all, so it is still exactly 0 after a second.
    quests.Tick(1);
    EXPECT_EQ(OpenRequests(), 0);
    EXPECT_EQ(save.questTimer, 0.0f);

    save.tutorialStep = HarborQuests::ChainLength;
    // Drops the tutorial quest the tick above added, so that the list holds requests alone.
    save.quests.clear();
    // Nothing is imported in this test, so these requests never finish and the book stays full.
    for (int i = 0; i < catalog.maxQuests; ++i) save.quests.push_back(Request(QuestKind::Import, 5, 99));
    quests.Tick(1);
    EXPECT_EQ(OpenRequests(), catalog.maxQuests);
    EXPECT_GE(save.questTimer, catalog.questInterval.x);  // The timer restarts even with a full book.
    EXPECT_TRUE(quests.Dismiss(0));

    // A roll may add nothing, so one tick is not enough to rely on. The timer is forced to 0 each
    // time, and the limit of 50 stops the loop if no request ever comes.
    for (int attempt = 0; attempt < 50 && OpenRequests() < catalog.maxQuests; ++attempt) {
        save.questTimer = 0;
        quests.Tick(1);
    }
    EXPECT_EQ(OpenRequests(), catalog.maxQuests);
    const HarborQuest& added = save.quests.back();
    EXPECT_FALSE(added.text.empty());
    EXPECT_GE(added.rewardGold, 15);
    EXPECT_NE(rules.outbox.LastToast().find("：「" + added.text + "」"), std::string::npos);
}

// Every kind of request is well formed, whichever the roll gives.
TEST_F(QuestsTest, RandomRequestsAreWellFormed) {
    save.tutorialStep = HarborQuests::ChainLength;
    save.residents.push_back({"阿满", true, ""});
    for (int i = 0; i < 300; ++i) {
        save.quests.clear();
        quests.AddRequest();
        // Some rolls give no request, which is allowed.
        if (save.quests.empty()) continue;
        const HarborQuest& q = save.quests.front();
        switch (q.kind) {
        case QuestKind::Build:
            ASSERT_NE(catalog.Building(q.target), nullptr);
            EXPECT_FALSE(catalog.Building(q.target)->fixedBuilding);
            // The amount is a total, one above what already stands: with 2 built, the request asks
            // for 3.
            EXPECT_EQ(q.amount, world.CountOf(q.target) + 1);
            break;
        case QuestKind::Export:
            if (q.good == GoodIndex(HarborGood::Fish))
                EXPECT_TRUE(q.amount >= 10 && q.amount <= 20) << q.amount;
            else
                EXPECT_TRUE(q.good == GoodIndex(HarborGood::Bread) && q.amount >= 4 && q.amount <= 8) << q.amount;
            break;
        case QuestKind::Import: EXPECT_TRUE(q.amount >= 3 && q.amount <= 6); break;
        // The reward follows the amount: stocking 15 pays 35 gold.
        case QuestKind::Stock: EXPECT_EQ(q.rewardGold, q.amount + 20); break;
        default: ADD_FAILURE() << "unexpected kind " << static_cast<int>(q.kind);
        }
    }
}

TEST(QuestCloneTest, CopiesAreIndependent) {
    HarborQuest original = HarborQuests::Chain()[1];
    HarborQuest copy = HarborQuests::Clone(original);
    EXPECT_EQ(copy, original);
    // Progress made on a clone must not reach the quest it was copied from.
    copy.progress = 1;
    EXPECT_EQ(original.progress, 0);
}

}  // namespace
