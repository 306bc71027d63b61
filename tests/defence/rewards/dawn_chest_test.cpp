/*
 * Tests the relic chest that opens at dawn: how card rarities are rolled, when a better card is
 * guaranteed, which relics may be offered, and how opening pauses the run until a card is taken.
 * Tests fill the shared relic catalogue through Relics, then open the chest directly or by
 * emitting a phase change. A pick counts once the opening time has passed, so the tests run that
 * time out before calling Choose. The pity counter carries over from chest to chest and is changed
 * by opening, not by picking.
 */
#include "defence/relics/relic_info.h"
#include "defence/rewards/reward_fixture.h"

#include <set>

namespace {

class DawnChestTest : public RewardFixture {
protected:
    // Sets up one relic per entry, giving its rarity and whether it stacks. The chest's choices
    // point into this vector, so it should be refilled only while no chest is open. Modifiers are
    // left untouched.
    void Relics(std::vector<std::pair<RelicRarity, bool>> kinds) {
        relics.relics.resize(kinds.size());
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            relics.relics[i].id = "rel_" + std::to_string(i);
            relics.relics[i].displayName = "遗物" + std::to_string(i);
            relics.relics[i].rarity = kinds[i].first;
            relics.relics[i].stackable = kinds[i].second;
        }
    }
    /// Opens the chest, waits out its opening and takes the first card; the rarities it offered.
    std::vector<RelicRarity> OpenAndTake() {
        chest->Open();
        std::vector<RelicRarity> offered;
        for (const RelicDefinition* relic : chest->Choices()) offered.push_back(relic->rarity);
        // A chest that did not open has no card to take, so the wait and the pick are skipped.
        if (!chest->IsOpen()) return offered;
        // One frame more than the opening itself, because Choose is ignored until the cards are
        // revealed.
        Run(chest->openDuration + Frame);
        chest->Choose(0);
        return offered;
    }
    // Relies on the enum running from the plainest rarity to the best, as it compares the values
    // directly.
    static bool HasAbove(const std::vector<RelicRarity>& offered, RelicRarity rarity) {
        return std::any_of(offered.begin(), offered.end(), [rarity](RelicRarity r) { return r > rarity; });
    }
};

TEST_F(DawnChestTest, TheRarityRollFollowsTheWeightsAndTheirBonuses) {
    // Each pair of rows straddles a limit: legendary lies below 0.1, rare from 0.1 to below 0.4,
    // common from there on. A draw of exactly 1 still gives a common.
    const std::vector<std::pair<float, RelicRarity>> rows{{0, RelicRarity::Legendary}, {0.099f, RelicRarity::Legendary},
                                                          {0.1f, RelicRarity::Rare},   {0.399f, RelicRarity::Rare},
                                                          {0.4f, RelicRarity::Common}, {1, RelicRarity::Common}};
    for (const auto& [v, rarity] : rows) EXPECT_EQ(DawnChest::RarityFor(v, relics), rarity) << v;
    RelicInventory::SetTalentSource([](RelicStat stat, const ModifierFilter&) {
        return stat == RelicStat::LegendaryWeight ? 10.0f : stat == RelicStat::RareWeight ? 20.0f : 0.0f;
    });
    // 20 legendary, 50 rare, 60 common out of 130.
    EXPECT_EQ(DawnChest::RarityFor(0.15f, relics), RelicRarity::Legendary);
    EXPECT_EQ(DawnChest::RarityFor(0.5f, relics), RelicRarity::Rare);
    EXPECT_EQ(DawnChest::RarityFor(0.54f, relics), RelicRarity::Common);
}

