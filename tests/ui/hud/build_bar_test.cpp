/*
 * Tests the build bar by laying it out and drawing it on a pretended screen, then reading back its
 * rectangles, its drawn texts and its static queries. A test gets a build tool from Offering, with
 * a catalogue of its own, and hands it to Pass, which runs one GUI frame. The GUI, animation, tap
 * and skin state is shared by the whole process, so it is reset both before and after each test.
 */
#include "ui/hud/build_bar.h"

#include "engine/gui/gui.h"
#include "engine/input/device_info.h"
#include "harbor/save/harbor_save.h"
#include "harbor/save/tower_unlocks.h"
#include "island/buildings/building_catalog.h"
#include "island/buildings/building_fixture.h"
#include "test_screen.h"
#include "ui/hud/tooltip_frame.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap.h"
#include "ui/state/codex_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

/// The build tool of the fixture's island with a catalogue of its own, and a frame of GUI units.
class BuildBarTest : public BuildingFixture {
protected:
    void SetUp() override {
        BuildingFixture::SetUp();
        // A static local, so the fonts load once per process; later tests see the result of that
        // first load.
        static const bool fonts = [] {
            std::string error;
            return Gui::LoadFonts(U"中文字体，。「」", error);
        }();
        ASSERT_TRUE(fonts);
        Gui::Reset();
        UiAnim::ResetForTests();
        UiTap::ResetForTests();
        UiTap::SetTouchMode(false);
        UiSkin::ResetForTests();
        UiSkin::Ensure();

        // A copy of the fixture's shooting tower that differs in id, name and type. The Burn type
        // is what makes the bar treat it as a support tower.
        support = tower;
        support.id = "test_brazier";
        support.displayName = "火盆";
        support.tower = TowerType::Burn;
    }
    void TearDown() override {
        CodexView::SetOpen(false);
        // The live unlocks point at a member of this test object, so the pointer must be cleared
        // before the object dies.
        TowerUnlocks::SetLive(nullptr);
        UiSkin::ResetForTests();
        UiAnim::ResetForTests();
        UiTap::ResetForTests();
        Gui::Reset();
        BuildingFixture::TearDown();
    }

    /// A build tool offering these kinds, wired as the scene wires one.
    BuildingPlacer& Offering(std::vector<BuildingDefinition> kinds) {
        // Buildings already standing keep pointing at their kinds, so the old list is kept, not freed.
        retired.push_back(std::move(catalog.buildings));
        // The new list replaces the old one whole, so Available() offers these kinds and none from
        // an earlier call.
        catalog.buildings = std::move(kinds);
        // The harbor has researched every tower of the catalogue.
        unlocks.unlockedTowers.clear();
        for (const auto& def : catalog.buildings)
            if (def.IsTower()) unlocks.unlockedTowers.push_back(def.id);
        TowerUnlocks::SetLive(&unlocks);
        SceneObject& holder = World::CreateObject("Tool");
        // The holder is inactive while the tool's fields are filled, so the tool does not start
        // before it has its catalogue, bank and grid.
        holder.SetActive(false);
        auto& p = holder.AddComponent<BuildingPlacer>();
        p.catalog = &catalog;
        p.bank = bank;
        p.grid = grid;
        holder.SetActive(true);
        Step();
        Rich();
        return p;
    }
    // Moving a vector hands over its storage without moving the elements, so pointers into an old
    // list hold until the test ends.
    std::vector<std::vector<BuildingDefinition>> retired;

    // The index is added to each id, so the copies count as different kinds: five of them end in 0
    // to 4.
    static std::vector<BuildingDefinition> Copies(const BuildingDefinition& def, int n) {
        std::vector<BuildingDefinition> all;
        for (int i = 0; i < n; ++i) {
            all.push_back(def);
            all.back().id = def.id + std::to_string(i);
        }
        return all;
    }

    /// Lays the bar out and draws it on a screen of w by h GUI units at scale 1.
    void Pass(BuildingPlacer& p, float w, float h) { Pass(bar, p, w, h); }
    void Pass(BuildBar& b, BuildingPlacer& p, float w, float h) {
        UseScreen(static_cast<int>(w), static_cast<int>(h));
        frame = TooltipFrame{};
        frame.W = w;
        frame.H = h;
        // Reads top at the moment it is asked, so a test covers part of the bar just by setting
        // top. The default empty rectangle covers nothing.
        frame.topContains = [this](Vec2 pt) { return top.Contains(pt); };
        const BuildBar::Links links{&p, bank, cycle, tutorial};
        // The function runs once for each GUI pass. The HUD's rectangles are begun anew only in
        // the layout pass, so the passes after it do not start them over.
        Gui::RunFrame([&] {
            frame.layout = Gui::CurrentPass() == GuiPass::Layout;
            if (frame.layout) GameHUD::Rects().Begin(1);
            b.Layout(frame, links);
            b.Draw(frame, links);
        });
    }
    // Looks for a part of a text with its colour tags stripped, so a label split by tags is still
    // found.
    bool Drawn(const std::string& text) const {
        const auto& drawn = Gui::Texts();
        return std::any_of(drawn.begin(), drawn.end(), [&](const GuiTextRecord& t) {
            return UiSkin::StripColorTags(t.text).find(text) != std::string::npos;
        });
    }

