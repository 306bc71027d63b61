/*
 * Feeds scripted touch and mouse events into the static PointerInput state and checks what it
 * reports after each frame. The tests build events with two small helpers and pass them to Step,
 * which advances time, opens an input frame, applies the events and refreshes once. A gesture is
 * therefore a chain of Step calls, and the expectations after a call see that frame alone. Because
 * PointerInput, Input, GameHUD and the device are shared by the whole process, the fixture sets
 * them up anew for each test.
 */
#include "island/input/pointer_input.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "ui/state/game_hud.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Type = InputEvent::Type;

constexpr float Frame = 1.0f / 60.0f;

// Stands in for the HUD's screen, which lives upstairs.
class HudScreen : public Component {};

// Fields not set here keep their defaults. The id ties a down, its moves and its up together as
// one touch, so a test must repeat it.
InputEvent Finger(Type type, long long id, Vec2 position) {
    InputEvent event;
    event.type = type;
    event.finger = id;
    event.position = position;
    return event;
}

InputEvent Mouse(Type type, Vec2 position) {
    InputEvent event;
    event.type = type;
    event.position = position;
    return event;
}

// A 1000 x 1000 screen, so the move threshold is 12 pixels.
class PointerInputTest : public ::testing::Test {
protected:
    // The whole device record is replaced, so a test that switches the mouse off cannot affect the
    // next one, although TearDown leaves the device alone.
    void SetUp() override {
        World::Clear();
        Time::Reset();
        Input::Reset();
        PointerInput::Reset();
        GameHUD::Reset();
        DeviceInfo device;
        device.screenWidth = 1000;
        device.screenHeight = 1000;
        DeviceInfo::Set(device);
    }
    // The HUD test attaches GameHUD to a component that the world owns, so GameHUD is reset before
    // the world is cleared.
    void TearDown() override {
        GameHUD::Reset();
        PointerInput::Reset();
        Input::Reset();
        World::Clear();
    }

    // One frame of the given length with these events, then the shared refresh.
    void Step(std::vector<InputEvent> events = {}, float seconds = Frame) {
        Time::Advance(seconds);
        // The input frame has to be open before the events are applied, and Refresh comes last so
        // that it reads this frame's events with this frame's time.
        Input::BeginFrame();
        for (const InputEvent& e : events) Input::Apply(e);
        PointerInput::Refresh();
    }
};

TEST_F(PointerInputTest, TheMoveThresholdGrowsWithTallScreens) {
    // The three samples fit 1.2 % of the height with a floor of 12 pixels: 2000 gives 24, 1000
    // gives 12, and 500 gives 12 instead of 6.
    EXPECT_FLOAT_EQ(PointerInput::MoveThreshold(500), 12);
    EXPECT_FLOAT_EQ(PointerInput::MoveThreshold(1000), 12);
    EXPECT_FLOAT_EQ(PointerInput::MoveThreshold(2000), 24);
}

TEST_F(PointerInputTest, AQuickTouchIsOneTapSeenAlikeByEveryReader) {
    Step({Finger(Type::TouchDown, 1, {300, 300})});
    EXPECT_TRUE(PointerInput::TouchMode);
    EXPECT_TRUE(PointerInput::Began);
    EXPECT_TRUE(PointerInput::Pressing);
    // The finger lifts about 5.4 pixels from where it landed, which is under the threshold, so the
    // release still counts as unmoved.
    Step({Finger(Type::TouchUp, 1, {305, 302})});
    EXPECT_TRUE(PointerInput::Tapped);
    EXPECT_TRUE(PointerInput::ReleasedOnMap);
    EXPECT_FALSE(PointerInput::ReleaseMoved);

    // A second reader in the same frame sees the same tap; the next frame sees none.
    PointerInput::Refresh();
    EXPECT_TRUE(PointerInput::Tapped);
    Step();
    EXPECT_FALSE(PointerInput::Tapped);
    EXPECT_FALSE(PointerInput::ReleasedOnMap);
}

