/*
 * Checks what upgrades cost, how long they take and what happens when they finish. The price tests
 * call static functions directly, while the others start an upgrade, step frames until its timer
 * is over and then look at the bank, the open perk choice and the time scale. Several tests hinge
 * on what happens within a single frame: which part takes a key or a press, and which choice opens
 * first.
 */
#include "defence/rewards/reward_fixture.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "harbor/expedition/expedition_bridge.h"

#include <algorithm>

namespace {

using Cost = std::vector<ResourceAmount>;
constexpr ResourceType W = ResourceType::Wood;
constexpr ResourceType S = ResourceType::Stone;
constexpr ResourceType O = ResourceType::Oil;

class UpgradeManagerTest : public RewardFixture {
protected:
    // The expedition's flag and refit are static and the base fixture leaves them alone, so a
    // discount set here could otherwise change prices in a later test.
    void TearDown() override {
        ExpeditionBridge::Active = false;
        ExpeditionBridge::SetRefit(0, 0);
        RewardFixture::TearDown();
    }
    // Enough of everything to pay for the upgrades below; the beacon test counts its spending down
    // from these 5000 wood.
    void Rich() { bank->SetAll(Cost{{W, 5000}, {S, 5000}, {ResourceType::Food, 50}, {O, 5000}}); }
};

TEST_F(UpgradeManagerTest, PricesGrowByTheirTables) {
    // Levels 0 and 1 share the first time, and 4 and 9 the last, so levels outside the table take
    // its nearest end.
    for (const auto& [level, seconds] :
         std::vector<std::pair<int, float>>{{0, 3}, {1, 3}, {2, 6}, {3, 10}, {4, 12}, {9, 12}})
        EXPECT_FLOAT_EQ(UpgradeManager::UpgradeTime(level), seconds) << level;

    // The rows fit the base times 1.7 for each level past the first, rounded with halves to even.
    // Wood 40 goes to 68, then 115.6 gives 116 and 196.52 gives 197; oil 25 gives 42.5, which is
    // 42.
    const std::vector<std::pair<int, Cost>> beacon{{1, {{W, 40}, {S, 30}, {O, 25}}},
                                                   {2, {{W, 68}, {S, 51}, {O, 42}}},
                                                   {3, {{W, 116}, {S, 87}, {O, 72}}},
                                                   {4, {{W, 197}, {S, 147}, {O, 123}}}};
    for (const auto& [level, cost] : beacon)
        EXPECT_EQ(UpgradeManager::ScaledCost(UpgradeManager::CorvaneBaseCost, level), cost) << level;
    EXPECT_EQ(UpgradeManager::ScaledCost(Cost{{W, 0}, {S, -2}, {O, 1}}, 1), (Cost{{O, 1}})) << "empty entries drop";

    struct Row {
        Cost base;
        bool isTower;
        int level;
        float discount;
        Cost price;
    };
    // Tower rows fit 2.5 times the base, doubled with each further level: 10 wood costs 25, 50
    // and, at level 4, 200. The added oil starts at 15 and grows by 1.6 a level, to 24 and then
    // 61.44, which is 61. Other buildings grow by 1.7 from their plain base: 12 wood, then 20.4,
    // which is 20.
    const std::vector<Row> rows{
        {{{W, 10}, {S, 5}}, true, 1, 0, {{W, 25}, {S, 12}, {O, 15}}},  // 12.5 is 12, half to even
        {{{W, 10}, {S, 5}}, true, 2, 0, {{W, 50}, {S, 25}, {O, 24}}},
        {{{W, 10}, {O, 5}}, true, 1, 0, {{W, 25}, {O, 27}}},  // the oil joins the oil entry
        {{{W, 10}}, true, 1, 0.09f, {{W, 23}, {O, 15}}},      // 22.75; the oil is never discounted
        {{{W, 10}}, true, 4, 0, {{W, 200}, {O, 61}}},
        {{{W, 12}}, false, 1, 0, {{W, 12}, {S, 6}}},
        {{{W, 12}, {S, 2}}, false, 2, 0, {{W, 20}, {S, 10}}},  // stone at least half the wood
        {{{W, 1}}, false, 1, 0, {{W, 1}}},                     // half of 1 is no stone
    };
    for (const Row& row : rows) {
        // A copy, so that changing the cost leaves the fixture's definitions as they were for the
        // next row.
        BuildingDefinition def = row.isTower ? tower : mill;
        def.cost = row.base;
        Building& b = Build(def);
        b.RestoreLevel(row.level, 0);
        // The refit discount is switched on just for the row that has one; the other rows must be
        // priced at full.
        ExpeditionBridge::Active = row.discount > 0;
        ExpeditionBridge::SetRefit(0, row.discount);
        EXPECT_EQ(UpgradeManager::CostFor(b), row.price) << row.isTower << " level " << row.level;
    }
}

TEST_F(UpgradeManagerTest, AnUpgradeIsPaidReportedAndRefusedWhenPoor) {
    Building& mill1 = Build(mill);
    // The price is 12 wood and 6 stone. Wood suffices and stone is one short, so paying entry by
    // entry would leave 5 wood behind a refusal.
    bank->SetAll(Cost{{W, 17}, {S, 5}});
    EXPECT_FALSE(upgrades->TryUpgrade(&mill1));
    EXPECT_EQ(bank->Get(W), 17) << "a refusal spends nothing";
    bank->SetAll(Cost{{W, 18}, {S, 6}});
    ASSERT_TRUE(upgrades->TryUpgrade(&mill1));
    EXPECT_EQ(bank->Get(W), 6);
    EXPECT_EQ(bank->Get(S), 0);
    EXPECT_TRUE(mill1.IsUpgrading());
    EXPECT_EQ(GameAnalytics::Recent().back(), "building_upgrade");
    EXPECT_FALSE(upgrades->TryUpgrade(&mill1)) << "not twice at once";
    // A little past the 3 seconds that level 1 takes.
    Run(3.2f);
    EXPECT_EQ(mill1.Level(), 2);
    EXPECT_FALSE(upgrades->Choice()) << "an ordinary building offers no perks";
}

TEST_F(UpgradeManagerTest, AFinishedTowerUpgradeOpensAPerkChoiceThatPausesTheRun) {
    Rich();
    Building& first = Build(tower);
    Building& second = Build(tower);
    ASSERT_TRUE(upgrades->TryUpgrade(&first));
    ASSERT_TRUE(upgrades->TryUpgrade(&second));
    // Both upgrades started in the same frame and last 3 seconds, so they end together. The first
    // choice then stops time for the frames that are left.
    Run(3.1f);
    ASSERT_TRUE(UpgradeManager::IsChoosing()) << "two towers done in one frame open one choice at a time";
    EXPECT_EQ(upgrades->Choice()->tower.Get(), &first);
    EXPECT_EQ(upgrades->Selected(), &first);
    EXPECT_EQ(upgrades->Choice()->picks.size(), 3u) << "one pick per category";
    EXPECT_FLOAT_EQ(Time::Scale(), 0);
    EXPECT_TRUE(cycle->Halted());

    // Three picks have the indexes 0 to 2, so 3 is the first one outside.
    upgrades->Choose(3);
    EXPECT_TRUE(UpgradeManager::IsChoosing()) << "an index past the picks is ignored";
    // Copied before choosing, because the choice that owns the picks closes in the next call.
    const PerkPick second_pick = upgrades->Choice()->picks[1];
    upgrades->Choose(1);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].tower, &first);
    EXPECT_EQ(taken[0].pick.def, second_pick.def);
    EXPECT_FLOAT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(cycle->Halted());
    // The second tower is still queued: choosing ends the pause at once, and the next choice waits
    // for a later frame.
    EXPECT_TRUE(upgrades->HasPendingChoices());

    Step();
    ASSERT_TRUE(UpgradeManager::IsChoosing());
    EXPECT_EQ(upgrades->Choice()->tower.Get(), &second);
    Step({Key("3")});
    EXPECT_FALSE(UpgradeManager::IsChoosing());
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[1].tower, &second);
    EXPECT_TRUE(UpgradeManager::TookInputThisFrame()) << "the build tool must not take the same key";
    EXPECT_FALSE(upgrades->HasPendingChoices());
}

