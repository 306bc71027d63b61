/*
 * Plays the run tutorial's guide through a small real run and checks when it moves on, what it
 * lets the player do meanwhile and which analytics it reports. The fixture builds the island,
 * bank, clock and build mode; StartGuide then adds the guide, which advances as the tests step
 * frames, feed input, build or skip phases. One test walks the steps in order, while others jump
 * with Go or start from a saved step name. What the guide permits is read back through the static
 * RunTutorial, the clock through DayNightCycle::Halted, and reports through the recording sink.
 */
#include "defence/rewards/upgrade_manager.h"
#include "island/buildings/building_definition.h"
#include "tutorial_fixture.h"
#include "ui/tutorial/tutorial_overlay.h"

namespace {

// Adds shortcuts to the guide's own building definitions. They go through the guide pointer, which
// is null until StartGuide has run.
class RunTutorialGuideTest : public TutorialFixture {
protected:
    /// How close to a time-out the idle part of a row runs.
    static constexpr float Margin = 0.2f;

    // Stops on the first frame at or past the given time. A frame is 0.05 s and Margin four
    // frames, so that rounding does not reach the time-out itself.
    void RunUntil(float stepSeconds) {
        while (guide->StepElapsed() < stepSeconds) Step();
    }
    const BuildingDefinition* Lumber() const { return guide->Lumber(); }
    const BuildingDefinition* Crossbow() const { return guide->Crossbow(); }
    // Returns a reference, so gtest's ASSERT macros, which need a void function, cannot be used. A
    // missing place is recorded as a failure and the first tile stands in, which keeps the caller
    // from dereferencing null.
    HexTile& Site(const BuildingDefinition& def, const std::function<bool(const HexTile&)>& also = {}) {
        HexTile* tile = FreeTileFor(def, also);
        EXPECT_NE(tile, nullptr) << "no place for " << def.id;
        return tile != nullptr ? *tile : *grid->TileList().front();
    }
};

}  // namespace