TEST_F(PointerInputTest, AStillTouchHeldTooLongIsReleasedOnTheMapButNoTap) {
    Step({Finger(Type::TouchDown, 1, {300, 300})});
    Step({}, 0.25f);
    Step({}, 0.25f);
    EXPECT_TRUE(PointerInput::PressStill);
    // Only the two quarter-second frames count. The frame of the touch-down adds nothing, since
    // 1/60 s more would fall outside the tolerance.
    EXPECT_NEAR(PointerInput::PressDuration, 0.5f, 1e-4f);
    Step({Finger(Type::TouchUp, 1, {300, 300})});
    EXPECT_TRUE(PointerInput::Released);
    EXPECT_TRUE(PointerInput::ReleasedOnMap);
    // The finger never moved, so the length of the press alone rules out the tap. The release
    // itself is still reported on the map.
    EXPECT_FALSE(PointerInput::Tapped);
    EXPECT_FALSE(PointerInput::ReleaseMoved);
}

TEST_F(PointerInputTest, AFingerDragsOnlyOnceItPassesTheThreshold) {
    Step({Finger(Type::TouchDown, 1, {300, 300})});
    Step({Finger(Type::TouchMove, 1, {310, 300})});
    EXPECT_FALSE(PointerInput::Dragging) << "10 px is within the 12 px threshold";
    Step({Finger(Type::TouchMove, 1, {330, 300})});
    EXPECT_TRUE(PointerInput::Dragging);
    EXPECT_EQ(PointerInput::DragDelta, Vec2(20, 0)) << "the movement since the last frame, not since touch-down";
    EXPECT_FALSE(PointerInput::PressStill);
    // Coming back near the start does not make it still again.
    Step({Finger(Type::TouchMove, 1, {302, 300})});
    EXPECT_TRUE(PointerInput::Dragging);
    // The finger lifts 2 pixels from its start, yet the release counts as moved because the
    // threshold was passed earlier in the gesture.
    Step({Finger(Type::TouchUp, 1, {302, 300})});
    EXPECT_TRUE(PointerInput::ReleaseMoved);
    EXPECT_TRUE(PointerInput::ReleasedOnMap);
    EXPECT_FALSE(PointerInput::Tapped);
    EXPECT_FALSE(PointerInput::Dragging);
}

TEST_F(PointerInputTest, AGestureBegunOnTheHudStaysOffTheMapUnlessACardIsCarriedOut) {
    SceneObject& hud = World::CreateObject("Hud");
    Component& marker = hud.AddComponent<HudScreen>();
    GameHUD::Attach(marker);
    GameHUD::Rects().Begin(1);
    // Pointer positions count y from the bottom, GUI rects from the top. On this screen a touch at
    // y 100 is GUI y 900 and hits the rect, while y 400 is GUI y 600 and misses it.
    GameHUD::Rects().Add(Vec4(0, 800, 1000, 200));  // the bottom 200 pixels, in GUI units from the top

    for (bool carried : {false, true}) {
        SCOPED_TRACE(carried ? "carried" : "not carried");
        Step({Finger(Type::TouchDown, 1, {500, 100})});
        EXPECT_FALSE(PointerInput::Pressing);
        // The carry begins while the finger is still down. It is the only difference between the
        // two passes, so it alone decides whether the release lands on the map.
        if (carried) PointerInput::BeginCarry();
        Step({Finger(Type::TouchMove, 1, {500, 400})});
        EXPECT_FALSE(PointerInput::Dragging);
        EXPECT_EQ(PointerInput::Carrying(), carried);
        Step({Finger(Type::TouchUp, 1, {500, 400})});
        EXPECT_FALSE(PointerInput::Tapped);
        EXPECT_EQ(PointerInput::ReleasedOnMap, carried);
        EXPECT_FALSE(PointerInput::Carrying());
        // An empty frame separates the release from the next pass's touch-down.
        Step();
    }

    // A carry dropped back onto the HUD is not on the map.
    Step({Finger(Type::TouchDown, 1, {500, 100})});
    PointerInput::BeginCarry();
    // Height 150 is GUI y 850, still inside the HUD's rect, so the carry ends where it began.
    Step({Finger(Type::TouchMove, 1, {600, 150})});
    Step({Finger(Type::TouchUp, 1, {600, 150})});
    EXPECT_FALSE(PointerInput::ReleasedOnMap);
}

