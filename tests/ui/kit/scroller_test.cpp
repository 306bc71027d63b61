/*
 * Checks the scrolling list: dragging, the rubber band past the ends, coasting after a release,
 * springing back, the wheel, the bar and touch input. Frame plays one GUI frame in which the
 * scroller is updated with a fixed view of 300 by 200 and the given content height, so the scroll
 * range is that height minus 200. Pos grows as the content moves up. Fling builds on Frame to make
 * a whole drag gesture, and most motion tests start from it.
 */
#include "ui/kit/scroller.h"

#include "engine/core/time.h"
#include "engine/gui/gui_batch.h"
#include "engine/gui/gui_test_fonts.h"
#include "engine/input/input.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr float FrameTime = 1.0f / 60;
const Rect View(0, 0, 300, 200);

class ScrollerTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Time::Reset();
        UiTap::ResetForTests();
        UiTap::SetTouchMode(false);
        UiSkin::ResetForTests();
        UiSkin::Ensure();
    }
    void TearDown() override {
        UiTap::ResetForTests();
        UiSkin::ResetForTests();
        Time::Reset();
        GuiTest::TearDown();
    }
    // The frame's length can be chosen, which lets a test stand in one call for a pointer held
    // still or for a slow frame.
    void Frame(float contentH, const std::vector<GuiEvent>& events = {}, float seconds = FrameTime) {
        Time::Advance(seconds);
        for (const GuiEvent& e : events) Gui::Feed(e);
        Gui::RunFrame([&] { scroller.Update(View, contentH); });
    }
    // Presses at y, drags upward in steps of `step` a frame, and releases at once or after holding still.
    void Fling(float contentH, float y, float step, int frames, bool holdFirst) {
        // The release repeats the last drag position, so it adds no movement of its own. With
        // holdFirst, a still frame of 0.1 s comes before it and lets the speed die away.
        Frame(contentH, {GuiEvent::PointerDown(Vec2(100, y))});
        for (int i = 1; i <= frames; ++i)
            Frame(contentH, {GuiEvent::PointerMove(Vec2(100, y - step * static_cast<float>(i)))});
        if (holdFirst) Frame(contentH, {}, 0.1f);
        Frame(contentH, {GuiEvent::PointerUp(Vec2(100, y - step * static_cast<float>(frames)))});
    }

    Scroller scroller;
};

}  // namespace

TEST_F(ScrollerTest, ShortContentOnlyRubberBandsAndSpringsBack) {
    Frame(150, {GuiEvent::Wheel(Vec2(100, 100), Vec2(0, 3))});
    EXPECT_EQ(scroller.Pos, 0) << "the wheel has nowhere to go";
    Frame(150, {GuiEvent::PointerDown(Vec2(100, 50))});
    Frame(150, {GuiEvent::PointerMove(Vec2(100, 70))});
    EXPECT_EQ(scroller.Pos, -20) << "the first step starts inside the range";
    Frame(150, {GuiEvent::PointerMove(Vec2(100, 90))});
    // The step starts 20 units outside the range, so its 20 units count by 0.45 / (1 + 20 / 60) =
    // 0.3375. That is 6.75, and Pos ends at -26.75.
    EXPECT_NEAR(scroller.Pos, -20 - 20 * 0.45f / (1 + 20.0f / 60), 1e-3f) << "then the band holds it back";
    // Holding still first keeps the release from throwing the list, so what follows is the spring
    // alone.
    Frame(150, {}, 0.2f);
    Frame(150, {GuiEvent::PointerUp(Vec2(100, 90))});
    // The loop waits for exactly 0, so it relies on the spring snapping to its goal and not just
    // creeping closer; 120 frames are its two-second limit.
    for (int i = 0; i < 120 && scroller.Pos != 0; ++i) Frame(150);
    EXPECT_EQ(scroller.Pos, 0) << "snapped onto the top";
    Gui::RunFrame([&] { scroller.DrawBar(View, 150); });
    EXPECT_TRUE(Gui::Batch().commands.empty()) << "no bar without anything to scroll";
}

