/*
 * Checks the frame that turns screen pixels into GUI units and decides where HUD parts may stand.
 * Begin fixes scale, size and insets for a pass, and positions such as the top margin, the
 * tooltip's place and the drop of the middle rows are then computed from them. Areas tracked in a
 * layout pass are also registered with the global HUD state, which pointer tests ask later, so the
 * fixture clears that state around each test.
 */
#include "ui/hud/hud_frame.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/device_info.h"
#include "ui/state/game_hud.h"

#include <gtest/gtest.h>

namespace {

class HudScreenStandIn : public Component {};

class HudFrameTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        World::Clear();
        GameHUD::Reset();
    }
    static void Screen(int w, int h) {
        DeviceInfo device;
        device.screenWidth = w;
        device.screenHeight = h;
        DeviceInfo::Set(device);
    }
};

}  // namespace

TEST_F(HudFrameTest, APhoneWithANotchKeepsTheTopBarInsideItsSafeArea) {
    HudFrame frame;
    // 1080 x 1920 with 96 pixels of notch at the top and 66 of gesture bar at the bottom.
    frame.Begin(1080, 1920, Vec4(0, 66, 1080, 1920 - 96 - 66), true);
    const float scale = 1080.0f / 530;
    EXPECT_FLOAT_EQ(frame.scale, scale);
    EXPECT_TRUE(frame.Portrait());
    EXPECT_FLOAT_EQ(frame.W, 530);
    EXPECT_FLOAT_EQ(frame.safeTop, 96 / scale);
    EXPECT_FLOAT_EQ(frame.safeBottom, 66 / scale);
    EXPECT_FLOAT_EQ(frame.Top(), 96 / scale + 10);
    EXPECT_FLOAT_EQ(frame.BarTop(), frame.H - 66 / scale - 12) << "without a build bar, the bottom margin";

    frame.Begin(1920, 1080, Vec4(0), true);
    EXPECT_FALSE(frame.Portrait());
    EXPECT_FLOAT_EQ(frame.safeTop, 0) << "no safe area reported is the whole screen";
    EXPECT_FLOAT_EQ(frame.Top(), 14);
    frame.Begin(1000, 1000, Vec4(0), true);
    EXPECT_FALSE(frame.Portrait()) << "a square screen is landscape";
}

TEST_F(HudFrameTest, OnlyTheLayoutPassRegistersAreasAndTheyHoldTheirLeftAndTopEdges) {
    Screen(1190, 1190);
    auto& screen = World::CreateObject("HUD").AddComponent<HudScreenStandIn>();
    GameHUD::Attach(screen);
    HudFrame frame;
    frame.Begin(1190, 1190, Vec4(0), true);
    frame.Track(Rect(10, 10, 100, 20));
    frame.TrackTop(Rect(200, 200, 50, 50));
    // A pass that is not layout keeps the areas registered before it and ignores new ones, so the
    // first rectangle still counts below while this later one does not.
    frame.Begin(1190, 1190, Vec4(0), false);
    frame.Track(Rect(600, 600, 100, 100));

    // Scale 1: GUI units are pixels, with y from the top.
    EXPECT_TRUE(GameHUD::IsPointerOverUI(Vec2(10, 1190 - 10)));
    EXPECT_FALSE(GameHUD::IsPointerOverUI(Vec2(110, 1190 - 10))) << "the right edge is out";
    EXPECT_FALSE(GameHUD::IsPointerOverUI(Vec2(650, 1190 - 650))) << "tracked outside the layout pass";
    EXPECT_TRUE(frame.TopContains(Vec2(200, 200)));
    EXPECT_FALSE(frame.TopContains(Vec2(250, 220)));
    EXPECT_FALSE(frame.TopContains(Vec2(20, 15))) << "a plain area is no floating panel";

    frame.Begin(1190, 1190, Vec4(0), true);
    EXPECT_FALSE(GameHUD::IsPointerOverUI(Vec2(10, 1180))) << "a new layout forgets the old areas";
    EXPECT_FALSE(frame.TopContains(Vec2(200, 200)));
}

TEST_F(HudFrameTest, ATooltipStaysOnScreenAndOnATallScreenStandsAboveTheFinger) {
    HudFrame frame;
    frame.Begin(1920, 1080, Vec4(0), true);
    const Vec2 size(300, 60);
    EXPECT_EQ(frame.TipRect(Vec2(100, 100), size, Vec2(0)), Rect(100, 100, 300, 60));
    const Rect right = frame.TipRect(Vec2(frame.W - 50, 100), size, Vec2(0));
    // Tooltips keep 8 units from the edges, here by sliding left and below by moving in from the
    // corner.
    EXPECT_FLOAT_EQ(right.XMax(), frame.W - 8);
    EXPECT_FLOAT_EQ(frame.TipRect(Vec2(-40, -40), size, Vec2(0)).x, 8);
    EXPECT_FLOAT_EQ(frame.TipRect(Vec2(-40, -40), size, Vec2(0)).y, 8);
    const Rect low = frame.TipRect(Vec2(100, frame.H - 30), size, Vec2(0));
    // With a height of 1190 the point is at 1160, so the tip goes up by its own 60 and a gap of
    // 40, to 1060.
    EXPECT_FLOAT_EQ(low.y, frame.H - 30 - 60 - 40) << "flipped above the point near the bottom";

    frame.Begin(1080, 1920, Vec4(0), true);
    const Rect finger = frame.TipRect(Vec2(0), size, Vec2(200, 500));
    // In portrait the last argument places the tip, not the first: centred on x 200 it starts at
    // 200 - 150 = 50, and its lower edge stays 64 above the finger, giving y 376.
    EXPECT_EQ(finger, Rect(50, 500 - 64 - 60, 300, 60));
}

TEST_F(HudFrameTest, OnAPhoneTheMiddleRowsKeepBelowTheRightColumnAndTheRostersTagUnderIt) {
    HudFrame frame;
    frame.Begin(1080, 1920, Vec4(0), true);
    // The frenzy label stands 22 units over its bar, the highest of the middle rows.
    const auto middleTop = [&frame] { return frame.Top() + 236 + HudFrame::DialDrop - 22 + frame.MiddleDrop(); };
    frame.rightColumnBottom = frame.Top() + 100;
    frame.rightColumnFoot = frame.rightColumnBottom;
    EXPECT_FLOAT_EQ(frame.MiddleDrop(), 0) << "a short column leaves the rows where they stand";
    frame.rightColumnBottom = frame.Top() + 290;
    // Top is 10 here, so the column ends at 300 and its tag at 350. Clearing only the column would
    // leave the rows under the tag.
    frame.rightColumnFoot = frame.rightColumnBottom + 50;
    EXPECT_GE(middleTop(), frame.rightColumnFoot) << "the rows clear the roster's tag, not only the dial's panel";

    frame.Begin(1920, 1080, Vec4(0), true);
    EXPECT_FLOAT_EQ(frame.MiddleDrop(), 0) << "landscape keeps its rows at fixed heights";
}