    BuildingCatalog catalog;
    HarborSave unlocks;
    BuildingDefinition support;
    BuildBar bar;
    TooltipFrame frame;
    DayNightCycle* cycle = nullptr;
    bool tutorial = false;
    Rect top;
};

}  // namespace

TEST_F(BuildBarTest, ThePortraitGridGrowsByRowsAndShowsTheOnlyGroupThereIs) {
    BuildingPlacer& five = Offering(Copies(mill, 5));
    Pass(five, 530, 900);
    EXPECT_FLOAT_EQ(bar.Area().height, 316) << "five economy cards take two rows";
    EXPECT_EQ(bar.Slots().size(), 5u);
    // The bar ends 12 above the screen's bottom edge, which puts its top at 572. The fifth card
    // then lies at 572 + 12 + 44 + 8 + 124 = 760, where 124 is the step from one row to the next.
    EXPECT_FLOAT_EQ(bar.Area().y, 900 - 12 - 316);
    ASSERT_TRUE(bar.Tabs());
    EXPECT_FLOAT_EQ(bar.Slots()[4].rect.y, bar.Area().y + 12 + 44 + 8 + 124) << "the fifth card opens row two";

    // A fresh bar, so no state of the five-card one carries over. One row fewer takes off one
    // step: 316 - 124 = 192.
    BuildBar single;
    BuildingPlacer& one = Offering(Copies(mill, 1));
    Pass(single, one, 530, 900);
    EXPECT_FLOAT_EQ(single.Area().height, 192) << "one card still takes a row";

    BuildingPlacer& towers = Offering(Copies(tower, 2));
    // Asks for the economy tab although there are only towers to offer; the bar has to overrule
    // the request.
    bar.ShowTowerTab(false);
    Pass(towers, 530, 900);
    EXPECT_TRUE(bar.TowerTab()) << "with only towers the defence tab shows";
    EXPECT_EQ(bar.Slots().size(), 2u);
    EXPECT_TRUE(Drawn("更多防御塔")) << "a short defence tab points at the harbor";
}

TEST_F(BuildBarTest, TheLandscapeRowNarrowsItsCardsFromTenKindsAndGapsBeforeTheTowers) {
    std::vector<BuildingDefinition> kinds = Copies(mill, 4);
    for (const auto& t : Copies(tower, 5)) kinds.push_back(t);
    BuildingPlacer& nine = Offering(kinds);
    Pass(nine, 1600, 900);
    ASSERT_EQ(bar.Slots().size(), 9u);
    EXPECT_FLOAT_EQ(bar.Slots()[0].rect.width, 88);
    ASSERT_EQ(bar.Separators().size(), 1u);
    // Slot 3 is the last of the four mills. The line stands 13 past its edge, inside the wider gap
    // of 6 + 22 = 28 before the first tower.
    EXPECT_FLOAT_EQ(bar.Separators()[0], bar.Slots()[3].rect.XMax() + 6 + 7);
    EXPECT_FLOAT_EQ(bar.Slots()[4].rect.x, bar.Slots()[3].rect.XMax() + 6 + 22);
    EXPECT_FLOAT_EQ(bar.Area().width, 88 * 9 + 6 * 8 + 22 + 28);
    EXPECT_FALSE(bar.Tabs());

    // The tenth kind is the one that tips the card width from 88 to 80.
    kinds.push_back(tower);
    kinds.back().id = "tenth";
    BuildingPlacer& ten = Offering(kinds);
    Pass(ten, 1600, 900);
    EXPECT_FLOAT_EQ(bar.Slots()[0].rect.width, 80);
}

