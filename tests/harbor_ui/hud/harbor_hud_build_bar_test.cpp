/*
 * Checks the build bar: how its cards and tabs are laid out, which card answers a click or a tap,
 * and how its buttons steer the placer. HousingCatalog() fixes the number of cards on the first
 * tab, so that sizes and positions can be worked out by hand. The tests draw a frame, find a card
 * or text in what was drawn, press it, and then read the placer, the session or the toast. Slots
 * are listed in GUI coordinates, while BuildSlotAt() and TapAt() take screen coordinates.
 */
#include "harbor/catalog/harbor_building_def.h"
#include "harbor/save/harbor_quest.h"
#include "harbor_ui/build_tool/harbor_build_scene.h"
#include "harbor_ui/hud/harbor_hud_screen.h"

#include <filesystem>

namespace {

using Tab = HarborHudScreen::Tab;

constexpr float GuiHeight = 1190;

/// The rules' catalogue with `housing` kinds on the housing tab (the house and copies of it) and a house
/// that needs research after them; every other kind is moved to the farm tab.
HarborCatalog HousingCatalog(int housing, bool withLocked = false) {
    HarborCatalog catalog = WorldCatalog();
    // Empties the housing tab of everything but the house. Fixed buildings keep their category.
    for (HarborBuildingDef& def : catalog.buildings)
        if (!def.fixedBuilding && def.id != "house") def.category = HarborCategory::Farm;
    // A copy by value: the push_back calls below may move the vector's contents, which would leave
    // a reference into it dangling.
    const HarborBuildingDef house = *catalog.Building("house");
    // Starts at 1 because the house itself is the first kind: with housing = 5 the copies are
    // house1 to house4.
    for (int i = 1; i < housing; ++i) {
        HarborBuildingDef copy = house;
        copy.id = "house" + std::to_string(i);
        copy.name = "屋" + std::to_string(i);
        catalog.buildings.push_back(copy);
    }
    // Added last, so the locked card comes after the open ones: with two housing kinds its slot
    // index is 2.
    if (withLocked) {
        HarborBuildingDef locked = house;
        locked.id = "locked";
        locked.name = "石屋";
        locked.tech = "smoking";
        catalog.buildings.push_back(locked);
    }
    return catalog;
}

class HarborHudBuildBarTest : public HarborBuildSceneTest {
protected:
    Vec2 SlotCentre(std::size_t i) const { return Screen(hud->Slots().at(i).rect.Center()); }
    // Returns the tutorial quest in the save, adding one if there is none, so repeated calls edit
    // the same quest. The reference points into the vector and holds only until the quest list
    // changes.
    HarborQuest& TutorialQuest() {
        for (HarborQuest& quest : session->save.quests)
            if (quest.tutorial) return quest;
        HarborQuest quest;
        quest.tutorial = true;
        session->save.quests.push_back(quest);
        return session->save.quests.back();
    }
    // The distance between the centres of two neighbouring tab labels, which equals the width of
    // one tab. It reads the texts last drawn, so a frame must follow a change of chapter.
    float TabSpacing() const {
        float first = -1;
        float second = -1;
        for (const GuiTextRecord& t : Gui::Texts()) {
            if (t.text == "住房") first = t.rect.Center().x;
            if (t.text == "农牧") second = t.rect.Center().x;
        }
        return second - first;
    }
};

TEST_F(HarborHudBuildBarTest, FiveCardsFillOneRowTenFillTwoAndMoreAreLeftOut) {
    struct Case {
        int kinds;
        float height;
        std::size_t cards;
    };
    for (const Case c : {Case{1, 164, 1}, Case{5, 164, 5}, Case{6, 270, 6}, Case{10, 270, 10}, Case{12, 270, 10}}) {
        SCOPED_TRACE(c.kinds);
        // Each case starts a new harbor; without this the next Start() would find the save of the
        // case before.
        std::filesystem::remove(savePath);
        Start(HousingCatalog(c.kinds));
        // One row gives 1190 - 12 - 164 = 1014, two rows give 1190 - 12 - 270 = 908.
        EXPECT_NEAR(hud->BarTop(), GuiHeight - 12 - c.height, 0.01f);
        ASSERT_EQ(hud->Slots().size(), c.cards);
        EXPECT_EQ(hud->Slots().front().def, &Def("house"));
        if (c.kinds > 1) {
            // Cards keep the catalogue's order, so it is the last kinds that are left out: of
            // twelve, the tenth card is house9, and house10 and house11 get none.
            EXPECT_EQ(hud->Slots().back().def->id, "house" + std::to_string(c.cards - 1));
        }
        // The sixth card starts the second row under the first.
        if (c.cards >= 6) {
            EXPECT_EQ(hud->Slots()[5].rect.x, hud->Slots()[0].rect.x);
            // A row adds 106, which is also the difference between the two bar heights, 270 - 164.
            EXPECT_EQ(hud->Slots()[5].rect.y, hud->Slots()[0].rect.y + 106);
        }
    }
}

TEST_F(HarborHudBuildBarTest, TheMiningTabComesWithTheThirdChapterAndTheOthersShareItsRoom) {
    Start(HousingCatalog(1));
    session->save.chapter = 2;
    Frame();
    EXPECT_FALSE(Shows("矿业"));
    EXPECT_TRUE(Shows("装饰"));
    // Measured while six tabs are drawn, before the chapter changes.
    const float wide = TabSpacing();
    session->save.chapter = 3;
    Frame();
    EXPECT_TRUE(Shows("矿业"));
    EXPECT_LT(TabSpacing(), wide);
    // If the whole bar is W wide, the spacing goes from W / 6 to W / 7, so both products equal W.
    EXPECT_NEAR(TabSpacing() * 7, wide * 6, 1.0f) << "seven tabs share the width that six had";
}

TEST_F(HarborHudBuildBarTest, ALockedCardIsNeverChosenAndSaysWhy) {
    Start(HousingCatalog(2, true));
    ASSERT_EQ(hud->Slots().size(), 3u);
    EXPECT_EQ(HarborHudScreen::BuildSlotAt(SlotCentre(0)), &Def("house"));
    EXPECT_EQ(HarborHudScreen::BuildSlotAt(SlotCentre(2)), nullptr) << "a locked card gives no building";
    EXPECT_TRUE(Shows("需要科技"));
    EXPECT_TRUE(Shows("锁"));

    // ClickGui() takes the slot's GUI centre as it is, without the conversion that SlotCentre()
    // does.
    ClickGui(hud->Slots()[2].rect.Center());
    Frame();
    // The click on the locked card is answered by the toast alone; the placer stays empty until
    // the open card is clicked.
    EXPECT_EQ(placer->Selected(), nullptr);
    EXPECT_EQ(game->ToastText, "石屋：需要科技「熏鱼」");
    EXPECT_EQ(game->ToastTone, HarborTone::TextSoft);
    ClickGui(hud->Slots()[0].rect.Center());
    EXPECT_EQ(placer->Selected(), &Def("house"));
    EXPECT_EQ(placer->Current(), HarborPlacer::Mode::Build);
}

TEST_F(HarborHudBuildBarTest, NoCardIsPickedUpOnTheRoadAndDemolishTabsOrUnderAPanel) {
    Start(HousingCatalog(2));
    const Vec2 card = SlotCentre(0);
    ASSERT_EQ(HarborHudScreen::BuildSlotAt(card), &Def("house"));
    // The cards of the last pass are still listed; the tab alone keeps them from answering.
    for (const char* other : {"tab:5", "tab:6"}) {
        HarborHudScreen::TestOpen(other);
        EXPECT_EQ(HarborHudScreen::BuildSlotAt(card), nullptr) << other;
    }
    // Back to the housing tab first, where cards do answer, so that only the panel can be the
    // reason for the next refusal.
    HarborHudScreen::TestOpen("tab:0");
    HarborHudScreen::TestOpen("quests");
    EXPECT_EQ(HarborHudScreen::BuildSlotAt(card), nullptr);
}

TEST_F(HarborHudBuildBarTest, ByTouchOnlyALockedCardAnswersATapAndNotThroughAPanel) {
    Start(HousingCatalog(2, true));
    // With touch on, the HUD leaves open cards to the build tool and answers only the locked ones
    // itself.
    PointerInput::TouchMode = true;
    Frame();
    TapAt(SlotCentre(0));
    Frame();
    EXPECT_EQ(placer->Selected(), nullptr) << "an open card is the build tool's to pick up";
    TapAt(SlotCentre(2));
    Frame();
    EXPECT_EQ(game->ToastText, "石屋：需要科技「熏鱼」");

    // The toast of the tap above would otherwise still be there, and the last check could not tell
    // whether the panel had stopped the new one.
    game->ToastText.clear();
    HarborHudScreen::TestOpen("quests");
    Frame();
    TapAt(SlotCentre(2));
    Frame();
    EXPECT_EQ(game->ToastText, "");
}

TEST_F(HarborHudBuildBarTest, ATabTappedOpenHandsOutItsCardsBeforeTheNextPass) {
    // A tap is answered in the frame's last pass; a finger landing on a card in the next frame is seen by
    // the build tool before any pass has drawn that frame.
    Start(HousingCatalog(2));
    PointerInput::TouchMode = true;
    UiTap::SetTouchMode(true);
    HarborHudScreen::TestOpen("tab:5");
    Frame();
    // The road tab lists no cards, so those found after the tap must come from the newly opened
    // tab.
    ASSERT_TRUE(hud->Slots().empty());
    std::optional<Rect> housing;
    for (const GuiTextRecord& t : Gui::Texts())
        if (t.text == "住房") housing = t.rect;
    ASSERT_TRUE(housing);
    // GUI coordinates count y from the top and screen coordinates from the bottom, hence Height -
    // y.
    TapAt(Vec2(housing->Center().x, static_cast<float>(Height) - housing->Center().y));
    // No Frame() stands between the tap and these checks: the slots have to be listed already when
    // the tap returns.
    ASSERT_EQ(hud->CurrentTab(), HarborHudScreen::Tab::Housing);
    ASSERT_EQ(hud->Slots().size(), 2U);
    EXPECT_EQ(HarborHudScreen::BuildSlotAt(SlotCentre(0)), &Def("house"));
}

TEST_F(HarborHudBuildBarTest, TheTabsCallTheToolAndTheGuidePointsAtItsQuestsTab) {
    HarborCatalog catalog = HousingCatalog(1);
    // HousingCatalog() has moved the bakery to the farm tab; it goes to processing here so that
    // the guide has a third tab to point at.
    for (HarborBuildingDef& def : catalog.buildings)
        if (def.id == "bakery") def.category = HarborCategory::Processing;
    Start(catalog);
    ASSERT_TRUE(ClickText("道路"));
    EXPECT_EQ(hud->CurrentTab(), Tab::Road);
    EXPECT_EQ(placer->Current(), HarborPlacer::Mode::Road);
    ASSERT_TRUE(ClickText("拆除"));
    EXPECT_EQ(placer->Current(), HarborPlacer::Mode::Demolish);
    ASSERT_TRUE(ClickText("拆除"));
    EXPECT_EQ(placer->Current(), HarborPlacer::Mode::None) << "the demolish tab toggles";
    placer->SelectBuilding(Def("house"));
    ASSERT_TRUE(ClickText("农牧"));
    // Opening another building tab drops the chosen house along with the mode.
    EXPECT_EQ(placer->Current(), HarborPlacer::Mode::None);
    EXPECT_EQ(hud->CurrentTab(), Tab::Farm);

    struct Case {
        QuestKind kind;
        const char* target;
        std::optional<Tab> tab;
    };
    // The dock, an id that no building has and an export quest lead to no tab. The export case
    // names the house on purpose: the kind of quest decides, not its target alone.
    for (const Case c : {Case{QuestKind::Road, "", Tab::Road}, Case{QuestKind::Build, "house", Tab::Housing},
                         Case{QuestKind::Build, "bakery", Tab::Processing}, Case{QuestKind::Build, "dock", {}},
                         Case{QuestKind::Build, "nothing", {}}, Case{QuestKind::Export, "house", {}}}) {
        SCOPED_TRACE(c.target);
        HarborQuest& quest = TutorialQuest();
        quest.kind = c.kind;
        quest.target = c.target;
        EXPECT_EQ(hud->GuideTab(), c.tab);
    }
}

TEST_F(HarborHudBuildBarTest, TheRoadBarConfirmsClearsAndUndoesTheStroke) {
    Start(HousingCatalog(1));
    const std::vector<HexCoord> line = Line();
    ASSERT_TRUE(ClickText("道路"));
    EXPECT_TRUE(Shows("确认 0 格 · 0 木材"));
    placer->PreviewRoad(Tile(line[0]));
    placer->PreviewRoad(Tile(line[2]));
    // The button's label is found by its text, so the new count has to be drawn before it can be
    // clicked.
    Frame();
    // Three tiles at 2 wood each make the 6 on the label.
    ASSERT_TRUE(ClickText("确认 3 格 · 6 木材"));
    for (HexCoord c : line) EXPECT_TRUE(session->layout.IsRoad(c));
    EXPECT_EQ(placer->Current(), HarborPlacer::Mode::Road) << "the road mode stays for the next stroke";
    ASSERT_TRUE(ClickText("撤销"));
    for (HexCoord c : line) EXPECT_FALSE(session->layout.IsRoad(c));

    placer->PreviewRoad(Tile(line[0]));
    Frame();
    ASSERT_TRUE(ClickText("清除"));
    EXPECT_EQ(placer->PreviewRoadCount(), 0);
    // The disabled buttons take no click: nothing to confirm, nothing to undo.
    ASSERT_TRUE(ClickText("确认 0 格 · 0 木材"));
    ASSERT_TRUE(ClickText("撤销"));
    // The 6 wood paid for the confirmed stroke came back with the undo, and the cleared preview
    // never cost any.
    EXPECT_EQ(Goods(HarborGood::Wood), 200);
}

TEST_F(HarborHudBuildBarTest, ThePlacementTipShowsTheHoveredTilesReason) {
    Start(HousingCatalog(1));
    placer->SelectBuilding(Def("house"));
    Hover(session->DockCoord());
    // The placer learns the reason while hovering; this further frame lets the HUD draw it.
    Frame();
    EXPECT_TRUE(Shows("这里已经有建筑"));
    placer->Cancel();
    // The same tile again, so only the missing mode can explain why the tip is gone.
    Hover(session->DockCoord());
    Frame();
    EXPECT_FALSE(Shows("这里已经有建筑")) << "without a mode there is no tip";
}

}  // namespace