TEST_F(PointerInputTest, ASecondFingerEndsTheDragForTheRestOfTheGesture) {
    Step({Finger(Type::TouchDown, 1, {300, 300})});
    Step({Finger(Type::TouchMove, 1, {340, 300})});
    ASSERT_TRUE(PointerInput::Dragging);
    // The second finger comes and goes, leaving one finger down as before. The first finger's next
    // move of 40 pixels must still not count as a drag.
    Step({Finger(Type::TouchDown, 2, {600, 600})});
    Step({Finger(Type::TouchUp, 2, {600, 600})});
    Step({Finger(Type::TouchMove, 1, {380, 300})});
    EXPECT_FALSE(PointerInput::Dragging);
    EXPECT_FALSE(PointerInput::HasPosition);
    Step({Finger(Type::TouchUp, 1, {380, 300})});
    EXPECT_TRUE(PointerInput::Released);
    EXPECT_FALSE(PointerInput::Tapped);
    EXPECT_FALSE(PointerInput::ReleasedOnMap);
}

TEST_F(PointerInputTest, APairOfFingersPinchesTwistsAndPans) {
    // Zoom is the old spacing over the new one: 200 / 100 gives 2 and 200 / 400 gives 0.5. Twist
    // is the turn of the line between the fingers, positive anticlockwise. Pan is the shift of
    // their midpoint, as from x 500 to 540 in the last case.
    struct Case {
        const char* name;
        Vec2 a, b;
        float zoom, twist;
        Vec2 pan;
    };
    // Each case starts from fingers 200 px apart on a horizontal line centred at (500, 500).
    const Case cases[] = {
        {"pinch to half the spacing", {550, 500}, {450, 500}, 2, 0, {0, 0}},
        {"spread to twice the spacing", {700, 500}, {300, 500}, 0.5f, 0, {0, 0}},
        {"quarter turn anticlockwise", {500, 600}, {500, 400}, 1, 90, {0, 0}},
        {"quarter turn clockwise", {500, 400}, {500, 600}, 1, -90, {0, 0}},
        {"both move right", {640, 500}, {440, 500}, 1, 0, {40, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No case lifts its fingers, so both states are reset to keep the last pair from running
        // into the next.
        PointerInput::Reset();
        Input::Reset();
        Step({Finger(Type::TouchDown, 1, {600, 500}), Finger(Type::TouchDown, 2, {400, 500})});
        EXPECT_FALSE(PointerInput::TwoFinger) << "the first frame of a pair has nothing to compare with";
        Step({Finger(Type::TouchMove, 1, c.a), Finger(Type::TouchMove, 2, c.b)});
        EXPECT_TRUE(PointerInput::TwoFinger);
        EXPECT_NEAR(PointerInput::ZoomFactor, c.zoom, 1e-5f);
        EXPECT_NEAR(PointerInput::TwistDegrees, c.twist, 1e-3f);
        EXPECT_NEAR(PointerInput::TwoFingerDelta.x, c.pan.x, 1e-4f);
        EXPECT_NEAR(PointerInput::TwoFingerDelta.y, c.pan.y, 1e-4f);
        EXPECT_EQ(PointerInput::TwoFingerCenter, (c.a + c.b) * 0.5f);
    }
}

TEST_F(PointerInputTest, FingersTooCloseToMeasureDoNotZoom) {
    // The fingers start half a pixel apart and end 200 pixels apart. Old over new would be 0.0025,
    // a violent jump, so the factor stays at 1.
    Step({Finger(Type::TouchDown, 1, {500, 500}), Finger(Type::TouchDown, 2, {500.5f, 500})});
    Step({Finger(Type::TouchMove, 1, {400, 500}), Finger(Type::TouchMove, 2, {600, 500})});
    EXPECT_TRUE(PointerInput::TwoFinger);
    EXPECT_FLOAT_EQ(PointerInput::ZoomFactor, 1);
}

TEST_F(PointerInputTest, AFingerAlreadyDownNeverBecomesThePrimary) {
    // Finger 1 is the primary of this pair. Once it lifts, finger 2 is still down but is not
    // promoted, so its move gives no position and its lift no release.
    Step({Finger(Type::TouchDown, 1, {300, 300}), Finger(Type::TouchDown, 2, {600, 600})});
    Step({Finger(Type::TouchUp, 1, {300, 300})});
    Step({Finger(Type::TouchMove, 2, {700, 600})});
    EXPECT_FALSE(PointerInput::FingerDown);
    EXPECT_FALSE(PointerInput::HasPosition);
    Step({Finger(Type::TouchUp, 2, {700, 600})});
    EXPECT_FALSE(PointerInput::Released) << "the lifted finger was never the primary";
}

TEST_F(PointerInputTest, PlacingLiftsThePickedPointAboveTheFinger) {
    // The flag is set before the touch, because the position is worked out during the refresh.
    PointerInput::PlacementActive = true;
    Step({Finger(Type::TouchDown, 1, {300, 300})});
    EXPECT_EQ(PointerInput::FingerPosition, Vec2(300, 300));
    // The picked point sits 55 pixels above the finger on this screen. FingerPosition keeps the
    // raw touch, and x is not shifted.
    EXPECT_NEAR(PointerInput::Position.y, 355, 1e-4f);
    EXPECT_EQ(PointerInput::Position.x, 300);
}

TEST_F(PointerInputTest, TheMouseTakesOverWhenItMovesOrClicks) {
    Step({Mouse(Type::MouseMove, {100, 100})});
    EXPECT_FALSE(PointerInput::TouchMode);
    EXPECT_EQ(PointerInput::Position, Vec2(100, 100));
    Step({Finger(Type::TouchDown, 1, {300, 300})});
    Step({Finger(Type::TouchUp, 1, {300, 300})});
    Step();
    EXPECT_TRUE(PointerInput::TouchMode) << "no touch and a still mouse keep touch mode";
    // The mouse was last at (100, 100), so this is a move of about 0.7 pixels. The next one, of
    // about 44 pixels, is enough to leave touch mode.
    Step({Mouse(Type::MouseMove, {100.5f, 100.5f})});
    EXPECT_TRUE(PointerInput::TouchMode) << "half a pixel of jitter is not a hand on the mouse";
    Step({Mouse(Type::MouseMove, {140, 120})});
    EXPECT_FALSE(PointerInput::TouchMode);
    EXPECT_TRUE(PointerInput::HasPosition);
    EXPECT_EQ(PointerInput::Position, Vec2(140, 120));
}

TEST_F(PointerInputTest, WithNeitherMouseNorTouchThereIsNoPosition) {
    // Copying the current device keeps the screen size, so the missing mouse is the only change.
    DeviceInfo device = DeviceInfo::Current();
    device.mouse = false;
    DeviceInfo::Set(device);
    Step();
    EXPECT_FALSE(PointerInput::HasPosition);
}

TEST_F(PointerInputTest, SignedAnglesFollowTheScreensAnticlockwiseTurn) {
    EXPECT_NEAR(PointerInput::SignedAngle({1, 0}, {0, 1}), 90, 1e-4f);
    EXPECT_NEAR(PointerInput::SignedAngle({1, 0}, {0, -1}), -90, 1e-4f);
    EXPECT_NEAR(PointerInput::SignedAngle({1, 0}, {-1, 0}), 180, 1e-3f);
    // A zero vector has no direction. The result is exactly 0, not a NaN that would spread into
    // the twist.
    EXPECT_EQ(PointerInput::SignedAngle({0, 0}, {1, 0}), 0);
}

}  // namespace
