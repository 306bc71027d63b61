/*
 * Plays short runs of frames into Input and checks what lasts a single frame and what lasts until
 * a release. BeginFrame opens a frame by ageing the state of the one before, and Apply then adds
 * the events, so the tests keep that order. Keys go by name, fingers by id, and touches take their
 * times from Time.
 */
#include "engine/input/input.h"

#include "engine/core/time.h"

#include <gtest/gtest.h>

namespace {

InputEvent Key(InputEvent::Type type, const char* name, bool repeat = false) {
    InputEvent event;
    event.type = type;
    event.text = name;
    event.repeat = repeat;
    return event;
}

InputEvent Finger(InputEvent::Type type, long long id, Vec2 position) {
    InputEvent event;
    event.type = type;
    event.finger = id;
    event.position = position;
    return event;
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        // Touches are stamped with the clock, so it starts afresh along with the input.
        Time::Reset();
    }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, AKeyIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    using Type = InputEvent::Type;
    Input::BeginFrame();
    Input::Apply(Key(Type::KeyDown, "Space"));
    EXPECT_TRUE(Input::KeyDown("Space"));
    EXPECT_TRUE(Input::KeyHeld("Space"));
    EXPECT_FALSE(Input::KeyDown("R"));

    Input::BeginFrame();
    Input::Apply(Key(Type::KeyDown, "Space", true));
    EXPECT_FALSE(Input::KeyDown("Space")) << "a repeat is not a new press";
    EXPECT_TRUE(Input::KeyHeld("Space"));

    Input::BeginFrame();
    Input::Apply(Key(Type::KeyUp, "Space"));
    EXPECT_TRUE(Input::KeyUp("Space"));
    EXPECT_FALSE(Input::KeyHeld("Space"));

    // A frame with no events is enough to drop the key-up of the frame before.
    Input::BeginFrame();
    EXPECT_FALSE(Input::KeyUp("Space"));
}

TEST_F(InputTest, FingersKeepTheirIdsOrderAndPhasesAndLeaveTheFrameAfterLifting) {
    using Type = InputEvent::Type;
    Input::BeginFrame();
    // The larger id comes first on purpose: touches are listed in order of arrival, not sorted by
    // id.
    Input::Apply(Finger(Type::TouchDown, 40, {10, 20}));
    Input::Apply(Finger(Type::TouchDown, 7, {300, 400}));
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::Touches()[0].id, 40);
    EXPECT_EQ(Input::Touches()[1].id, 7);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Began);

    // The clock moves between landing and lifting, so the two stamps differ by exactly this step.
    Time::Advance(0.25f);
    Input::BeginFrame();
    Input::Apply(Finger(Type::TouchMove, 7, {310, 390}));
    Input::Apply(Finger(Type::TouchUp, 40, {12, 20}));
    // A lifted finger can still be found in the frame in which it lifts; the next BeginFrame
    // removes it.
    const Touch* lifted = Input::FindTouch(40);
    const Touch* moved = Input::FindTouch(7);
    ASSERT_NE(lifted, nullptr);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(lifted->phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(lifted->endTime - lifted->startTime, 0.25f);
    // The start stays where the finger landed, although it lifted at (12, 20).
    EXPECT_EQ(lifted->startPosition, Vec2(10, 20));
    EXPECT_EQ(moved->phase, TouchPhase::Moved);
    // From (300, 400) to (310, 390); y counts upwards, so a finger moving down gives a negative
    // delta.
    EXPECT_EQ(moved->delta, Vec2(10, -10));

    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::Touches()[0].id, 7);
    // Finger 7 is still down but had no event in this frame, so Moved does not linger.
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Stationary);
}

TEST_F(InputTest, TouchesLeaveTheMouseAlone) {
    using Type = InputEvent::Type;
    Input::BeginFrame();
    Input::Apply(Finger(Type::TouchDown, 1, {500, 500}));
    Input::Apply(Finger(Type::TouchMove, 1, {520, 500}));
    Input::Apply(Finger(Type::TouchUp, 1, {520, 500}));
    EXPECT_FALSE(Input::ButtonDown(MouseButton::Left));
    EXPECT_FALSE(Input::ButtonUp(MouseButton::Left));
    // The position is still the zero left by Reset, not the finger's last place.
    EXPECT_EQ(Input::MousePosition(), Vec2(0));
    EXPECT_EQ(Input::MouseDelta(), Vec2(0));
}

TEST_F(InputTest, KnowsTheUsualKeyNames) {
    EXPECT_TRUE(Input::KnownKeyName("Space"));
    EXPECT_TRUE(Input::KnownKeyName("Escape"));
    EXPECT_TRUE(Input::KnownKeyName("R"));
    EXPECT_TRUE(Input::KnownKeyName("Left Shift"));
    // A near miss is refused rather than matched to "Space".
    EXPECT_FALSE(Input::KnownKeyName("Spacebar"));
    EXPECT_FALSE(Input::KnownKeyName(""));
}

}  // namespace