TEST_F(BuildBarTest, SupportTowersWaitOnTheFirstDayForTwoShootingTowers) {
    BuildingPlacer& p = Offering({tower, support});
    const BuildBar::Links noClock{&p, bank, nullptr, false};
    EXPECT_FALSE(BuildBar::NeedsOutputFirst(support, noClock)) << "no clock, no lock";

    auto& clock = World::CreateObject("Clock").AddComponent<DayNightCycle>();
    clock.RestoreRun(1, DayPhase::Day, 30);
    const BuildBar::Links day1{&p, bank, &clock, false};
    EXPECT_TRUE(BuildBar::NeedsOutputFirst(support, day1));
    EXPECT_FALSE(BuildBar::NeedsOutputFirst(tower, day1)) << "shooting towers are never locked";
    // Available() follows the catalogue, so index 1 is the support tower and index 0 the shooting
    // one. Two towers then stand but only one shoots, which must not lift the lock.
    p.Place(*p.Available()[1], FreeGrass(), true);
    p.Place(*p.Available()[0], FreeGrass(), true);
    EXPECT_TRUE(BuildBar::NeedsOutputFirst(support, day1)) << "one crossbow and a support tower are not enough";
    EXPECT_NE(BuildBar::CardTip(support, day1).find("先造 2 座弩塔"), std::string::npos);
    p.Place(*p.Available()[0], FreeGrass(), true);
    EXPECT_FALSE(BuildBar::NeedsOutputFirst(support, day1));

    // The shooting towers counted are those of the tool in the links, so a new tool starts from
    // none and the lock is back.
    BuildingPlacer& fresh = Offering({tower, support});
    EXPECT_TRUE(BuildBar::NeedsOutputFirst(support, {&fresh, bank, &clock, false}));
    EXPECT_FALSE(BuildBar::NeedsOutputFirst(support, {&fresh, bank, &clock, true})) << "the tutorial never locks";
    clock.RestoreRun(2, DayPhase::Day, 30);
    EXPECT_FALSE(BuildBar::NeedsOutputFirst(support, {&fresh, bank, &clock, false})) << "day 2 never locks";
}

TEST_F(BuildBarTest, AFullKindSaysSoAndTheCardUnderAFingerIsFoundOnlyWhenNothingLiesOverIt) {
    BuildingPlacer& p = Offering({mill, house});
    // Two houses reach this kind's limit, which the card then shows as 2/2.
    p.Place(*p.Available()[1], FreeGrass(), true);
    p.Place(*p.Available()[1], FreeGrass(), true);
    GameHUD::Attach(*placer);
    Pass(p, 1600, 900);
    EXPECT_TRUE(Drawn("已造满"));
    EXPECT_TRUE(Drawn("2/2"));

    const Rect card = bar.Slots()[0].rect;
    // GUI units count down from the top and screen points up from the bottom, hence the flip by
    // the height of 900.
    const Vec2 screen(card.Center().x, 900 - card.Center().y);
    EXPECT_EQ(BuildBar::SlotAt(screen), &p.Available()[0][0]);
    ASSERT_TRUE(BuildBar::SlotScreenPos(p.Available()[0]));
    EXPECT_FLOAT_EQ(BuildBar::SlotScreenPos(p.Available()[0])->y, screen.y);

    // Only the house is allowed now, so the mill's card in slot 0 must not be found. The release
    // below is needed, or the later checks would find nothing for the wrong reason.
    RunTutorial::Force({"test_house"});
    EXPECT_EQ(BuildBar::SlotAt(screen), nullptr) << "the tutorial holds the mill back";
    RunTutorial::Release();

    CodexView::SetOpen(true);
    EXPECT_EQ(BuildBar::SlotAt(screen), nullptr) << "under an open modal";
    CodexView::SetOpen(false);

    // A square of 40 by 40 round the card's centre, enough to cover the point that is asked about.
    top = Rect(card.Center().x - 20, card.Center().y - 20, 40, 40);
    Pass(p, 1600, 900);
    EXPECT_EQ(BuildBar::SlotAt(screen), nullptr) << "under a panel that lies over the bar";
    top = Rect();

    // Night: the bar slides away and, once gone, finds no card.
    p.cycle = &Night();
    // At most 120 steps of 1/30 s, or 4 seconds. The limit makes a bar that never leaves fail the
    // check below instead of looping for ever.
    for (int i = 0; i < 120 && bar.Hide() <= BuildBar::GoneAt; ++i) {
        Time::Advance(1.0f / 30);
        Pass(p, 1600, 900);
    }
    EXPECT_GT(bar.Hide(), BuildBar::GoneAt);
    // One more frame, so that the slots are laid out with the bar already gone.
    Pass(p, 1600, 900);
    EXPECT_TRUE(bar.Slots().empty());
    EXPECT_EQ(BuildBar::SlotAt(screen), nullptr);
}
