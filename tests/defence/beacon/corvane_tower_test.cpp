/*
 * Checks the beacon itself: how its maximum health is put together, how relics widen the beam,
 * what a restored run brings back, how far its light reaches, and the flash, damage popups, dawn
 * repair and lighting key. The tests share the beacon fixture and steer modifiers through a talent
 * source, usually a lambda over a local variable that takes effect at the next ApplyRelics. The
 * health test adds a component that plays the session's start grant, placed before or after the
 * beacon to vary the start order. It then loads a second scene to check a resume.
 */
#include "defence/beacon/corvane_tower.h"

#include "beacon_fixture.h"
#include "defence/relics/relic_definition.h"
#include "harbor/expedition/expedition_bridge.h"

#include <gtest/gtest.h>

namespace {

using CorvaneTowerTest = BeaconFixture;

/// What the run's session does to the beacon at a fresh start: the expedition's bonus, through the beacon's
/// Health or straight into its base, then the relics' change notice.
class StartGrant : public Component {
public:
    bool intoBase = false;

private:
    // Where the test created this object decides whether the beacon has already started by now;
    // both orders must end at the same maximum.
    void OnStart() override {
        if (CorvaneTower* t = CorvaneTower::Current()) {
            if (intoBase)
                t->RaiseBaseMaxHealth(ExpeditionBridge::CorvaneBonus);
            else
                ExpeditionBridge::ApplyStart(nullptr, t->health.Get());
        }
        // Sent after the grant, so the bonus has to survive any rebuild of the maximum that the
        // notice sets off.
        if (RelicInventory* relics = RelicInventory::Current()) relics->NotifyChanged();
    }
};

const RelicDefinition& Bulwark() {
    // Static, so the reference stays valid across both scenes that the health test loads.
    static const RelicDefinition relic = [] {
        RelicDefinition r;
        r.id = "test_bulwark";
        r.modifiers.push_back(RelicModifier{RelicStat::CorvaneMaxHealth, 100});
        return r;
    }();
    return relic;
}

// The bonuses of 200 and 50 and the relic's 100 differ, so a wrong total hints at which part was
// lost or counted twice.
constexpr float ExpeditionBonus = 200;
constexpr float TalentBonus = 50;

TEST_F(CorvaneTowerTest, ExpeditionAndTalentHealthBothHoldThroughRelicsLevelsAndAResumeWhicheverStartsFirst) {
    struct Case {
        const char* name;
        bool sessionFirst;
        bool inventory;
        bool intoBase;
    };
    // The inventory, where there is one, is made ahead of the beacon in each row. What varies is
    // the session's place and the way its bonus goes in.
    const Case cases[] = {{"session after the beacon", false, true, false},
                          {"session before the beacon", true, true, false},
                          {"no relic inventory", false, false, false},
                          {"bonus into the base, session after", false, true, true},
                          {"bonus into the base, session before", true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Static values that the fixture does not reset, so the test puts them back at its end.
        ExpeditionBridge::Active = true;
        ExpeditionBridge::CorvaneBonus = ExpeditionBonus;
        // Installed before Load, so the talent is there when the beacon first starts.
        RelicInventory::SetTalentSource([](RelicStat stat, const ModifierFilter&) {
            return stat == RelicStat::CorvaneMaxHealth ? TalentBonus : 0.0f;
        });
        auto session = [&] { World::CreateObject("Session").AddComponent<StartGrant>().intoBase = c.intoBase; };
        auto inventory = [&] {
            if (c.inventory) World::CreateObject("Relics").AddComponent<RelicInventory>();
        };
        Load(
            [&] {
                inventory();
                if (c.sessionFirst) session();
            },
            {},
            [&] {
                if (!c.sessionFirst) session();
            });
        Frames(1);
        // 1000 + 200 + 50 = 1250. The base checked below is 1200: the expedition's bonus belongs
        // to it, while the talent is added on top at each rebuild.
        const float start = BeaconHealth + ExpeditionBonus + TalentBonus;
        EXPECT_FLOAT_EQ(health->maxHealth, start) << "both bonuses from day 1";
        EXPECT_FLOAT_EQ(health->Current(), start);
        EXPECT_FLOAT_EQ(tower->BaseMaxHealth(), BeaconHealth + ExpeditionBonus);

        // Without an inventory there is no relic to add or restore, so this row ends after the
        // level.
        if (!c.inventory) {
            tower->LevelUp();
            EXPECT_FLOAT_EQ(health->maxHealth, start + tower->healthPerLevel);
            continue;
        }
        RelicInventory::Current()->Add(Bulwark(), false);
        tower->LevelUp();
        // 1250 plus the relic's 100 is 1350, and the level adds its own share.
        const float full = start + 100 + tower->healthPerLevel;
        EXPECT_FLOAT_EQ(health->maxHealth, full) << "relics and levels rebuild on top of both bonuses";
        // Makes the current health differ from the maximum, so a resume that simply refilled the
        // beacon would be caught.
        health->Damage(300);
        // These four values stand in for a checkpoint; the saved base already holds the
        // expedition's 200.
        const float savedBase = tower->BaseMaxHealth();
        const float savedMax = health->maxHealth;
        const float savedCurrent = health->Current();
        const int savedLevel = tower->Level();

        // The resumed scene runs no start grants; the checkpoint puts relics, beacon and health back.
        Load([] { World::CreateObject("Relics").AddComponent<RelicInventory>(); });
        RelicInventory::Current()->Add(Bulwark(), true);
        // Relics and level come before the health, because a rebuild that raises the maximum also
        // heals. Restoring the health last keeps that from changing the saved current value.
        tower->RestoreRun(savedLevel, 0, savedBase);
        health->Restore(savedMax, savedCurrent);
        // Two more frames give a late rebuild the chance to show itself by changing the restored
        // numbers.
        Frames(2);
        EXPECT_FLOAT_EQ(health->maxHealth, full) << "the expedition's bonus came back inside the base";
        EXPECT_FLOAT_EQ(health->Current(), savedCurrent);
        EXPECT_FLOAT_EQ(tower->BaseMaxHealth(), savedBase);
    }
    ExpeditionBridge::Active = false;
    ExpeditionBridge::CorvaneBonus = 0;
}

TEST_F(CorvaneTowerTest, ARelicThatLowersTheMaximumClampsAndOneThatRaisesItHeals) {
    Load();
    // The lambda reads this by reference, so a new value counts from the next ApplyRelics.
    float bonus = 0;
    RelicInventory::SetTalentSource(
        [&](RelicStat stat, const ModifierFilter&) { return stat == RelicStat::CorvaneMaxHealth ? bonus : 0.0f; });
    // Leaves 900. The maximum then falls to 1000 - 150 = 850 and takes the current health down
    // with it.
    health->Damage(100);
    bonus = -150;
    tower->ApplyRelics();
    EXPECT_FLOAT_EQ(health->maxHealth, 850);
    EXPECT_FLOAT_EQ(health->Current(), 850) << "900 left, clamped to the new maximum";
    bonus = 150;
    // The maximum goes from 850 to 1150, and the current health gains the same 300.
    tower->ApplyRelics();
    EXPECT_FLOAT_EQ(health->Current(), 1150) << "healed by the rise";
    // Modifiers are worked out from the base and do not change it, so they cannot pile up over
    // repeated rebuilds.
    EXPECT_FLOAT_EQ(tower->BaseMaxHealth(), BeaconHealth);
}

TEST_F(CorvaneTowerTest, RelicsWidenTheBeamUpToEightyDegreesWithTheCoreNeverWiderThanTheBeam) {
    Load();
    float widen = 0;
    RelicInventory::SetTalentSource(
        [&](RelicStat stat, const ModifierFilter&) { return stat == RelicStat::BeamAngle ? widen : 0.0f; });
    // Both angles grow by the same factor, 1 + 0.5: 40 becomes 60 and 20 becomes 30.
    widen = 0.5f;
    tower->ApplyRelics();
    EXPECT_FLOAT_EQ(tower->RelicSpot(), 60);
    EXPECT_FLOAT_EQ(tower->RelicInner(), 30);
    // The factor is 3: the beam would be 120 and is held at 80, while the core reaches 60 and
    // still fits inside.
    widen = 2;
    tower->ApplyRelics();
    EXPECT_FLOAT_EQ(tower->RelicSpot(), 80) << "three times 40 is held at 80";
    EXPECT_FLOAT_EQ(tower->RelicInner(), 60);
    // The factor is 5, so the core would be 100 and is held to the beam's 80.
    widen = 4;
    tower->ApplyRelics();
    EXPECT_FLOAT_EQ(tower->RelicInner(), 80) << "the core stops at the beam's edge";
}

TEST_F(CorvaneTowerTest, RestoreTakesLevelsFromOneAndTheChargeWithinACooldown) {
    Load();
    struct Case {
        int level;
        float charge;
        int expectedLevel;
        float expectedCharge;
    };
    // The second value is the share of the cooldown still to wait. 1.7 is held to 1 and leaves no
    // charge, -0.5 is held to 0 and leaves a full one, and 0.5 leaves half.
    const Case cases[] = {{0, 1.7f, 1, 0}, {-3, -0.5f, 1, 1}, {3, 0.5f, 3, 0.5f}};
    for (const Case& c : cases) {
        tower->RestoreRun(c.level, c.charge, 0);
        EXPECT_EQ(tower->Level(), c.expectedLevel);
        EXPECT_FLOAT_EQ(tower->FlashCharge(), c.expectedCharge);
        EXPECT_FLOAT_EQ(tower->BaseMaxHealth(), BeaconHealth) << "a zero base keeps the old one";
    }
    // With no cooldown there is no share to divide out, and the charge must read as full.
    tower->flashCooldown = 0;
    EXPECT_FLOAT_EQ(tower->FlashCharge(), 1);
}

TEST_F(CorvaneTowerTest, TheLightReachesOneRingMorePerLevel) {
    Load();
    // At level 1 the light ends at ring 3; ring 4 is the edge of the fixture's island, so one
    // level lights it to the rim.
    const HexCoord third{3, 0};
    const HexCoord fourth{4, 0};
    EXPECT_TRUE(grid->TryGetTile(third)->IsLit());
    EXPECT_FALSE(grid->TryGetTile(fourth)->IsLit());
    const Light* glow = tower->glowLight.Get();
    ASSERT_NE(glow, nullptr);
    const float glowBefore = glow->range;
    tower->LevelUp();
    EXPECT_EQ(tower->EffectiveRadius(), 4);
    EXPECT_TRUE(grid->TryGetTile(fourth)->IsLit());
    EXPECT_GT(glow->range, glowBefore);
    EXPECT_FLOAT_EQ(tower->LampBoost(), 3);
}

TEST_F(CorvaneTowerTest, TheFlashPushesStunsAndLightsEveryoneWithinItsRimAndRefusesWhilePausedOrIdle) {
    // A light radius of zero keeps the beacon's ordinary light off the monsters, so being lit
    // later can only come from the flash.
    Load({}, [](CorvaneTower& t) { t.lightRadius = 0; });
    const EnemyDefinition kind = StillKind();
    const float y = 0.12f;
    Enemy& foot = Monster({0.9f, y, 0}, kind);
    // Exactly on the radius, which still counts as inside; the next monster, 0.05 farther out,
    // does not.
    Enemy& rim = Monster({tower->flashRadius, y, 0}, kind);
    Enemy& beyond = Monster({tower->flashRadius + 0.05f, y, 0}, kind);
    Frames(1);

    Time::SetScale(0);
    EXPECT_FALSE(tower->TryFlash()) << "paused by a choice";
    Time::SetScale(1);
    bool idle = true;
    // Read through a reference, so setting idle to false below lets the same beacon flash.
    tower->links.sessionIdle = [&] { return idle; };
    EXPECT_FALSE(tower->TryFlash()) << "the run is not playing";
    EXPECT_FLOAT_EQ(tower->FlashCharge(), 1) << "refusals keep the charge";
    idle = false;

    ASSERT_TRUE(tower->TryFlash());
    // The push falls evenly from full at the tower to 0.6 at the rim. With a radius of 3, for
    // example, a monster 0.9 away would get 1 - 0.4 * 0.3 = 0.88 of it.
    const float footShare = 1 - 0.4f * 0.9f / tower->flashRadius;
    EXPECT_NEAR(glm::length(foot.KnockVelocity()), tower->flashKnockback * footShare, 1e-4f);
    EXPECT_NEAR(glm::length(rim.KnockVelocity()), tower->flashKnockback * 0.6f, 1e-4f) << "the rim gets 0.6";
    EXPECT_GT(rim.KnockVelocity().x, 0) << "pushed away from the tower";
    EXPECT_FLOAT_EQ(glm::length(beyond.KnockVelocity()), 0);
    EXPECT_TRUE(rim.IsIlluminated());
    EXPECT_FALSE(beyond.IsIlluminated());
    EXPECT_FLOAT_EQ(health->Current(), BeaconHealth);
    EXPECT_FLOAT_EQ(foot.GetHealth()->Current(), kind.maxHealth) << "the flash deals no damage";
    EXPECT_FLOAT_EQ(tower->FlashAlpha(), 1);
    EXPECT_FALSE(tower->TryFlash()) << "charging";

    Time::SetScale(0);
    // These frames advance with a time scale of zero, so the charge must not move.
    Seconds(5);
    EXPECT_LT(tower->FlashCharge(), 0.01f) << "the cooldown waits while paused";
    Time::SetScale(1);
    Seconds(tower->flashCooldown / 2);
    EXPECT_NEAR(tower->FlashCharge(), 0.5f, 0.01f);
    // The second half and a little more, so that rounding cannot leave the charge just short of
    // full.
    Seconds(tower->flashCooldown / 2 + 0.05f);
    EXPECT_TRUE(tower->FlashReady());
}

TEST_F(CorvaneTowerTest, TheAutomaticFlashFiresAtACrowdOrAtASmallerOneWhileTheBeaconIsHit) {
    struct Case {
        int crowd;
        bool hurt;
        bool fires;
    };
    // The rows sit on both sides of each limit: eight against seven for a crowd alone, three
    // against two while the beacon is being hit.
    const Case cases[] = {{8, false, true}, {7, false, false}, {3, true, true}, {2, true, false}};
    for (const Case& c : cases) {
        // A new scene for each row, so the flash starts charged and monsters from the row before
        // are gone.
        Load({}, [](CorvaneTower& t) { t.autoFlash = true; });
        const EnemyDefinition kind = StillKind();
        for (int i = 0; i < c.crowd; ++i) Monster({1.5f + 0.1f * static_cast<float>(i), 1, 1.5f}, kind);
        if (c.hurt) health->Damage(1);
        Frames(1);
        // A spent charge is the evidence that the flash fired.
        EXPECT_EQ(!tower->FlashReady(), c.fires) << c.crowd << " monsters, hurt " << c.hurt;
    }
}

TEST_F(CorvaneTowerTest, HitsAfterAQuietSpellShowAtOnceAndThenAsOneSumEveryFourTenths) {
    Load();
    // Ten hits of 5 in ten frames, a third of a second, which fits within one gathering spell of
    // 0.4 s.
    for (int i = 0; i < 10; ++i) Frames(1, [&] { health->Damage(5); });
    std::vector<std::string> shown;
    for (const FloatingText::Item& item : texts->Items()) shown.push_back(item.text);
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0], "灯塔 -5");
    // Takes the time past 0.4 s, so the other nine hits appear as one sum: 9 * 5 = 45.
    Seconds(0.5f);
    shown.clear();
    for (const FloatingText::Item& item : texts->Items()) shown.push_back(item.text);
    EXPECT_EQ(shown, (std::vector<std::string>{"灯塔 -5", "灯塔 -45"}));
    EXPECT_GT(tower->HurtPulse(), 0);
}