TEST_F(DawnChestTest, AfterTwoPlainChestsTheThirdHasARareCard) {
    // With all the weight on common, a rare card can come only from the guarantee. Four commons
    // are enough to fill three cards without falling back on the rare one, and since everything
    // stacks, twelve rounds of picks do not empty the pool.
    relics.commonWeight = 100;
    relics.rareWeight = 0;
    relics.legendaryWeight = 0;
    Relics({{RelicRarity::Common, true},
            {RelicRarity::Common, true},
            {RelicRarity::Common, true},
            {RelicRarity::Common, true},
            {RelicRarity::Rare, true}});
    std::set<int> rarePlaces;
    for (int round = 0; round < 12; ++round) {
        EXPECT_FALSE(HasAbove(OpenAndTake(), RelicRarity::Common));
        EXPECT_EQ(chest->Pity(), 1);
        EXPECT_FALSE(HasAbove(OpenAndTake(), RelicRarity::Common));
        EXPECT_EQ(chest->Pity(), 2);
        chest->Open();
        const auto& cards = chest->Choices();
        const auto rare = std::find_if(cards.begin(), cards.end(),
                                       [](const RelicDefinition* r) { return r->rarity == RelicRarity::Rare; });
        ASSERT_NE(rare, cards.end()) << "round " << round;
        rarePlaces.insert(static_cast<int>(rare - cards.begin()));
        EXPECT_EQ(chest->BestRarity(), RelicRarity::Rare);
        // The counter is already back at 0 while the chest is still open, before any card is
        // picked.
        EXPECT_EQ(chest->Pity(), 0);
        Run(chest->openDuration + Frame);
        chest->Choose(0);
    }
    // If the guaranteed card always sat in the same slot, the set would hold one place after
    // twelve rounds.
    EXPECT_GT(rarePlaces.size(), 1u) << "the shuffle moves the guaranteed card";
}

TEST_F(DawnChestTest, TheForcedCardFallsBackToALegendaryThenToAnything) {
    relics.commonWeight = 100;
    relics.rareWeight = 0;
    relics.legendaryWeight = 0;
    // Two plain chests on the counter make the next one due for a better card.
    chest->SetPity(2);
    Relics({{RelicRarity::Common, true}, {RelicRarity::Legendary, true}, {RelicRarity::Common, true}});
    chest->Open();
    EXPECT_EQ(chest->BestRarity(), RelicRarity::Legendary);
    chest->Close();

    chest->SetPity(2);
    Relics({{RelicRarity::Common, true}, {RelicRarity::Common, true}});
    chest->Open();
    EXPECT_EQ(chest->Choices().size(), 2u) << "two relics make two cards of three";
    // With nothing above common to offer, the chest counts as another plain one, so the counter
    // goes from 2 to 3 and the guarantee stays due.
    EXPECT_EQ(chest->Pity(), 3);
    chest->Close();
}

TEST_F(DawnChestTest, OwnedRelicsComeBackOnlyWhenTheyStack) {
    // Relic 0 is owned and does not stack, so four of the five remain, exactly as many as the
    // widened chest offers. Relic 1 is therefore certain to appear, whatever the draw.
    Relics({{RelicRarity::Common, false},
            {RelicRarity::Common, true},
            {RelicRarity::Rare, false},
            {RelicRarity::Rare, false},
            {RelicRarity::Legendary, false}});
    inventory->Add(relics.relics[0], true);
    inventory->Add(relics.relics[1], true);
    RelicInventory::SetTalentSource(
        [](RelicStat stat, const ModifierFilter&) { return stat == RelicStat::ChestChoices ? 1.0f : 0.0f; });
    chest->Open();
    const auto& cards = chest->Choices();
    ASSERT_EQ(cards.size(), 4u) << "a chest-card bonus of 1 makes four";
    EXPECT_EQ(std::count(cards.begin(), cards.end(), &relics.relics[0]), 0);
    EXPECT_EQ(std::count(cards.begin(), cards.end(), &relics.relics[1]), 1);
    chest->Close();
    // Now every relic is owned, and just the stacking one can still be offered, so the chest
    // shrinks to one card.
    inventory->Add(relics.relics[2], true);
    inventory->Add(relics.relics[3], true);
    inventory->Add(relics.relics[4], true);
    chest->Open();
    EXPECT_EQ(chest->Choices().size(), 1u);
}