// Each step waits for what the player is asked to do, and that alone moves it on. The table walks the
// whole tutorial in order; "idle" is what the step must survive without moving.
TEST_F(RunTutorialGuideTest, EveryStepWaitsForItsOwnActionAndThenMovesOn) {
    StartGuide();
    struct Row {
        TutorialStep step;
        const char* doing;
        std::function<void()> idle;
        std::function<void()> act;
        TutorialStep next;
    };
    // The lambdas run only when their row is reached, so Site looks for a tile that is free at
    // that moment, after the earlier rows have built. Timed rows idle until Margin before the
    // time-out and then run 2 * Margin: for Fight, to about 6.8 s and on to about 7.2 s, across
    // the limit of 7. The two building rows idle by trying the forbidden building, which must
    // fail.
    const std::vector<Row> rows{
        {TutorialStep::Intro, "the card's start button", [&] { Run(3); }, [&] { Click("开始"); }, TutorialStep::CamPan},
        {TutorialStep::CamPan, "a pan of more than 2.5 units", [&] { Run(1); }, [&] { Hold("W", 1); },
         TutorialStep::CamZoom},
        {TutorialStep::CamZoom, "a zoom of more than 15 %", [&] { Run(1); }, [&] { Wheel(3); },
         TutorialStep::CamRotate},
        {TutorialStep::CamRotate, "a turn of more than 25 degrees", [&] { Run(1); }, [&] { Hold("Q", 0.5f); },
         TutorialStep::Lumber},
        {TutorialStep::Lumber, "a lumber mill built",
         [&] { EXPECT_FALSE(Build(Crossbow(), Site(*Crossbow()))) << "only the mill may be built"; },
         [&] { EXPECT_TRUE(Build(Lumber(), Site(*Lumber()))); }, TutorialStep::Tower},
        {TutorialStep::Tower, "a crossbow built",
         [&] { EXPECT_FALSE(Build(Lumber(), Site(*Lumber()))) << "only the crossbow may be built"; },
         [&] { EXPECT_TRUE(Build(Crossbow(), Site(*Crossbow()))); }, TutorialStep::Tower2},
        {TutorialStep::Tower2, "a second crossbow built", [&] { Run(1); },
         [&] {
             const Building* tower = guide->FirstTower();
             const HexTile* at = tower != nullptr ? tower->Tile() : nullptr;
             // ASSERT leaves only this lambda, not the test; the loop's check of the next step
             // then stops the walk.
             ASSERT_NE(at, nullptr) << "the first crossbow is the first tower";
             const HexCoord first = at->Coord();
             // The filter comes on top of Site's usual conditions, so the tile is a direct
             // neighbour of the first tower and also one where a crossbow may stand.
             EXPECT_TRUE(Build(Crossbow(), Site(*Crossbow(), [&](const HexTile& t) {
                                   return HexCoord::Distance(t.Coord(), first) == 1;
                               })));
         },
         TutorialStep::Synergy},
        {TutorialStep::Synergy, "the card's button", [&] { Run(3); }, [&] { Click("知道了"); },
         TutorialStep::NightRules},
        {TutorialStep::NightRules, "the card's button", [&] { Run(3); }, [&] { Click("明白了"); }, TutorialStep::Skip},
        {TutorialStep::Skip, "nightfall", [&] { Run(1); },
         [&] {
             cycle->SkipDay();
             // The guide gets a frame to notice the new phase before the loop checks its step.
             Step();
         },
         TutorialStep::Light},
        {TutorialStep::Light, "its time-out without a beacon", [&] { RunUntil(25 - Margin); }, [&] { Run(2 * Margin); },
         TutorialStep::Focus},
        {TutorialStep::Focus, "its time-out without a beacon", [&] { RunUntil(14 - Margin); }, [&] { Run(2 * Margin); },
         TutorialStep::Flash},
        {TutorialStep::Flash, "its time-out without a beacon", [&] { RunUntil(14 - Margin); }, [&] { Run(2 * Margin); },
         TutorialStep::Fight},
        {TutorialStep::Fight, "seven seconds", [&] { RunUntil(7 - Margin); }, [&] { Run(2 * Margin); },
         TutorialStep::WaitDay2},
        {TutorialStep::WaitDay2, "the second day", [&] { Run(1); },
         [&] {
             cycle->SkipPhase();
             Step();
         },
         TutorialStep::Upgrade},
        {TutorialStep::Upgrade, "the first tower's upgrade", [&] { Run(1); },
         [&] {
             Building* tower = guide->FirstTower();
             ASSERT_NE(tower, nullptr);
             // Starts the upgrade on the building itself, with no panel or click involved; the
             // guide has to notice it from the tower's state.
             tower->StartUpgrade(1, {});
             Step();
         },
         TutorialStep::Finish},
        {TutorialStep::Finish, "six seconds", [&] { RunUntil(6 - Margin); }, [&] { Run(2 * Margin); },
         TutorialStep::Done},
    };
    // Each row starts from the world the previous one left behind, so a wrong step ends the test
    // at once instead of failing every later row.
    for (const Row& row : rows) {
        SCOPED_TRACE(TutorialStepName(row.step));
        ASSERT_EQ(guide->CurrentStep(), row.step);
        row.idle();
        ASSERT_EQ(guide->CurrentStep(), row.step) << "moved on without " << row.doing;
        row.act();
        ASSERT_EQ(guide->CurrentStep(), row.next) << "did not move on after " << row.doing;
    }

    std::vector<int> expected;
    // A step is reported as its enum value plus one. WaitDay2 is the fifteenth step, so the
    // expected list is 1 to 14, then 16 and 17.
    for (int s = 1; s <= 17; ++s)
        if (s != static_cast<int>(TutorialStep::WaitDay2) + 1) expected.push_back(s);
    EXPECT_EQ(StepsReported(), expected) << "one report a step, none for the wait for day 2";
    // Calling back() on an empty vector is undefined, hence the ASSERT before it.
    ASSERT_FALSE(events->events.empty());
    EXPECT_EQ(events->events.back().first, "tutorial_done");
    EXPECT_FALSE(RunTutorial::Forcing());
    EXPECT_TRUE(RunTutorial::Present()) << "a finished guide stays until the scene goes";
}