TEST_F(UpgradeManagerTest, AChoiceWaitsForTheChestAndItsTowerAndTheLedger) {
    Rich();
    // The catalog is empty until now, and the chest needs something to offer for its choice at
    // index 0.
    relics.relics.resize(1);
    relics.relics[0].id = "rel_a";
    relics.relics[0].stackable = true;
    Building& first = Build(tower);
    Building& gone = Build(tower);
    upgrades->FreeUpgrade(&gone);
    while (gone.IsUpgrading()) Step();
    // Destroyed between the end of its upgrade and the next frame, while its choice is still due.
    // The reference must not be used after this line.
    World::DestroyNow(gone.Owner());
    Step();
    EXPECT_FALSE(UpgradeManager::IsChoosing()) << "the choice of a tower that is gone is dropped";

    ASSERT_TRUE(upgrades->FreeUpgrade(&first));
    EXPECT_FALSE(upgrades->FreeUpgrade(&first)) << "not while it upgrades";
    while (first.IsUpgrading()) Step();
    // Opened in that same gap, so the chest is ahead of the perk choice that is already due.
    chest->Open();
    ASSERT_TRUE(DawnChest::IsChoosing());
    Run(2.0f);
    EXPECT_FALSE(UpgradeManager::IsChoosing()) << "it waits while the chest is open";
    chest->Choose(0);
    // The perk choice opens in the frame after the chest closes, not inside the chest's own call.
    Step();
    ASSERT_TRUE(UpgradeManager::IsChoosing());

    // With a HUD up its perk cards take the keys (and hold them while the ledger is open or a card leaves).
    auto& hud = World::CreateObject("HUD").AddComponent<FloatingText>();
    // What is attached is a plain text component. It has no cards to answer a key, so the choice
    // staying open shows that the manager left the key alone.
    GameHUD::Attach(hud);
    GameHUD::SetLedgerOpen(true);
    Step({Key("1")});
    EXPECT_TRUE(UpgradeManager::IsChoosing()) << "keys do nothing while the tower ledger is open";
    GameHUD::SetLedgerOpen(false);
    Step({Key("2")});
    EXPECT_TRUE(UpgradeManager::IsChoosing()) << "nor while the HUD's cards hold them";
    GameHUD::Reset();
    Step({Key("3")});
    EXPECT_FALSE(UpgradeManager::IsChoosing()) << "without a HUD the keys are its own";
}

