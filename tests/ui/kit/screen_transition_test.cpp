/*
 * Checks the curtain that closes over the screen, runs an action while shut and opens again. Cover
 * is tested as a plain function of time; the other tests start a curtain with Play and step the
 * world and GUI to chosen moments. Play is static and the curtain lives in the world, so
 * World::Clear at both ends keeps one test's curtain out of the next. The chosen moments lie on
 * either side of the curve's turning points, at 0.42 s and 1.25 s.
 */
#include "ui/kit/screen_transition.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/gui/gui_batch.h"
#include "engine/gui/gui_test_fonts.h"
#include "ui/kit/ui_skin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr float Step = 0.02f;

class ScreenTransitionTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        World::Clear();
        Time::Reset();
        UiSkin::ResetForTests();
    }
    void TearDown() override {
        World::Clear();
        UiSkin::ResetForTests();
        Time::Reset();
        GuiTest::TearDown();
    }
    // Runs frames until that many seconds have passed since the test began.
    void RunUntil(float seconds) {
        // Takes a point in time, not a duration, so calls in one test must use rising values. Half
        // a step of tolerance stops rounding in the summed clock from adding a frame: for 0.1 it
        // makes five steps and ends. Unscaled time lets the loop finish even when the scale is 0.
        while (Time::UnscaledNow() + Step / 2 < seconds) {
            Time::Advance(Step);
            World::RunStarts();
            World::RunUpdates();
            Gui::RunFrame();
            World::EndFrame();
        }
    }
    static bool Shows(const std::string& text) {
        return std::any_of(Gui::Texts().begin(), Gui::Texts().end(),
                           [&](const GuiTextRecord& r) { return r.text == text; });
    }
};

}  // namespace

TEST(ScreenTransitionCover, ClosesHoldsAndOpensOnItsCurves) {
    struct Case {
        float at;
        float cover;
    };
    // At 0.21, half of the closing time, the cover is 0.125 = 0.5 cubed, so it starts slowly. The
    // same value at 0.975, halfway from 0.70 to 1.25, fits an opening that is fast at first.
    const Case cases[] = {{0, 0}, {0.21f, 0.125f}, {0.42f, 1}, {0.6f, 1}, {0.975f, 0.125f}, {1.25f, 0}};
    for (const Case& c : cases) EXPECT_NEAR(ScreenTransition::Cover(c.at), c.cover, 1e-4f) << c.at;
}

TEST_F(ScreenTransitionTest, TheMidpointRunsOnceWhenClosedAndASecondPlayIsIgnored) {
    EXPECT_FALSE(ScreenTransition::Busy()) << "before any curtain";
    int first = 0;
    int second = 0;
    ScreenTransition::Play([&] { ++first; }, "返回港口");
    EXPECT_TRUE(ScreenTransition::Busy());
    RunUntil(0.1f);
    // This comes while the first curtain is still closing. The checks at the end show that it is
    // dropped and not queued: neither its action nor its caption turns up later.
    ScreenTransition::Play([&] { ++second; }, "别的标题");
    RunUntil(0.3f);
    EXPECT_FALSE(Shows("返回港口")) << "the caption waits for the curtain to be nearly shut";
    RunUntil(0.4f);
    EXPECT_EQ(first, 0) << "still closing";
    RunUntil(0.46f);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(Shows("返回港口"));
    RunUntil(1.2f);
    EXPECT_FALSE(Shows("返回港口")) << "faded out early in the opening";
    EXPECT_TRUE(ScreenTransition::Busy());
    RunUntil(1.3f);
    EXPECT_FALSE(ScreenTransition::Busy());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(Shows("别的标题"));
}

TEST_F(ScreenTransitionTest, ACurtainWithoutAnActionStillRunsAndWorksWhilePaused) {
    Time::SetScale(0);
    ScreenTransition::Play(nullptr, "");
    // At 0.5 s the curtain is fully shut, so with an empty caption the batch must still hold the
    // bands.
    RunUntil(0.5f);
    EXPECT_TRUE(ScreenTransition::Busy());
    EXPECT_FALSE(Gui::Batch().commands.empty()) << "the closed bands are drawn";
    // An action may start the next curtain once this one has finished.
    RunUntil(1.3f);
    int runs = 0;
    ScreenTransition::Play([&] { ++runs; }, "再来");
    // The second curtain starts at about 1.3 s and is shut 0.42 s later, at about 1.72, so its
    // action has run by 1.8.
    RunUntil(1.8f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(World::FindAll<ScreenTransition>(true).size(), 1u) << "one curtain for the process";
}
