/*
 * Checks the tooltip's placement and the wording and colours of its texts. Placement is a
 * calculation on a frame, two points and a size, so it needs no GUI. The text tests compare whole
 * strings: with colour tags where the colour carries meaning, and stripped of them where only the
 * words matter. Just the price test needs a world, because the stock it compares against lives in
 * a ResourceBank component.
 */
#include "ui/hud/tooltip.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "island/run/resource_bank.h"
#include "island/survivors/trait_definition.h"
#include "ui/hud/tooltip_frame.h"
#include "ui/hud/tooltip_text.h"
#include "ui/hud/tooltip_tile.h"
#include "ui/kit/ui_skin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A frame with a top inset of 20; the tests choose landscape or portrait through the proportions
// of w and h.
TooltipFrame Screen(float w, float h) {
    TooltipFrame f;
    f.W = w;
    f.H = h;
    f.safeTop = 20;
    return f;
}

}  // namespace

TEST(TooltipPlace, TipsStayOnScreenAndSitAboveTheFingerInPortrait) {
    const TooltipFrame wide = Screen(1000, 600);
    const Vec2 size(200, 80);
    // In landscape the first point places the tip, and with enough room the tip's corner lies
    // exactly on it.
    EXPECT_EQ(Tooltip::Place(wide, {100, 100}, {0, 0}, size), Rect(100, 100, 200, 80));
    EXPECT_EQ(Tooltip::Place(wide, {900, 100}, {0, 0}, size).x, 1000 - 8 - 200) << "kept off the right edge";
    // The margin is 8 units, and at the top it is added to the inset: 20 + 8 = 28.
    EXPECT_EQ(Tooltip::Place(wide, {-50, 5}, {0, 0}, size).Position(), Vec2(8, 28)) << "and off the left and top";
    // A tip of 80 at 550 would end at 630, past the screen's 600, so it goes above the point to
    // 550 - 80 - 40 = 430.
    EXPECT_EQ(Tooltip::Place(wide, {100, 550}, {0, 0}, size).y, 550 - 80 - 40) << "flipped above near the bottom";

    const TooltipFrame tall = Screen(530, 900);
    // In portrait the second point counts and the first is ignored. The tip is centred on x = 265
    // and ends 64 units above y = 500, which puts its top at 356.
    EXPECT_EQ(Tooltip::Place(tall, {0, 0}, {265, 500}, size).Position(), Vec2(265 - 100, 500 - 64 - 80));
}

TEST(TooltipTexts, PricesAndTraitsAreColouredByWhatTheyMean) {
    World::Clear();
    // The world owns the bank, so the reference must not be used after the World::Clear below.
    auto& bank = World::CreateObject("Bank").AddComponent<ResourceBank>();
    const std::vector<ResourceAmount> stock{{ResourceType::Wood, 10}};
    bank.SetAll(stock);
    const std::vector<ResourceAmount> cost{{ResourceType::Wood, 10}, {ResourceType::Stone, 1}};
    const std::string wood = UiSkin::Colored(std::string(UiSkin::ResourceGlyph(ResourceType::Wood)) + "10",
                                             UiSkin::ResourceColor(ResourceType::Wood));
    const std::string stone =
        UiSkin::Colored(std::string(UiSkin::ResourceGlyph(ResourceType::Stone)) + "1", UiSkin::Coral);
    // Having exactly the price is enough: 10 wood against 10 keeps the resource's own colour.
    // Stone is not in the stock, so even 1 is short and turns coral. The last argument switches to
    // the second pair of colours, ink and GoldShortfall.
    EXPECT_EQ(TooltipText::Cost(&bank, cost, false), wood + " " + stone) << "each entry judged by itself";
    EXPECT_EQ(TooltipText::Cost(&bank, cost, true),
              UiSkin::Colored("木10", UiSkin::Ink) + " " + UiSkin::Colored("石1", TooltipText::GoldShortfall));
    // Without a bank the prices are still listed; only the words are checked here, not the
    // colours.
    EXPECT_EQ(UiSkin::StripColorTags(TooltipText::Cost(nullptr, cost, false)), "木10 石1");
    World::Clear();

    EXPECT_EQ(UiSkin::StripColorTags(TooltipText::Traits({})), "普通人");
    EXPECT_EQ(UiSkin::StripColorTags(TooltipText::TraitsDetail({})), "普通人：没有特别的本事");
    // The boon leaves positive at its default and is expected in the good colour, so traits count
    // as good unless marked otherwise.
    TraitDefinition boon;
    boon.displayName = "勤快";
    boon.description = "干活更快";
    TraitDefinition flaw;
    flaw.displayName = "懒散";
    flaw.positive = false;
    const TraitDefinition both[2] = {boon, flaw};
    EXPECT_EQ(TooltipText::Traits(both),
              UiSkin::Colored("勤快", TooltipText::GoodTrait) + " " + UiSkin::Colored("懒散", TooltipText::BadTrait));
    EXPECT_EQ(UiSkin::StripColorTags(TooltipText::TraitsDetail(both)), "<b>勤快</b> 干活更快\n<b>懒散</b>")
        << "no space for an empty description";
    EXPECT_EQ(UiSkin::StripColorTags(Tooltip::AssignText("阿汐", "普通人", true)),
              "点击生产建筑或防御塔，让 <b>阿汐</b> 去工作\n普通人\n再点「…」取消");
}

TEST(TooltipTileText, AnEmptyTileSaysWhatItIsAndWhetherItCanBeBuiltOn) {
    struct Case {
        TooltipTile::Ground ground;
        int beaconLevel;
        const char* text;
    };
    // The two flags of a ground are whether it is lit and whether it can be built on. The last two
    // cases share the same tile at (0, 0) and differ only in beacon level: at 3 the tile is
    // described as the beacon, at 0 as plain grass.
    const Case cases[] = {
        {{{2, 1}, TerrainType::Grass, true, true}, 0, "<b>草地</b>  灯光覆盖\n空地，可建造"},
        {{{2, 1}, TerrainType::Sand, false, false}, 0, "<b>沙滩</b>  黑暗中"},
        {{{2, 1}, TerrainType::Forest, true, false}, 0, "<b>森林</b>  灯光覆盖\n怪物在这里只有 30% 速度"},
        {{{2, 1}, TerrainType::Rock, false, false}, 0, "<b>岩石</b>  黑暗中\n怪物无法通过"},
        {{{0, 0}, TerrainType::Grass, true, false}, 3, "<b>灯塔</b> Lv3\n点击查看 / 升级"},
        {{{0, 0}, TerrainType::Grass, true, false}, 0, "<b>草地</b>  灯光覆盖"},
    };
    for (const Case& c : cases) {
        TooltipTile::Links links;
        links.beaconLevel = c.beaconLevel;
        EXPECT_EQ(UiSkin::StripColorTags(TooltipTile::GroundText(c.ground, links)), c.text);
    }
}
