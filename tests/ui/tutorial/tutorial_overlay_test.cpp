#include "ui/tutorial/tutorial_overlay.h"

#include "defence/rewards/upgrade_manager.h"
#include "island/terrain/top_down_camera.h"
#include "presentation/camera/camera_fixture.h"
#include "tutorial_fixture.h"
#include "ui/hud/hud_frame.h"
#include "ui/tutorial/tutorial_texts.h"

namespace {

class TutorialOverlayTest : public TutorialFixture {
protected:
    /// The screen is 1280 x 720 pixels: a UI scale of 720 / 1190.
    static float Scale() { return GameHUD::UiScale(ScreenW, ScreenH); }
};

}  // namespace

// The camera steps speak to the hand in use: fingers on a touch screen, the mouse and keys otherwise, and
// the words follow the pointer from one pass to the next.
TEST_F(TutorialOverlayTest, TheCameraStepsNameTheGesturesOfTheHandInUse) {
    StartGuide("CamPan");
    PointerInput::TouchMode = true;
    Step();
    EXPECT_TRUE(Drawn("单指按住地面拖动：移动视角"));
    PointerInput::TouchMode = false;
    Step();
    EXPECT_FALSE(Drawn("单指按住地面拖动"));
    EXPECT_TRUE(Drawn("按住鼠标中键拖动（或 W A S D）：移动视角"));
}

// A camera step offers its skip button only once the player has had six seconds to try; the button moves
// on as the steps do, so the turn step's leads to the lumber mill.
TEST_F(TutorialOverlayTest, TheSkipButtonComesLateAndMovesOnLikeTheStep) {
    StartGuide("CamRotate");
    Run(RunTutorialGuide::SkipButtonAfter - 0.5f);
    EXPECT_FALSE(Drawn(std::string(TutorialTexts::Skip)));
    Run(1);
    ASSERT_TRUE(Drawn(std::string(TutorialTexts::Skip)));
    Click(std::string(TutorialTexts::Skip));
    EXPECT_EQ(guide->CurrentStep(), TutorialStep::Lumber);
}

// The banner stands 44 units lower at night, below the dial's longer night panel.
TEST_F(TutorialOverlayTest, TheBannerStandsLowerAtNight) {
    StartGuide("Fight");
    const std::string fight(TutorialTexts::Text(TutorialStep::Fight, false));
    Step();
    const std::optional<Rect> day = Drawn(fight);
    ASSERT_TRUE(day);
    cycle->SkipPhase();
    Step();
    ASSERT_EQ(cycle->Phase(), DayPhase::Night);
    const std::optional<Rect> night = Drawn(fight);
    ASSERT_TRUE(night);
    EXPECT_NEAR(night->y - day->y, (TutorialOverlay::BannerNightY - TutorialOverlay::BannerDayY) * Scale(), 1.0f);
}

// Any choice of the HUD comes first: while one is open the guide draws nothing, and its card comes back
// when the choice closes.
TEST_F(TutorialOverlayTest, AnOpenChoiceHidesTheGuide) {
    StartGuide();
    Step();
    EXPECT_TRUE(Drawn("迷雾就要来了"));
    bool choosing = true;
    GameHUD::SetOpenChoices({[&choosing] { return choosing; }});
    Step();
    EXPECT_FALSE(GuideDrewAnything());
    choosing = false;
    Step();
    EXPECT_TRUE(Drawn("开始"));
}

// The quiet wait for the second day and a finished guide show nothing.
TEST_F(TutorialOverlayTest, TheWaitForDayTwoAndTheEndShowNothing) {
    for (const char* step : {"WaitDay2", "Done"}) {
        SCOPED_TRACE(step);
        StartGuide(step);
        Step();
        EXPECT_FALSE(GuideDrewAnything());
        World::Destroy(guide->Owner());
        Step();
    }
}

// The synergy card writes the bell's and the windmill's bonuses as whole percentages.
TEST_F(TutorialOverlayTest, TheSynergyCardShowsTheNeighbourBonusesAsPercentages) {
    const std::string body = TutorialTexts::SynergyBody(TutorialTexts::BellSpeed, TutorialTexts::WindRange);
    EXPECT_NE(body.find("雾钟塔让旁边的塔攻速 +15%"), std::string::npos);
    EXPECT_NE(body.find("风车让旁边的塔射程 +12%"), std::string::npos);
    EXPECT_NE(TutorialTexts::SynergyBody(0.125f, 0.005f).find("+13%"), std::string::npos) << "halves round up";
}

