/*
 * Checks the card that the HUD draws for the inspected building: its height, its lines of text and
 * its buttons. Open() builds a kind, has the placer inspect it and draws a frame; after that a
 * test changes the building's state, draws again and looks for the new text. Clicks on the card
 * are verified in the building, the layout or the placer, not just on screen.
 */
#include "harbor/save/harbor_resident.h"
#include "harbor/world/harbor_building_state.h"
#include "harbor_ui/build_tool/harbor_build_scene.h"
#include "harbor_ui/hud/harbor_hud_screen.h"

namespace {

class HarborHudInfoCardTest : public HarborBuildSceneTest {
protected:
    /// Builds a kind near the dock and opens its card.
    HarborBuildingState& Open(std::string_view id) {
        const HexCoord lot = Lot();
        HarborBuildingState* b = game->Build(Def(id), lot);
        EXPECT_NE(b, nullptr);
        placer->Inspect(Tile(lot));
        Frame();
        return *b;
    }
};

TEST_F(HarborHudInfoCardTest, EveryProblemHasItsAdvice) {
    struct Case {
        const char* problem;
        std::string_view hint;
    };
    // A shortage of workers begins with the same character as a shortage of goods but has its own
    // advice, while wheat gets the one for missing inputs. A problem without advice gives an empty
    // text.
    for (const Case c : {Case{"未通路", "修一条路连到码头"}, Case{"缺工人", "多建小屋，或带回居民"},
                         Case{"没饭吃", "建渔屋，让搬运工把食物送来"},
                         Case{"堆满了", "搬运工忙不过来：多建运输中心，或在仓库里收这种货"},
                         Case{"缺小麦", "原料不够：建上游的建筑，或从商船进口"}, Case{"歇着", ""}}) {
        EXPECT_EQ(HarborHudScreen::ProblemHint(c.problem), c.hint) << c.problem;
    }
}

TEST_F(HarborHudInfoCardTest, AHouseShowsItsPantryAndTheTaxTheEconomyReallyPays) {
    Start();
    HarborBuildingState& house = Open("house");
    // The card is 176 high and floats 8 above the build bar.
    EXPECT_NEAR(hud->InfoTop(), hud->BarTop() - 176 - 8, 0.01f);
    EXPECT_TRUE(Shows("house"));
    EXPECT_TRUE(Shows("住 4 人　屋里的食物：没有"));
    EXPECT_TRUE(Shows("交税：鱼 3 · 面包 9 · 奶酪 13 · 蜜糖糕 40（每次吃饭）"));
    // The problem is read from the building itself, so the check covers the joining of problem and
    // advice, whichever problem a new house has.
    const std::optional<std::string> problem = house.Problem();
    ASSERT_TRUE(problem);
    EXPECT_TRUE(Shows("⚠ " + *problem + "  · " + std::string(HarborHudScreen::ProblemHint(*problem))));

    house.Deliver(HarborGood::Fish, 2);
    house.Deliver(HarborGood::Cheese, 1);
    Frame();
    // Only goods that are in the pantry are listed, each with its amount.
    EXPECT_TRUE(Shows("住 4 人　屋里的食物：鱼 2  奶酪 1"));
}

TEST_F(HarborHudInfoCardTest, AProducerShowsItsInputsOutputAndResident) {
    Start();
    session->save.residents.push_back({"阿青", true, ""});
    HarborBuildingState& bakery = Open("bakery");
    bakery.Deliver(HarborGood::Wheat, 1);
    Frame();
    // One wheat is there out of room for four, and each batch uses two.
    EXPECT_TRUE(Shows("小麦 1/4（每次 2）  →  面包：门口 0/6　10 秒一件"));
    ASSERT_TRUE(ClickText("派驻 阿青（×1.5）"));
    EXPECT_EQ(bakery.resident, "阿青");
    EXPECT_TRUE(Shows("派驻：阿青　×1.5"));
    ASSERT_TRUE(ClickText("撤回"));
    EXPECT_EQ(bakery.resident, "");

    session->save.residents.clear();
    Frame();
    ASSERT_TRUE(ClickText("没有空闲的居民")) << "the button is drawn, but takes no click";
    EXPECT_EQ(bakery.resident, "");
}

TEST_F(HarborHudInfoCardTest, AnOutputWithoutInputsLeadsTheLine) {
    Start();
    Open("fishery");
    EXPECT_TRUE(Shows("鱼：门口 0/6　10 秒一件"));
}

TEST_F(HarborHudInfoCardTest, ThePlainCardIsShortAndItsButtonsCloseAndDemolish) {
    HarborCatalog catalog = WorldCatalog();
    // Sets the description and the price before Start(), so that the text and the refund below
    // have known values.
    for (HarborBuildingDef& def : catalog.buildings)
        if (def.id == "garden") {
            def.desc = "种花的地方";
            def.cost = {{HarborGood::Wood, 8}};
        }
    Start(catalog);
    // Open() asks for a lot itself; nothing is built in between, so both calls name the same tile.
    const HexCoord lot = Lot();
    Open("garden");
    EXPECT_NEAR(hud->InfoTop(), hud->BarTop() - 120 - 8, 0.01f);
    EXPECT_TRUE(Shows("种花的地方"));
    ASSERT_TRUE(ClickText("×"));
    EXPECT_EQ(placer->Inspected(), nullptr);
    // Without a card, InfoTop() falls back to the top of the bar.
    EXPECT_NEAR(hud->InfoTop(), hud->BarTop(), 0.01f);

    placer->Inspect(Tile(lot));
    Frame();
    ASSERT_TRUE(ClickText("拆除"));
    EXPECT_EQ(session->layout.BuildingAt(lot), nullptr);
    // 200 - 8 for the garden, then half of it back: 192 + 4 = 196.
    EXPECT_EQ(Goods(HarborGood::Wood), 196);
    EXPECT_EQ(placer->Inspected(), nullptr);

    // The dock opens the warehouse and cannot be taken down.
    placer->Inspect(Tile(session->DockCoord()));
    Frame();
    EXPECT_EQ(TextsStarting("拆除").size(), 1u) << "only the tab says it";
    ASSERT_TRUE(ClickText("打开仓库"));
    EXPECT_EQ(hud->OpenPanel(), HarborHudScreen::Panel::Warehouse);
}

}  // namespace