TEST_F(CorvaneTowerTest, DawnHealsAShareOfTheMaximumAndSaysSo) {
    Load();
    health->Damage(400);
    // 600 are left; a popup of 150 on a maximum of 1000 means a share of 0.15, which brings the
    // health to 750.
    tower->DawnRepair();
    EXPECT_FLOAT_EQ(health->Current(), 600 + BeaconHealth * tower->dawnRepair);
    ASSERT_FALSE(texts->Items().empty());
    EXPECT_EQ(texts->Items().back().text, "灯塔修复 +150");
    // Far more than is left, so the health stops at 0 and the repair must not revive the beacon.
    health->Damage(5000);
    tower->DawnRepair();
    EXPECT_FLOAT_EQ(health->Current(), 0) << "the dead stay dead";
}

TEST_F(CorvaneTowerTest, MFlipsTheSavedLightingModeButWaitsWhileTheCodexIsOpen) {
    Load();
    // A value that is neither mode's own, to show that anything but 1 reads as manual.
    Preferences::SetInt(LightingMode::PreferenceKey, 2);
    EXPECT_FALSE(LightingMode::Auto()) << "only 1 is automatic";
    Frames(1, [] { Key("M"); });
    EXPECT_TRUE(LightingMode::Auto());
    EXPECT_EQ(texts->Items().back().text, "自动照明");
    // Reading the file again replaces the values in memory, so the check below proves that the key
    // press wrote to disk.
    Preferences::LoadFrom(prefs);
    EXPECT_EQ(Preferences::GetInt(LightingMode::PreferenceKey, 0), 1) << "saved at once";

    CodexView::SetOpen(true);
    // M is still down from the press above. The release gets a frame of its own, so the next press
    // counts as a new one.
    Frames(1, [] { Input::Apply(InputEvent{InputEvent::Type::KeyUp, "M"}); });
    Frames(1, [] { Key("M"); });
    EXPECT_TRUE(LightingMode::Auto()) << "an m typed into the codex search";
    Frames(1, [] {
        Input::Apply(InputEvent{InputEvent::Type::KeyUp, "F"});
        Key("F");
    });
    // F would have fired the flash and used the charge, so a full charge shows that the key was
    // ignored.
    EXPECT_TRUE(tower->FlashReady()) << "nor an f";
    // With the codex closed the same release and press work again and turn the mode back to
    // manual.
    CodexView::SetOpen(false);
    Frames(1, [] { Input::Apply(InputEvent{InputEvent::Type::KeyUp, "M"}); });
    Frames(1, [] { Key("M"); });
    EXPECT_FALSE(LightingMode::Auto());
    EXPECT_EQ(texts->Items().back().text, "手动照明：点地面放光点，按住聚光");
    EXPECT_EQ(LightingMode::ButtonText(), "自动照明：关");
}

}  // namespace