// On a narrow upright phone the card fills the width less a margin and grows with its body.
TEST_F(TutorialOverlayTest, ACardOnANarrowScreenIsAsWideAsItCanBeAndAsTallAsItsBody) {
    EXPECT_EQ(TutorialOverlay::CardWidth(900), TutorialOverlay::CardMaxWidth);
    EXPECT_EQ(TutorialOverlay::CardWidth(360), 328);
    Gui::SetScreen(540, 1920, 1);
    StartGuide("NightRules");
    Step();
    const std::optional<Rect> title = Drawn("入夜之前");
    const std::optional<Rect> button = Drawn("明白了");
    ASSERT_TRUE(title);
    ASSERT_TRUE(button);
    EXPECT_GT(button->y - title->y, 4 * 17 * GameHUD::UiScale(540, 1920)) << "four lines of body between them";
}

// On day 2 the guide points at the first tower until it is selected, then at the sheet's upgrade button;
// the stock it tops up pays for the upgrade the player starts, which ends the step.
TEST_F(TutorialOverlayTest, TheUpgradeStepLeadsToAnUpgradeThePlayerCanPayFor) {
    auto& upgrades = World::CreateObject("Rewards").AddComponent<UpgradeManager>();
    upgrades.grid = grid;
    upgrades.bank = bank;
    upgrades.cycle = cycle;
    upgrades.placer = placer;
    HexTile* tile = FreeTileFor(catalog.buildings[1]);
    ASSERT_NE(tile, nullptr);
    Building& tower = placer->Place(catalog.buildings[1], *tile, true);
    bank->SetAll(std::vector<ResourceAmount>{});
    StartGuide("Upgrade");
    EXPECT_TRUE(Drawn(std::string(TutorialTexts::UpgradeFind)));
    upgrades.SelectBuilding(&tower);
    Step();
    EXPECT_TRUE(Drawn(std::string(TutorialTexts::UpgradeSelected)));
    EXPECT_FALSE(Drawn(std::string(TutorialTexts::UpgradeFind)));
    EXPECT_TRUE(upgrades.TryUpgrade(&tower)) << "the guide paid for it";
    Step();
    EXPECT_EQ(guide->CurrentStep(), TutorialStep::Finish);
}

// Doing what the build steps' finger shows builds on the glowing tile. A mouse lets go on the ring; a finger
// lets go below it, because a carried building aims above the fingertip, so the hint's finger must too.
TEST_F(TutorialOverlayTest, CopyingTheDragHintBuildsOnTheRingByMouseAndByFinger) {
    AddTopDownCamera(ScreenW, ScreenH);
    // The build bar's crossbow card, in pixels from the bottom left.
    constexpr Vec2 Card{100, 50};
    const BuildingDefinition* crossbow = &catalog.buildings[1];
    BuildingHooks::Scene().buildSlotAt = [crossbow](Vec2 p) -> const BuildingDefinition* {
        return p.x < 200 && p.y < 100 ? crossbow : nullptr;
    };
    HudFrame frame;
    frame.Begin(ScreenW, ScreenH, Vec4(0), false);
    StartGuide("Tower");
    using Type = InputEvent::Type;
    for (const bool finger : {false, true}) {
        SCOPED_TRACE(finger ? "finger" : "mouse");
        Step();
        HexTile* ring = guide->HintTile();
        ASSERT_NE(ring, nullptr);
        if (finger)
            Step({CameraFixture::Finger(Type::TouchDown, 1, Card)});
        else
            Step({CameraFixture::Mouse(Type::MouseMove, Card), CameraFixture::Mouse(Type::MouseDown, Card)});
        const std::optional<Vec2> drop = TutorialOverlay::CardDrop(*guide, frame);
        ASSERT_TRUE(drop);
        const Vec2 at(drop->x * frame.scale, static_cast<float>(ScreenH) - drop->y * frame.scale);
        if (finger) {
            Step({CameraFixture::Finger(Type::TouchMove, 1, at)});
            Step({CameraFixture::Finger(Type::TouchUp, 1, at)});
        } else {
            Step({CameraFixture::Mouse(Type::MouseMove, (Card + at) * 0.5f)});
            Step({CameraFixture::Mouse(Type::MouseMove, at)});
            Step({CameraFixture::Mouse(Type::MouseUp, at)});
        }
        const auto* built = dynamic_cast<const Building*>(ring->Occupant());
        ASSERT_NE(built, nullptr) << "built off the ring";
        EXPECT_EQ(built->Definition(), crossbow);
    }
    EXPECT_EQ(guide->CurrentStep(), TutorialStep::Synergy) << "both crossbows stand";
}