TEST_F(DawnChestTest, ThePickWaitsForTheOpeningThenResumesTheRun) {
    Relics({{RelicRarity::Rare, false}, {RelicRarity::Rare, false}, {RelicRarity::Rare, false}});
    relics.synergies.resize(1);
    relics.synergies[0].displayName = "双生";
    relics.synergies[0].relicA = &relics.relics[0];
    relics.synergies[0].relicB = &relics.relics[1];
    // Owning relic 0 removes it from the offer, which leaves two cards, and makes relic 1 the one
    // that completes the pair.
    inventory->Add(relics.relics[0], true);
    // The day is restored first, then the signal is emitted by hand, so the chest opens through
    // its dawn handler and not through a direct Open.
    cycle->RestoreRun(2, DayPhase::Day, 30);
    cycle->PhaseChanged.Emit(DayPhase::Day);
    ASSERT_TRUE(chest->IsOpen());
    EXPECT_TRUE(DawnChest::IsChoosing());
    EXPECT_FLOAT_EQ(Time::Scale(), 0);
    EXPECT_TRUE(cycle->Halted());
    ASSERT_NE(chest->ChestObject(), nullptr);
    ASSERT_EQ(chest->Choices().size(), 2u);

    chest->Choose(0);
    EXPECT_TRUE(chest->IsOpen()) << "no pick before the opening is done";
    // The time scale is 0 here, yet the opening has to finish, so its timer cannot depend on
    // scaled time.
    Run(chest->openDuration + Frame);
    EXPECT_TRUE(chest->IsRevealed());
    // Two cards have the indices 0 and 1, so 2 is the first one out of range.
    chest->Choose(2);
    EXPECT_TRUE(chest->IsOpen()) << "nor for a card that is not there";
    // The pointer is taken before the pick, while the chest is known to hold its choices.
    const RelicDefinition* picked = chest->Choices()[0];
    chest->Choose(0);
    EXPECT_FALSE(DawnChest::IsChoosing());
    EXPECT_FLOAT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(cycle->Halted());
    EXPECT_TRUE(inventory->Has(*picked));
    EXPECT_EQ(GameAnalytics::Recent().back(), "relic_pick");
    // The order of the cards is random, so the expected count depends on which relic was in the
    // first slot.
    EXPECT_EQ(inventory->ActiveSynergies().size(), picked == &relics.relics[1] ? 1u : 0u);
    // The chest object may outlive the pick by a frame, so one step passes before it is looked
    // for.
    Step();
    EXPECT_EQ(World::Find("DawnChest"), nullptr);
}

TEST_F(DawnChestTest, OnlyADawnThatGoesOnOpensAChest) {
    Relics({{RelicRarity::Common, true}});
    bool over = false;
    RewardLinks& links = RewardLinks::Current();
    links.runOver = [&over] { return over; };
    links.finalDawn = [](int day) { return day > 3; };
    struct Row {
        int day;
        DayPhase phase;
        bool runOver;
        bool opens;
    };
    // Each of the first four rows has one reason to stay shut: the first day, a night phase, a run
    // that is over, and a final dawn, since 4 > 3. The last row has none of them and opens.
    for (const Row& row : std::vector<Row>{{1, DayPhase::Day, false, false},
                                           {2, DayPhase::Night, false, false},
                                           {2, DayPhase::Day, true, false},
                                           {4, DayPhase::Day, false, false},
                                           {3, DayPhase::Day, false, true}}) {
        // The link reads this variable by reference, so it must be set before the signal is
        // emitted.
        over = row.runOver;
        cycle->RestoreRun(row.day, row.phase, 30);
        cycle->PhaseChanged.Emit(row.phase);
        EXPECT_EQ(chest->IsOpen(), row.opens) << "day " << row.day;
        if (chest->IsOpen()) chest->Close();
    }
}

}  // namespace
