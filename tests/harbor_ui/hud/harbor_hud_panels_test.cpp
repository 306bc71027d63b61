#include "defence/beacon/lighting_mode.h"
#include "engine/gui/gui_batch.h"
#include "engine/storage/preferences.h"
#include "harbor/catalog/harbor_goods.h"
#include "harbor/story/harbor_quests.h"
#include "harbor_ui/build_tool/harbor_build_scene.h"
#include "ui/kit/ui_skin.h"
#include "ui/state/game_hud.h"

#include <algorithm>

namespace {

class HarborHudPanelsTest : public HarborBuildSceneTest {
protected:
    void SetUp() override {
        HarborBuildSceneTest::SetUp();
        Preferences::LoadFrom(folder / "preferences.json");
        Preferences::SetInt(LightingMode::PreferenceKey, 0);
    }

    /// Turns the screen into an upright phone's; returns its GUI scale.
    static float Phone() {
        DeviceInfo device;
        device.screenWidth = PhoneWidth;
        device.screenHeight = PhoneHeight;
        device.phone = true;
        DeviceInfo::Set(device);
        Camera::SetScreenSize(PhoneWidth, PhoneHeight);
        Gui::SetScreen(PhoneWidth, PhoneHeight, 1);
        return GameHUD::UiScale(PhoneWidth, PhoneHeight);
    }

    static constexpr int PhoneWidth = 1080;
    static constexpr int PhoneHeight = 1920;

    /// The latest frame's text starting with the prefix; an empty record when there is none.
    static GuiTextRecord Text(std::string_view prefix) {
        for (const GuiTextRecord& t : Gui::Texts())
            if (t.text.starts_with(prefix)) return t;
        return {};
    }
};

TEST_F(HarborHudPanelsTest, TheSettingsPanelChoosesHowTheBeamIsLitAtSea) {
    Start();
    HarborHudScreen::TestOpen("settings");
    Frame();
    EXPECT_TRUE(Shows("照明（出海守夜时）"));
    ASSERT_TRUE(ClickText("自动照明：关"));
    EXPECT_TRUE(LightingMode::Auto()) << "the choice holds for the next run";
    Frame();
    EXPECT_TRUE(Shows("自动照明：开"));
    EXPECT_TRUE(Shows("删档重玩")) << "the save section still follows";
}

TEST_F(HarborHudPanelsTest, AHarborEnteredFromARunWonAtNightDrawsItsTopBarInDayInk) {
    // The run's last night had not lifted when the harbor took over, so the skin still holds its pale ink.
    UiSkin::Ensure();
    UiSkin::SetNight(1, false);
    Start();
    ASSERT_EQ(UiSkin::Night(), 0);

    // Plain ink on the top bar's cream pills: the ink of every glyph over the texts must be dark.
    for (const std::string_view text : {"金币", "仓库"}) {
        const auto found = std::ranges::find_if(
            Gui::Texts(), [&](const GuiTextRecord& t) { return t.text.find(text) != std::string::npos; });
        ASSERT_NE(found, Gui::Texts().end()) << text;
        const GuiTextRecord& record = *found;
        int glyphs = 0;
        float lightest = 0;
        const GuiBatch& batch = Gui::Batch();
        for (const GuiDrawCommand& command : batch.commands) {
            if (!command.text) continue;
            for (std::uint32_t i = command.firstQuad * 4; i < (command.firstQuad + command.quadCount) * 4; ++i) {
                const GuiVertex& v = batch.vertices[i];
                if (!record.rect.Contains(v.position)) continue;
                ++glyphs;
                lightest = std::max(lightest, std::max({v.color.r, v.color.g, v.color.b}));
            }
        }
        ASSERT_GT(glyphs, 0) << text;
        EXPECT_LT(lightest, 0.6f) << text << " is drawn in the night's pale ink";
    }
}

TEST_F(HarborHudPanelsTest, OnAnUprightPhoneTheWarehouseLineStaysInsideItsButton) {
    Start();
    const float scale = Phone();
    const float wishLeft = (static_cast<float>(PhoneWidth) / scale * 0.34f + 18) * scale;

    // A full dock: four-figure stocks of wood and stone and two valuable goods besides.
    Goods(HarborGood::Wood, 1234);
    Goods(HarborGood::Stone, 5678);
    Goods(HarborGood::Cheese, 321);
    Goods(HarborGood::Bread, 456);
    Frame();
    const GuiTextRecord line = Text("仓库");
    ASSERT_FALSE(line.text.empty());
    EXPECT_TRUE(line.text.find("木1234") != std::string::npos) << line.text;
    EXPECT_LE(line.rect.x + line.rect.width, wishLeft) << line.text;

    // A short line keeps its full size and both extra goods.
    Goods(HarborGood::Wood, 5);
    Goods(HarborGood::Stone, 5);
    Frame();
    const GuiTextRecord shortLine = Text("仓库");
    EXPECT_NE(shortLine.text.find(std::string(HarborGoods::Glyph(HarborGood::Cheese))), std::string::npos)
        << shortLine.text;
    EXPECT_NE(shortLine.text.find(std::string(HarborGoods::Glyph(HarborGood::Bread))), std::string::npos)
        << shortLine.text;
    EXPECT_LE(shortLine.rect.x + shortLine.rect.width, wishLeft) << shortLine.text;
}

TEST_F(HarborHudPanelsTest, OnAnUprightPhoneTheLongestGuideHintStaysWholeOnItsOneLine) {
    Start();
    const float scale = Phone();
    // The filter step's hint is the longest of the guide's.
    const HarborQuest& filter = HarborQuests::Chain()[8];
    session->save.quests = {filter};
    session->save.tutorialStep = 8;
    Frame();
    const float lineHeight = 20 * scale;
    const GuiTextRecord goal = Text(filter.hint);
    ASSERT_FALSE(goal.text.empty()) << "the goal card shows the whole hint";
    EXPECT_LT(goal.rect.height, lineHeight);
    EXPECT_LE(goal.rect.x + goal.rect.width, (static_cast<float>(PhoneWidth) / scale - 148 + 12) * scale);

    HarborHudScreen::TestOpen("quests");
    Frame();
    GuiTextRecord card;
    for (const GuiTextRecord& t : Gui::Texts())
        if (t.text == filter.hint) card = t;  // The panel's, drawn over the goal card.
    ASSERT_FALSE(card.text.empty()) << "the wish card shows the whole hint";
    EXPECT_LT(card.rect.height, lineHeight);
}

}  // namespace
