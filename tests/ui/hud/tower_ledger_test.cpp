/*
 * Checks the panel that lists a tower's figures and perks. Body turns a view into text and is
 * compared as one string, blank lines included. The state test follows opening and closing through
 * GameHUD, which other code asks whether a panel is being read, and through the changed callback.
 * GameHUD and the world are global, so that test resets them at both ends.
 */
#include "ui/hud/tower_ledger.h"

#include "defence/towers/perk_def.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/gui/gui_test_fonts.h"
#include "ui/hud/tooltip_frame.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/state/game_hud.h"

#include <gtest/gtest.h>

namespace {

// GameHUD::Attach takes a component, and an empty one is enough for it here.
class Stand : public Component {};

// The perks in a view are pointers into this object, so it has to live as long as the view. The
// final flag decides how a value is written: 0.3 of the first perk becomes "+30%", while 2 of the
// second stays "+2".
struct Catalogue {
    PerkDef bow{"强弓", PerkCategory::Stats, TowerType::Single, PerkEffect::Damage, {0.2f, 0.3f, 0.5f}, "伤害 +{0}",
                true};
    PerkDef eye{"鹰眼", PerkCategory::Trait, TowerType::Single, PerkEffect::Damage, {1, 2, 3}, "射程 +{0}", false};
};

}  // namespace

TEST(TowerLedgerText, PerksGroupByNameThenTierInTheOrderTheyCame) {
    const Catalogue c;
    TowerLedger::View view;
    view.attributeText = "伤害 12";
    view.supportDescription = "单体输出";
    EXPECT_EQ(TowerLedger::Body(view), "伤害 12\n\n单体输出\n\n尚未获得强化");

    view.bonusText = "高地 +15% 射程";
    // The second perk arrives between two copies of the first, yet the first stays one group of
    // three: silver twice and gold once. Groups follow their first appearance.
    view.perks = {
        {&c.bow, PerkTier::Silver}, {&c.eye, PerkTier::Gold}, {&c.bow, PerkTier::Gold}, {&c.bow, PerkTier::Silver}};
    EXPECT_EQ(TowerLedger::Body(view), "伤害 12\n\n单体输出\n\n生效联动：高地 +15% 射程\n"
                                       "\n<b>强弓 ×3</b>\n伤害 +20% ×2；伤害 +30% ×1"
                                       "\n<b>鹰眼 ×1</b>\n射程 +2 ×1");
}

TEST(TowerLedgerState, ItTellsTheRulesWhileOpenAndClosesWhenItsTowerIsGone) {
    World::Clear();
    GameHUD::Reset();
    SceneObject& hud = World::CreateObject("HUD");
    GameHUD::Attach(hud.AddComponent<Stand>());

    int changes = 0;
    TowerLedger ledger;
    ledger.changed = [&] { ++changes; };
    int tower = 0;
    ledger.Open(&tower);
    EXPECT_TRUE(GameHUD::TowerDetailsOpen());
    EXPECT_TRUE(GameHUD::ReadingPanel());
    EXPECT_EQ(changes, 1) << "the HUD can pause the clock";

    TooltipFrame frame;
    frame.W = 800;
    frame.H = 600;
    TowerLedger::View gone;
    gone.alive = false;
    // The ledger finds out that its tower is gone only when drawn with such a view, and closes
    // during that call. No GUI frame is running here, so just this closing path is covered.
    ledger.Draw(frame, gone);
    EXPECT_FALSE(ledger.IsOpen());
    EXPECT_FALSE(GameHUD::TowerDetailsOpen());
    EXPECT_EQ(changes, 2) << "and resume it";

    GameHUD::Reset();
    World::Clear();
}