TEST_F(UpgradeManagerTest, TheRainbowPerksHitStopComesAfterThePauseEnds) {
    Rich();
    Building& b = Build(tower);
    upgrades->FreeUpgrade(&b);
    // A free upgrade is over well within this time, unlike the 3 seconds of a paid one.
    Run(1.3f);
    ASSERT_TRUE(UpgradeManager::IsChoosing());
    // Whatever the roll, the tower takes a rainbow pick here.
    auto& picks = const_cast<std::vector<PerkPick>&>(upgrades->Choice()->picks);
    // Written into the live choice, since Choose hands that very pick to the tower link, which
    // asks for the hit-stop on a rainbow tier.
    picks[0].tier = PerkTier::Rainbow;
    upgrades->Choose(0);
    ASSERT_NE(HitStop::Instance(), nullptr);
    EXPECT_TRUE(HitStop::Instance()->Stopping());
    // Holds if the pause is lifted before the perk is given. In the other order, putting the scale
    // back to 1 would wipe out the slow motion.
    EXPECT_FLOAT_EQ(Time::Scale(), HitStop::SlowScale);
}

TEST_F(UpgradeManagerTest, TheBeaconUpgradesOnItsOwnClock) {
    Rich();
    int level = 1;
    RewardLinks& links = RewardLinks::Current();
    // The level is a local of this test, read and raised through the two links, so no frame may
    // run once it is out of scope.
    links.beaconLevel = [&level] { return std::optional<int>(level); };
    links.beaconLevelUp = [&level] { ++level; };
    upgrades->SelectCorvane();
    Step({Key("U")});
    EXPECT_TRUE(upgrades->CorvaneUpgrading());
    EXPECT_EQ(bank->Get(W), 5000 - 40);
    Step({Key("U")});
    EXPECT_EQ(bank->Get(W), 5000 - 40) << "U during the running upgrade does nothing";
    // The upgrade from level 1 takes 3 seconds, and afterwards the price moves to the second row
    // of the beacon table.
    Run(3.1f);
    EXPECT_EQ(level, 2);
    EXPECT_FALSE(upgrades->CorvaneUpgrading());
    EXPECT_EQ(upgrades->CorvaneCost(), (Cost{{W, 68}, {S, 51}, {O, 42}}));
}