TEST_F(ScrollerTest, TheRubberBandWeakensTheFurtherItIsPulled) {
    // The cases call Drag directly and not through Frame, so the clock is moved by hand.
    Time::Advance(FrameTime);
    struct Case {
        const char* what;
        float pos;
        float dy;
        float expected;
    };
    // Resistance depends on how far outside the list already is: 50 units over gives 0.45 / (1 +
    // 50 / 60), about 0.245, so a drag of 10 moves it by about 2.45 in either direction.
    const Case cases[] = {
        {"inside the range it follows one to one", 50, 10, 40},
        {"60 over the top, half of 0.45", -60, 10, -60 - 10 * 0.225f},
        {"50 past the end of 100", 150, -10, 150 + 10 * 0.45f / (1 + 50.0f / 60)},
        {"pushed back toward the range, just as hard", 150, 10, 150 - 10 * 0.45f / (1 + 50.0f / 60)},
    };
    for (const Case& c : cases) {
        Scroller s;
        s.Pos = c.pos;
        s.Drag(c.dy, 100);
        EXPECT_NEAR(s.Pos, c.expected, 1e-3f) << c.what;
    }
    Scroller s;
    s.Drag(0.005f, 100);
    EXPECT_EQ(s.Pos, 0) << "a tiny movement is ignored";
    EXPECT_FALSE(s.Moved());
}

TEST_F(ScrollerTest, AQuickReleaseCoastsAndDecaysWhileAReleaseAfterHoldingDoesNot) {
    Fling(1000, 180, 12, 6, false);
    const float v = scroller.Velocity();
    // The drag runs at 12 units a frame, or 720 a second at 60 frames, well above this bound.
    EXPECT_GT(v, 300) << "content moving toward its end";
    EXPECT_TRUE(scroller.Moved());
    const float before = scroller.Pos;
    Frame(1000);
    // Speed falls by the factor exp(-3.2 * dt), about 0.948 for one frame. From 720 down to 12
    // that takes ln(60) / 3.2, about 1.3 s or 77 frames, so the loop's 600 leave ample room.
    EXPECT_NEAR(scroller.Velocity(), v * std::exp(-3.2f * FrameTime), 0.01f * v);
    EXPECT_NEAR(scroller.Pos, before + v * FrameTime, 0.5f);
    for (int i = 0; i < 600 && scroller.Velocity() != 0; ++i) Frame(1000);
    EXPECT_EQ(scroller.Velocity(), 0) << "stopped below 12 a second";
    EXPECT_TRUE(scroller.Moved()) << "still set after the release, so the release does not click";

    // Clears the position and the drag mark, so the second fling starts like the first and differs
    // only in the hold before release.
    scroller.Reset();
    Fling(1000, 180, 12, 6, true);
    EXPECT_EQ(scroller.Velocity(), 0);
    const float still = scroller.Pos;
    Frame(1000);
    EXPECT_EQ(scroller.Pos, still);
}

TEST_F(ScrollerTest, AFlingPastTheEndLosesItsSpeedAndSpringsOntoTheEnd) {
    // The range ends at 1000 - 200 = 800. The first step of 12 starts inside it and already
    // carries the list to 802; the following steps are held back by the band.
    scroller.Pos = 790;
    Fling(1000, 180, 12, 6, false);
    const float max = 800;
    for (int i = 0; i < 20 && scroller.Pos <= max; ++i) Frame(1000);
    ASSERT_GT(scroller.Pos, max);
    Frame(1000);
    EXPECT_EQ(scroller.Velocity(), 0) << "springing, not coasting";
    for (int i = 0; i < 200 && scroller.Pos != max; ++i) Frame(1000);
    EXPECT_EQ(scroller.Pos, max);
}

TEST_F(ScrollerTest, APressOnAFastListStopsItAndCountsAsADrag) {
    Fling(1000, 180, 12, 6, false);
    ASSERT_GT(std::fabs(scroller.Velocity()), 120);
    Frame(1000, {GuiEvent::PointerDown(Vec2(100, 100))});
    // Moved is set by the press itself, without any movement, so letting go of a list that was
    // just stopped does not click the row under the pointer.
    EXPECT_TRUE(scroller.Moved());
    EXPECT_EQ(scroller.Velocity(), 0);
    Frame(1000, {GuiEvent::PointerUp(Vec2(100, 100))});
    // A press on a still list counts as a drag only after 8 units.
    Frame(1000, {GuiEvent::PointerDown(Vec2(100, 100))});
    EXPECT_FALSE(scroller.Moved());
    // Two moves of 5 units make 10. The distance is counted from the press, since neither move
    // alone would reach 8.
    Frame(1000, {GuiEvent::PointerMove(Vec2(100, 95))});
    EXPECT_FALSE(scroller.Moved());
    Frame(1000, {GuiEvent::PointerMove(Vec2(100, 90))});
    EXPECT_TRUE(scroller.Moved());
    // A press outside the view is not the list's.
    Frame(1000, {GuiEvent::PointerUp(Vec2(100, 90))});
    // The view ends at x = 300, so this press at 400 must not start a drag.
    Frame(1000, {GuiEvent::PointerDown(Vec2(400, 100))});
    EXPECT_FALSE(scroller.Dragging());
}