// What each step lets the player build and press, and whether the clock runs.
TEST_F(RunTutorialGuideTest, EachStepAllowsOnlyWhatItAsksForAndHaltsTheClockWhereItExplains) {
    StartGuide();
    const Vec4 skipButton(900, 400, 100, 50);
    // No HUD is drawn here, so the test itself publishes where the button for skipping the day
    // lies: x from 900 to 1000 and y from 400 to 450.
    GameHUD::SetSkipDayRect(skipButton);
    struct Row {
        TutorialStep step;
        bool forcing;
        bool lumber;
        bool crossbow;
        bool skipButtonTaps;
        bool halted;
    };
    // Skip is the mixed case: it still forbids every building, yet lets the button through and the
    // clock run, since the step waits for nightfall. From Light on nothing is forced.
    const std::vector<Row> rows{
        {TutorialStep::Intro, true, false, false, false, true},
        {TutorialStep::CamRotate, true, false, false, false, true},
        {TutorialStep::Lumber, true, true, false, false, true},
        {TutorialStep::Tower, true, false, true, false, true},
        {TutorialStep::Tower2, true, false, true, false, true},
        {TutorialStep::NightRules, true, false, false, false, true},
        {TutorialStep::Skip, true, false, false, true, false},
        {TutorialStep::Light, false, true, true, true, false},
        {TutorialStep::Fight, false, true, true, true, false},
        {TutorialStep::Finish, false, true, true, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(TutorialStepName(row.step));
        guide->Go(row.step);
        EXPECT_EQ(RunTutorial::Forcing(), row.forcing);
        EXPECT_EQ(RunTutorial::AllowsBuilding(RunTutorialGuide::LumberId), row.lumber);
        EXPECT_EQ(RunTutorial::AllowsBuilding(RunTutorialGuide::CrossbowId), row.crossbow);
        // The house is no step's building, so it is allowed exactly when nothing is forced.
        EXPECT_EQ(RunTutorial::AllowsBuilding("bld_house"), !row.forcing);
        EXPECT_EQ(RunTutorial::AllowsHud(Vec2(950, 425)), row.skipButtonTaps);
        EXPECT_EQ(RunTutorial::AllowsHud(Vec2(200, 700)), !row.forcing) << "the build bar without its card";
        EXPECT_EQ(cycle->Halted(), row.halted);
    }
    // The loop ended on Finish, which lets every tap through; the edges can be tested only in a
    // step that forces.
    guide->Go(TutorialStep::Skip);
    EXPECT_TRUE(RunTutorial::AllowsHud(Vec2(900, 400))) << "the left and top edges are inside";
    EXPECT_FALSE(RunTutorial::AllowsHud(Vec2(1000, 425))) << "the right edge is outside";
    EXPECT_FALSE(RunTutorial::AllowsHud(Vec2(950, 450))) << "the bottom edge is outside";
}

// Without a beacon the light steps end by their time-outs alone; with automatic lighting the night starts
// at the flash, and the report goes from step 10 straight to 13.
TEST_F(RunTutorialGuideTest, AutomaticLightingSkipsTheHandLightSteps) {
    StartGuide("Skip");
    // The fixture sets this preference back to 0 before and after each test, so the choice does
    // not leak.
    Preferences::SetInt(LightingMode::PreferenceKey, 1);
    ASSERT_TRUE(LightingMode::Auto());
    cycle->SkipDay();
    Step();
    EXPECT_EQ(guide->CurrentStep(), TutorialStep::Flash);
    const std::vector<int> steps = StepsReported();
    // The size is unsigned: with a single report, size() - 2 would wrap round to a huge index.
    ASSERT_GE(steps.size(), 2U);
    EXPECT_EQ(steps[steps.size() - 2], 10);
    EXPECT_EQ(steps.back(), 13);
}

TEST_F(RunTutorialGuideTest, ACatalogueWithoutTheCrossbowEndsTheGuideSilently) {
    // The fixture has already built its catalogue with the crossbow by the time the body runs. The
    // flag is read in SetUp, so the run is taken down and built again after setting it.
    TearDown();
    dropCrossbow = true;
    SetUp();
    StartGuide();
    EXPECT_EQ(guide->CurrentStep(), TutorialStep::Done);
    EXPECT_TRUE(events->events.empty()) << "no step is reported, nor the end";
    EXPECT_FALSE(RunTutorial::Forcing());
    EXPECT_TRUE(RunTutorial::AllowsBuilding("bld_house"));
    EXPECT_TRUE(RunTutorial::AllowsHud(Vec2(10, 10)));
    Run(1);
    EXPECT_FALSE(GuideDrewAnything());
}

// A resumed tutorial starts again at its saved step, takes the standing tower as its first, and reports the
// step again; a name that is no step's starts from the beginning.
TEST_F(RunTutorialGuideTest, AResumeRestartsTheSavedStepWithTheStandingTower) {
    // The catalogue holds lumber mill, crossbow and house in that order. The Crossbow() shortcut
    // is no use yet, as there is no guide.
    const BuildingDefinition* crossbow = &catalog.buildings[1];
    HexTile* tile = FreeTileFor(*crossbow, [](const HexTile& t) { return HexCoord::Distance(t.Coord(), {}) <= 2; });
    ASSERT_NE(tile, nullptr);
    // The tower stands before the guide exists, as it would in a restored run.
    Building& standing = placer->Place(*crossbow, *tile, true);
    StartGuide("Tower2");
    EXPECT_EQ(guide->CurrentStep(), TutorialStep::Tower2);
    EXPECT_EQ(guide->FirstTower(), &standing);
    // Comparing the whole list also shows that none of the steps before Tower2 was reported on the
    // way.
    EXPECT_EQ(StepsReported(), std::vector<int>{7});
    EXPECT_EQ(RunTutorial::StepName(), "Tower2") << "what the checkpoint saves";
    Run(1);
    const HexTile* hint = guide->HintTile();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(HexCoord::Distance(hint->Coord(), tile->Coord()), 1) << "the hint is beside the first";

    World::Destroy(guide->Owner());
    // The frame's end completes the destruction. From here the fixture's guide pointer is stale
    // until StartGuide sets it again.
    Step();
    EXPECT_FALSE(RunTutorial::Present());
    EXPECT_EQ(RunTutorial::StepName(), "");
    StartGuide("NoSuchStep");
    EXPECT_EQ(guide->CurrentStep(), TutorialStep::Intro);
}

// The session adds the guide only once; a second add keeps the first, which has started already.
TEST_F(RunTutorialGuideTest, AddingTwiceKeepsTheStartedGuide) {
    RunTutorialGuide& first = StartGuide();
    // A different step name is passed on purpose: had it been taken up, the guide would be at
    // Fight after the next frame.
    RunTutorialGuide& again = RunTutorialGuide::AddTo(first.Owner(), "Fight");
    EXPECT_EQ(&again, &first);
    Step();
    EXPECT_EQ(first.CurrentStep(), TutorialStep::Intro);
}

// The upgrade step pays for the first upgrade: the stock is topped up to its price every frame until the
// upgrade starts; with the first tower gone it takes another, and with none it ends.
TEST_F(RunTutorialGuideTest, TheUpgradeStepPaysForTheFirstUpgradeAndFindsAnotherTower) {
    const BuildingDefinition* crossbow = &catalog.buildings[1];
    HexTile* a = FreeTileFor(*crossbow);
    ASSERT_NE(a, nullptr);
    Building& first = placer->Place(*crossbow, *a, true);
    HexTile* b = FreeTileFor(*crossbow);
    ASSERT_NE(b, nullptr);
    Building& second = placer->Place(*crossbow, *b, true);
    StartGuide("Fight");
    // With an empty bank, whatever covers the price below must have come from the guide.
    bank->SetAll(std::vector<ResourceAmount>{});
    guide->Go(TutorialStep::Upgrade);
    EXPECT_EQ(guide->FirstTower(), &first);
    EXPECT_TRUE(cycle->Halted()) << "the clock waits for the upgrade";
    // No frame has run since Go, so entering the step already tops up the stock.
    for (const ResourceAmount& cost : UpgradeManager::CostFor(first)) EXPECT_GE(bank->Get(cost.type), cost.amount);
    // Emptied a second time to show that a plain frame tops it up again, not just the entry into
    // the step.
    bank->SetAll(std::vector<ResourceAmount>{});
    Step();
    for (const ResourceAmount& cost : UpgradeManager::CostFor(first)) EXPECT_GE(bank->Get(cost.type), cost.amount);

    // Losing the tower during the step moves on to Finish. Entering the step again picks the
    // remaining tower, and entering it with none left goes straight to Done, without a frame in
    // between.
    World::Destroy(first.Owner());
    Step();
    EXPECT_EQ(guide->CurrentStep(), TutorialStep::Finish) << "the first tower is gone";
    guide->Go(TutorialStep::Upgrade);
    EXPECT_EQ(guide->FirstTower(), &second);
    World::Destroy(second.Owner());
    Step();
    guide->Go(TutorialStep::Upgrade);
    EXPECT_EQ(guide->CurrentStep(), TutorialStep::Done) << "no tower is left to upgrade";
}

// The guide lets go only of the halt it made itself: a perk choice that halts the clock during the last
// steps keeps it halted when the guide ends.
TEST_F(RunTutorialGuideTest, TheEndOfTheGuideLeavesAChoicesHaltAlone) {
    StartGuide("Finish");
    EXPECT_FALSE(cycle->Halted());
    // Plays the other party's halt. It must come after the check above, which shows that the guide
    // holds none of its own in this step.
    cycle->SetHalted(true);
    // Half a second, ten frames, past the step's length makes sure that the guide has really ended
    // before the halt is checked.
    Run(RunTutorialGuide::FinishSeconds + 0.5f);
    EXPECT_EQ(guide->CurrentStep(), TutorialStep::Done);
    EXPECT_TRUE(cycle->Halted()) << "the choice's halt stands";
}