TEST_F(UpgradeManagerTest, TheSelectedTowerShowsItsRanges) {
    Building& b = Build(tower);
    LineRenderer* day = upgrades->DayRing();
    LineRenderer* night = upgrades->NightRing();
    ASSERT_TRUE(day != nullptr && night != nullptr);
    Step();
    EXPECT_FALSE(day->Owner().ActiveSelf());
    upgrades->SelectBuilding(&b);
    Step();
    ASSERT_TRUE(day->Owner().ActiveSelf());
    // The scales are the day and night ranges that the fixture's link reports.
    EXPECT_FLOAT_EQ(day->Owner().LocalScale().x, 3);
    EXPECT_FLOAT_EQ(night->Owner().LocalScale().x, 4);
    Step({Key("Escape")});
    EXPECT_EQ(upgrades->Selected(), nullptr);
}

TEST_F(UpgradeManagerTest, ThePressThatPlacesABuildingDoesNotAlsoSelectIt) {
    Rich();
    Camera::SetScreenSize(1000, 1000);
    HexTile& tile = FreeTile();
    const Vec3 top = tile.Owner().Position() + Vec3(0, tile.TopHeight(), 0);
    auto& eye = World::CreateObject("Main Camera");
    eye.AddComponent<Camera>();
    // Set back by a hair, because a view straight down would be parallel to the up direction and
    // leave the camera's turn undefined.
    eye.SetPosition(top + Vec3(0, 10, -0.01f));
    eye.LookAt(top);
    const Vec3 seen = Camera::Main()->WorldToScreenPoint(top);
    auto mouse = [&seen](InputEvent::Type type) {
        InputEvent e;
        e.type = type;
        e.position = Vec2(seen.x, seen.y);
        e.button = MouseButton::Left;
        return e;
    };
    // The pointer has to move first so that the grid knows the hovered tile before a press uses
    // it.
    Step({mouse(InputEvent::Type::MouseMove)});
    ASSERT_EQ(grid->Hovered(), &tile);

    placer->Select(&tower);
    Step();
    Step({mouse(InputEvent::Type::MouseDown)});
    ASSERT_NE(tile.Occupant(), nullptr) << "the build tool placed its tower";
    EXPECT_EQ(upgrades->Selected(), nullptr) << "and the same press selected nothing";
    // Without the release, the second mouse-down would not be a new press.
    Step({mouse(InputEvent::Type::MouseUp)});
    Step({mouse(InputEvent::Type::MouseDown)});
    EXPECT_EQ(upgrades->Selected(), tile.Occupant()) << "the next press selects it";
}

}  // namespace