TEST_F(ScrollerTest, TheWheelStepsAndClampsAndLongFramesCountAsShortOnes) {
    Frame(1000, {GuiEvent::Wheel(Vec2(100, 100), Vec2(0, 2))});
    // Two wheel steps give 56, so one is worth 28 units. A hundred would be 2800 and are clamped
    // to the end at 800.
    EXPECT_EQ(scroller.Pos, 56);
    Frame(1000, {GuiEvent::Wheel(Vec2(100, 100), Vec2(0, 100))});
    EXPECT_EQ(scroller.Pos, 800);
    Frame(1000, {GuiEvent::Wheel(Vec2(500, 100), Vec2(0, -5))});
    EXPECT_EQ(scroller.Pos, 800) << "the wheel outside the view";

    scroller.Pos = 100;
    Fling(1000, 180, 12, 6, false);
    const float v = scroller.Velocity();
    const float before = scroller.Pos;
    // A frame of 0.3 s moves the list only as far as 0.05 s would, so a hitch can't make a
    // coasting list jump.
    Frame(1000, {}, 0.3f);
    EXPECT_NEAR(scroller.Pos, before + v * 0.05f, 0.5f);
}

TEST_F(ScrollerTest, TheThumbKeepsItsLengthAndStaysAtTheEnds) {
    // The thumb's share of the view is 200 * 200 / 400 = 100 for the second content. For 100000 it
    // would be 0.4 units, so the minimum of 30 applies.
    EXPECT_FLOAT_EQ(scroller.Thumb(View, 100000).height, 30);
    EXPECT_FLOAT_EQ(scroller.Thumb(View, 400).height, 100);
    // Both positions lie outside the range of 0 to 200. The thumb stops 4 units from the view's
    // ends: at 4 on top, and at 200 - 4 - 100 = 96 at the bottom.
    scroller.Pos = -50;
    EXPECT_FLOAT_EQ(scroller.Thumb(View, 400).y, 4);
    scroller.Pos = 260;
    EXPECT_FLOAT_EQ(scroller.Thumb(View, 400).y, 200 - 4 - 100);
    EXPECT_FLOAT_EQ(scroller.Thumb(View, 400).x, 296);
}

TEST_F(ScrollerTest, OneFingerDragsTheListThroughTheGuiScale) {
    UiTap::SetTouchMode(true);
    Input::Reset();
    auto touch = [&](InputEvent::Type type, long long finger, float y, float scale) {
        Time::Advance(FrameTime);
        Input::BeginFrame();
        InputEvent e;
        e.type = type;
        e.finger = finger;
        // Input positions count y from the bottom, GUI positions from the top. The flip lets the
        // calls below use GUI coordinates.
        e.position = Vec2(100, 600 - y);
        Input::Apply(e);
        Gui::RunFrame([&] {
            // The scale is set inside the frame and before Update, because the scroller has to
            // turn the finger's pixels into units under the matrix in force.
            Gui::matrix = glm::scale(Mat4(1), Vec3(scale, scale, 1));
            scroller.Update(View, 1000);
        });
    };
    touch(InputEvent::Type::TouchDown, 1, 100, 1);
    EXPECT_TRUE(scroller.Dragging());
    touch(InputEvent::Type::TouchMove, 1, 70, 1);
    EXPECT_NEAR(scroller.Pos, 30, 1e-3f) << "the content follows the finger up";
    EXPECT_TRUE(scroller.Moved());
    // A second finger is ignored while the first is down.
    touch(InputEvent::Type::TouchDown, 2, 150, 1);
    touch(InputEvent::Type::TouchMove, 2, 100, 1);
    EXPECT_NEAR(scroller.Pos, 30, 1e-3f);
    // Under a UI scale of 2, 30 pixels are 15 units.
    touch(InputEvent::Type::TouchMove, 1, 40, 2);
    // The finger goes from 70 to 40, and its 30 pixels add 15 units to the 30 already scrolled.
    EXPECT_NEAR(scroller.Pos, 45, 1e-3f);
    touch(InputEvent::Type::TouchUp, 1, 40, 2);
    // The second finger is still down here, but it does not take over the drag when the first is
    // lifted.
    EXPECT_FALSE(scroller.Dragging());
    Input::Reset();
}
