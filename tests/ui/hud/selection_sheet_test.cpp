/*
 * Checks the sheet that describes the selected tower, worker or beacon: how tall it is, which
 * lines it prints, and how its demolish button takes two clicks. The fixture holds one sheet and
 * one landscape frame, and Pass plays a single frame on them by moving the clock, feeding events
 * and drawing. What was drawn is read back from the GUI's text records through Drawn, with colour
 * tags removed. Height and the arming calls are also tested directly, without a frame. The clock,
 * animation, tap and skin state is static, so it is reset around the tests.
 */
#include "ui/hud/selection_sheet.h"

#include "defence/towers/perk_def.h"
#include "engine/core/time.h"
#include "engine/gui/gui_test_fonts.h"
#include "island/survivors/trait_definition.h"
#include "ui/hud/tooltip_frame.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr float Frame = 1.0f / 60;

class SelectionSheetTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Time::Reset();
        UiAnim::ResetForTests();
        UiTap::ResetForTests();
        UiTap::SetTouchMode(false);
        UiSkin::ResetForTests();
        UiSkin::Ensure();
        frame.W = 800;
        frame.H = 600;
        frame.barTop = 480;
    }
    void TearDown() override {
        UiAnim::ResetForTests();
        UiTap::ResetForTests();
        UiSkin::ResetForTests();
        Time::Reset();
        GuiTest::TearDown();
    }

    // Builds an open tower subject with the wanted number of identical silver perks. Only the
    // address of perk serves as the id, and the picks point at the same member, so the subject
    // must not outlive the fixture.
    SelectionSheet::Subject Tower(int perks) const {
        SelectionSheet::Subject s;
        s.open = true;
        s.id = &perk;
        s.name = "弩塔";
        SelectionSheet::TowerInfo t;
        t.displayId = "弩塔 #1";
        t.perks.assign(static_cast<std::size_t>(perks), PerkPick{&perk, PerkTier::Silver});
        s.tower = t;
        return s;
    }
    // The clock moves before the events are fed, so a click is handled at the new frame's time.
    // Pass does not itself clear frame.hoverTip, which means a tip may date from an earlier pass.
    void Pass(const SelectionSheet::Subject& s, const std::vector<GuiEvent>& events = {}) {
        Time::Advance(Frame);
        UiTap::Advance();
        for (const GuiEvent& e : events) Gui::Feed(e);
        Gui::RunFrame([&] { sheet.Draw(frame, s, nullptr); });
    }
    // Looks for a part of a drawn text, not the whole of it, so searching for "拆除" also finds
    // "确认拆除".
    bool Drawn(const std::string& text) const {
        const auto& drawn = Gui::Texts();
        return std::any_of(drawn.begin(), drawn.end(), [&](const GuiTextRecord& t) {
            return UiSkin::StripColorTags(t.text).find(text) != std::string::npos;
        });
    }

    PerkDef perk{"强弓", PerkCategory::Stats, TowerType::Single, PerkEffect::Damage, {0.2f, 0.3f, 0.5f}, "伤害 +{0}",
                 true};
    TooltipFrame frame;
    SelectionSheet sheet;
};

}  // namespace

TEST_F(SelectionSheetTest, TheSheetMakesRoomForPerksWorkerLinesAndATowersExtras) {
    // Eight perks add 120 units over none, which is six lines of 20; the seventh and eighth add no
    // height.
    EXPECT_FLOAT_EQ(SelectionSheet::Height(Tower(8), false) - SelectionSheet::Height(Tower(0), false), 120)
        << "six perk lines at most";
    EXPECT_FLOAT_EQ(SelectionSheet::Height(Tower(0), false), 150 + 40);

    SelectionSheet::Subject worker;
    worker.hasWorker = true;
    // At 18 units a line, 36 is two lines and 72 is four, so three traits need two lines more than
    // none.
    EXPECT_FLOAT_EQ(SelectionSheet::Height(worker, true), 170 + 36) << "a worker without traits still takes two lines";
    const TraitDefinition traits[3]{};
    worker.workerTraits = traits;
    EXPECT_FLOAT_EQ(SelectionSheet::Height(worker, true), 170 + 72);

    SelectionSheet::Subject bonus = Tower(0);
    bonus.tower->bonusText = "高地";
    EXPECT_FLOAT_EQ(SelectionSheet::Height(bonus, false), 150 + 40 + 22);
}

