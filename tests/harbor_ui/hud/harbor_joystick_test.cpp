/*
 * Feeds hand-made touches to the on-screen stick and checks the curve from finger offset to
 * deflection, then which finger may hold the stick and when it lets go. The stick keeps its finger
 * and centre between Update calls, so the order of the calls in the second test matters.
 */
#include "harbor_ui/hud/harbor_joystick.h"

#include "engine/input/touch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int ScreenHeight = 1000;

Touch Finger(long long id, TouchPhase phase, Vec2 position) {
    Touch touch;
    touch.id = id;
    touch.phase = phase;
    touch.position = position;
    return touch;
}

TEST(HarborJoystickTest, DeflectionHasADeadZoneASoftCurveAndAFullRing) {
    struct Case {
        float offset;
        float expected;
    };
    // The reach is 48 pixels at scale 1.
    const std::vector<Case> cases = {{0, 0}, {0.079f * 48, 0}, {0.5f * 48, 0.62f}, {48, 1}, {96, 1}};
    for (const Case& c : cases)
        EXPECT_NEAR(glm::length(HarborJoystick::Deflection({c.offset, 0}, 48)), c.expected, 0.01f) << c.offset;
    const Vec2 up = HarborJoystick::Deflection({0, 30}, 48);
    EXPECT_NEAR(up.x, 0, 1e-6f);
    EXPECT_GT(up.y, 0) << "up on the screen is up on the stick";
}

TEST(HarborJoystickTest, OnlyAFingerThatLandsInTheZoneDrivesItAndTheCentreFollowsAStray) {
    HarborJoystick stick;
    // Touches count y from the bottom, the zone from the top. A finger at y 100 on a screen 1000
    // high is at 900 in GUI units, inside 800 to 1000.
    stick.zone = Rect(0, 800, 200, 200);  // the bottom-left corner, GUI units from the top

    stick.Update({Finger(1, TouchPhase::Began, {500, 500})}, 1, ScreenHeight, false);
    stick.Update({Finger(1, TouchPhase::Moved, {100, 100})}, 1, ScreenHeight, false);
    EXPECT_FALSE(stick.Held()) << "a finger that slides into the zone never claims it";
    EXPECT_EQ(stick.Output(), Vec2(0));

    stick.Update({Finger(2, TouchPhase::Began, {100, 100})}, 1, ScreenHeight, false);
    EXPECT_TRUE(stick.Held());
    stick.Update({Finger(2, TouchPhase::Moved, {100, 100}), Finger(3, TouchPhase::Began, {120, 120})}, 1, ScreenHeight,
                 false);
    // The centre started at x 100, so the finger is 200 away. The centre may trail by 1.25 * 48 =
    // 60, which puts it at 240.
    stick.Update({Finger(2, TouchPhase::Moved, {300, 100}), Finger(3, TouchPhase::Moved, {120, 60})}, 1, ScreenHeight,
                 false);
    EXPECT_NEAR(stick.Output().x, 1, 1e-4f) << "the first finger drives it; the second does nothing";
    EXPECT_NEAR(stick.Center().x, 300 - 60, 1e-3f) << "the centre is dragged to 1.25 reaches behind";

    stick.Update({Finger(2, TouchPhase::Moved, {300, 100})}, 1, ScreenHeight, true);
    EXPECT_FALSE(stick.Held()) << "a modal lets the finger go";
    EXPECT_EQ(stick.Output(), Vec2(0));
}

}  // namespace