TEST_F(SelectionSheetTest, ATowerWithManyPerksShowsTheLastSixAndCountsTheRest) {
    // Six of the eight perks are listed, which leaves 8 - 6 = 2 for the line about earlier ones.
    Pass(Tower(8));
    EXPECT_TRUE(Drawn("…以及更早的 2 个强化"));
    Pass(Tower(0));
    EXPECT_TRUE(Drawn("还没有强化：升级后三选一"));
}

TEST_F(SelectionSheetTest, DemolishArmsForThreeSecondsAndOnlyASecondClickWithinThemDemolishes) {
    // Buildings are told apart by address alone, so two ints with equal values still count as two
    // buildings.
    const int a = 0;
    const int b = 0;
    EXPECT_FALSE(sheet.PressDemolish(&a, 10));
    EXPECT_TRUE(sheet.Armed(&a, 12.9f));
    EXPECT_FALSE(sheet.Armed(&b, 11)) << "another building shows unarmed";
    // The first click at 10 arms until 13, so 13.1 is too late and starts a new window up to 16.1.
    // The click at 15 falls inside that one, and demolishing ends the arming at once.
    EXPECT_FALSE(sheet.PressDemolish(&a, 13.1f)) << "after the window a click only arms again";
    EXPECT_TRUE(sheet.PressDemolish(&a, 15)) << "within the window it demolishes";
    EXPECT_FALSE(sheet.Armed(&a, 15));
}

TEST_F(SelectionSheetTest, TwoClicksDemolishAndCloseWhileTheBeaconHasNoDemolishButton) {
    int demolished = 0;
    int deselected = 0;
    SelectionSheet::Subject s = Tower(0);
    s.demolish = [&] { ++demolished; };
    s.deselect = [&] { ++deselected; };
    s.refund = {{ResourceType::Wood, 5}};
    // Half a second of frames lets the sheet settle before the click, because the position worked
    // out below is that of a sheet at rest.
    for (int i = 0; i < 30; ++i) Pass(s);
    ASSERT_TRUE(Drawn("拆除"));

    // The demolish button takes the foot's right 84 units, inside the landscape sheet at the bottom left.
    const Vec2 button(16 + 16 + (330 - 32) - 42, 600 - 120 - 12 - 19);
    // The point comes to (288, 449): 42 is half of the button's 84 units, and 600 - 120 is the
    // barTop from SetUp. Press and release go into separate frames.
    Pass(s, {GuiEvent::PointerMove(button), GuiEvent::PointerDown(button)});
    Pass(s, {GuiEvent::PointerUp(button)});
    EXPECT_TRUE(Drawn("确认拆除"));
    EXPECT_EQ(demolished, 0);
    ASSERT_TRUE(frame.hoverTip);
    // The subject's refund of 5 wood is printed as given, so the halving has to be done before the
    // sheet receives it.
    EXPECT_NE(frame.hoverTip->find("返还一半建造材料（5 木材）"), std::string::npos);
    Pass(s, {GuiEvent::PointerDown(button)});
    Pass(s, {GuiEvent::PointerUp(button)});
    EXPECT_EQ(demolished, 1);
    EXPECT_EQ(deselected, 1);

    SelectionSheet::Subject beacon;
    beacon.open = true;
    beacon.beacon = true;
    beacon.name = "灯塔 · 大本营";
    beacon.radius = 3;
    beacon.health = 99.2f;
    beacon.maxHealth = 120;
    Pass(beacon);
    EXPECT_FALSE(Drawn("拆除"));
    // Health is rounded up: 99.2 shows as 100, where rounding to the nearest would show 99.
    EXPECT_TRUE(Drawn("灯光半径 3 格 · 耐久 100/120"));
}
