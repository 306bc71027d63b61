/*
 * Drives the camera rig through whole frames of wheel, key, mouse and finger input and compares
 * the result with values worked out by hand. The rig keeps two sets of values: the targets, which
 * input changes in the same frame, and the shown pivot and yaw, which glide after them on unscaled
 * time. Finger gestures and FocusOn skip the glide. The expected numbers start from a pivot at the
 * origin, a yaw of 45 degrees and a distance of 44. The last two tests call CameraShake directly
 * without the fixture, so they reset its static trauma themselves.
 */
#include "presentation/camera/iso_camera_controller.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "island/input/pointer_input.h"
#include "presentation/camera/camera_fixture.h"
#include "presentation/camera/camera_shake.h"
#include "presentation/quality/depth_of_field_volume.h"
#include "ui/state/game_hud.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

using Type = InputEvent::Type;

// Length on the ground plane. Height is left out because the pan bounds are a circle on the
// ground.
float Horizontal(Vec3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// Where the camera's ray through a screen point meets the ground at height 0.
Vec3 GroundUnder(const Camera& camera, Vec2 screen) {
    // Solves origin.y + t * direction.y = 0 for t. From a height of 20 with direction.y at -0.5, t
    // is 40. The ray must not run level with the ground, or this divides by zero.
    const Ray ray = camera.ScreenPointToRay(Vec3(screen, 0));
    return ray.GetPoint(-ray.origin.y / ray.direction.y);
}

using IsoCamera = CameraFixture;

// One step in from 44 gives 44 x 0.88 = 38.72. The loops of 40 frames ask for far more zoom than
// the range of 14 to 64 holds, so they end exactly on its limits.
TEST_F(IsoCamera, EachWheelFrameZoomsOneStepWithinTheLimits) {
    Step();
    Step({Wheel(5)});
    EXPECT_FLOAT_EQ(rig->TargetDistance(), 38.72f) << "one step however far the wheel rolled";
    Step({Wheel(0.005f)});
    EXPECT_FLOAT_EQ(rig->TargetDistance(), 38.72f) << "a twitch of the wheel is no step";
    for (int i = 0; i < 40; ++i) Step({Wheel(1)});
    EXPECT_FLOAT_EQ(rig->TargetDistance(), 14);
    for (int i = 0; i < 40; ++i) Step({Wheel(-1)});
    EXPECT_FLOAT_EQ(rig->TargetDistance(), 64);
}

TEST_F(IsoCamera, KeysPanAlongTheHeadingAndStopAtTheBounds) {
    Step();
    Step({Key(Type::KeyDown, "W")}, 0.1f);
    // 0.9 units per second per unit of distance, at 44, for 0.1 s, along the 45-degree heading.
    ExpectNear(rig->TargetPivot(), IsoCameraController::GroundForward(45) * 3.96f, 1e-4f);
    // W has had no KeyUp and is still held, so this frame pans along both directions. Their plain
    // sum is about 1.41 long and would move the pivot 5.6 units instead of 3.96, hence the
    // normalized vector below.
    Step({Key(Type::KeyDown, "Right")}, 0.1f);
    const Vec3 both = IsoCameraController::GroundForward(45) + IsoCameraController::GroundRight(45);
    // Two keys together move no faster than one.
    ExpectNear(rig->TargetPivot(), IsoCameraController::GroundForward(45) * 3.96f + glm::normalize(both) * 3.96f,
               1e-4f);
    // Both keys stay down for six seconds, enough for some 237 units of travel, so the result of
    // 16 comes from the bounds and not from the speed.
    Steps(60, 0.1f);
    EXPECT_NEAR(Horizontal(rig->TargetPivot()), 16, 1e-4f);
    EXPECT_EQ(rig->TargetPivot().y, 0);
}

TEST_F(IsoCamera, QAndETurnAtTheirSpeedAndTheRightButtonTurnsWithTheMouse) {
    Step();
    // The turn runs at 90 degrees a second: 0.25 s adds 22.5 to the starting 45.
    Step({Key(Type::KeyDown, "Q")}, 0.25f);
    EXPECT_FLOAT_EQ(rig->TargetYaw(), 67.5f);
    // Q is released in the frame that presses E, so just E acts: 0.125 s at 90 degrees a second
    // takes 11.25 off 67.5.
    Step({Key(Type::KeyUp, "Q"), Key(Type::KeyDown, "E")}, 0.125f);
    EXPECT_FLOAT_EQ(rig->TargetYaw(), 56.25f);
    // Puts the mouse at its starting place before the button goes down, so that the drag in the
    // next step is exactly 40 pixels. At a quarter of a degree per pixel that makes 10 degrees.
    Step({Key(Type::KeyUp, "E"), Mouse(Type::MouseMove, {500, 500})});
    const float before = rig->TargetYaw();
    Step({Mouse(Type::MouseDown, {500, 500}, MouseButton::Right), Mouse(Type::MouseMove, {540, 500})});
    EXPECT_FLOAT_EQ(rig->TargetYaw(), before + 10);
}

TEST_F(IsoCamera, TheViewGlidesTheShortWayOnUnscaledTime) {
    Step();
    Time::SetScale(0);
    rig->Follow(Vec3(10, 5, 0));
    EXPECT_EQ(rig->TargetPivot(), Vec3(10, 0, 0)) << "followed points lie on the ground";
    Step({}, 0.1f);
    // The share of the remaining way covered in 0.1 s at a smoothing rate of 12 per second: 1 -
    // e^-1.2 is about 0.70, so the pivot is near x = 7 after this frame.
    const float k = 1 - std::exp(-1.2f);
    EXPECT_NEAR(rig->Pivot().x, 10 * k, 1e-4f) << "paused game, moving camera";

    // This point is 50 units out, so the target is pulled back to the bounds radius of 16.
    rig->Follow(Vec3(40, 0, 30));
    EXPECT_NEAR(Horizontal(rig->TargetPivot()), 16, 1e-4f);

    // A right drag of 1400 pixels asks for 350 degrees more; the view turns 10 back instead.
    rig->FocusOn(Vec3(0), 44);
    // The mouse is moved first with no button down; without this the drag would be measured from
    // wherever it was before.
    Step({Mouse(Type::MouseMove, {100, 500})});
    Step({Mouse(Type::MouseDown, {100, 500}, MouseButton::Right), Mouse(Type::MouseMove, {1500, 500})});
    EXPECT_FLOAT_EQ(rig->TargetYaw(), 395);
    // The target 395 is the same heading as 35, so the yaw falls from 45 by 10 degrees in all. One
    // frame covers 1 - e^-0.2, about 0.18 of that, which leaves it near 43.2.
    EXPECT_NEAR(rig->yaw, 45 - 10 * (1 - std::exp(-12 * Frame)), 1e-3f);
    Step({Mouse(Type::MouseUp, {1500, 500}, MouseButton::Right)});
    // Two seconds leave about e^-24 of the turn, far below the tolerance. The heading to compare
    // with is 35, which is 395 less a full circle.
    Steps(120);
    ExpectNear(camera->Owner().Forward(), IsoCameraController::ViewDirection(46, 35), 1e-4f);
}

TEST_F(IsoCamera, PortraitScreensNarrowTheViewAndStandFarther) {
    struct Case {
        int w, h;
        float fov, distanceScale;
    };
    // Where 4:3 lies between the tall 9:16 and the wide 16:9 aspect: 0.771 / 1.215 is about 0.634.
    // The field of view is then about 50.5 degrees and the distance scale about 1.165. Wider
    // screens such as 2560 x 1080 stay at the 16:9 values.
    const float blend = (4.0f / 3.0f - 0.5625f) / (16.0f / 9.0f - 0.5625f);
    const Case cases[] = {
        {1080, 1920, 34, 1.45f},
        {1920, 1080, 60, 1},
        {2560, 1080, 60, 1},
        {1440, 1080, 34 + 26 * blend, 1.45f - 0.45f * blend},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        SetScreen(c.w, c.h);
        // No frame runs in this loop, so Refit alone must move the camera and set its field of
        // view.
        rig->Refit();
        EXPECT_NEAR(camera->fieldOfView, c.fov, 1e-3f);
        const Vec3 offset = camera->Owner().Position() - rig->Pivot();
        EXPECT_NEAR(glm::length(offset), 44 * c.distanceScale, 1e-3f);
        // The negated offset points from the camera to the pivot. It must stay the same for all
        // four shapes: the screen changes how far the camera stands, not its angle.
        ExpectNear(glm::normalize(-offset), IsoCameraController::ViewDirection(46, 45), 1e-4f);
    }
}

// FocusOn comes before the first frame on purpose. The first Step then runs the rig's start, which
// must not overwrite the focus. The shown pivot takes the height of 1 as given, while the target
// ends up on the ground at 0.
TEST_F(IsoCamera, FocusJumpsAtOnceWithinTheZoomLimits) {
    rig->FocusOn(Vec3(3, 1, -2), 200);
    EXPECT_EQ(rig->Pivot(), Vec3(3, 1, -2));
    EXPECT_FLOAT_EQ(rig->TargetDistance(), 64);
    Step();
    EXPECT_EQ(rig->TargetPivot(), Vec3(3, 0, -2)) << "the start keeps the focused point, not the rig's own";
}

TEST_F(IsoCamera, AModalFreezesInputButNotTheGlideOrTheShake) {
    Step();
    rig->Follow(Vec3(8, 0, 0));
    // A choice that reports itself open counts as a modal. The wheel and the key in the next frame
    // would each change a target if input were still read.
    GameHUD::SetOpenChoices({[] { return true; }});
    Step({Wheel(1), Key(Type::KeyDown, "W")});
    EXPECT_FLOAT_EQ(rig->TargetDistance(), 44);
    EXPECT_EQ(rig->TargetPivot(), Vec3(8, 0, 0));
    EXPECT_GT(rig->Pivot().x, 0);

    const Vec3 still = camera->Owner().Position();
    // After these frames about 0.016 of the 8-unit glide is left, and one more frame moves the
    // view by some 0.003. The 0.01 asked for at the end is above that, so it can only come from
    // the shake.
    Steps(30);
    const Vec3 settled = camera->Owner().Position();
    EXPECT_NE(still, settled);
    CameraShake::Add(1);
    Time::Advance(0.37f);  // another spot of the noise
    Step();
    EXPECT_GT(glm::length(camera->Owner().Position() - settled), 0.01f);
}

TEST_F(IsoCamera, AFingerDragPansWithoutSmoothing) {
    // 88 x tan(30 degrees) / 1080 is about 0.047 ground units per pixel.
    Step();
    // The touch scale at 16:9: the view's height at the pivot over the screen's height in pixels.
    const float w = 44 * 2 * std::tan(30 * Math::Deg2Rad) / 1080;
    Step({Finger(Type::TouchDown, 1, {900, 500})});
    Step({Finger(Type::TouchMove, 1, {950, 500})});
    // 50 pixels to the right move the pivot about 2.35 units to the left, so the ground follows
    // the finger.
    ExpectNear(rig->TargetPivot(), -IsoCameraController::GroundRight(45) * (w * 50), 1e-4f);
    // Exact equality, not a tolerance: a glide would leave the shown pivot short of its target
    // after a single frame.
    EXPECT_EQ(rig->Pivot(), rig->TargetPivot());
}

TEST_F(IsoCamera, AFastFlickSlidesOnAndComesToRest) {
    // The drag alone covers 320 pixels, about 15 units. With the usual radius of 16 the bounds
    // would stop the slide before it could be seen.
    rig->boundsRadius = 100;
    Step();
    Step({Finger(Type::TouchDown, 1, {400, 500})});
    Vec2 at(400, 500);
    for (int i = 0; i < 8; ++i) {
        at.x += 40;  // 2400 pixels a second
        Step({Finger(Type::TouchMove, 1, at)});
    }
    Step({Finger(Type::TouchUp, 1, at)});
    const Vec3 lifted = rig->TargetPivot();
    Step();
    const Vec3 slid = rig->TargetPivot();
    EXPECT_GT(glm::length(slid - lifted), 0.05f) << "the view slides on after the finger lifts";
    Steps(240);
    const Vec3 rest = rig->TargetPivot();
    Step();
    // Equality holds only if the slide is cut to nothing at some point; one that merely kept
    // shrinking could still move the pivot a little.
    EXPECT_EQ(rig->TargetPivot(), rest) << "and stops";
}

TEST_F(IsoCamera, ASlowOrStalledReleaseLeavesNoSlide) {
    struct Case {
        const char* name;
        float speedPerFrame;
        float pauseBeforeLift;
    };
    // The slow drag runs at 120 pixels a second and lifts at once. The other runs at 2400, then
    // holds the finger still for one frame of 0.1 s, so that its earlier speed must no longer
    // count.
    const Case cases[] = {{"slow drag", 2, 0}, {"stalled before the lift", 40, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Step({Finger(Type::TouchDown, 1, {400, 500})});
        Vec2 at(420, 500);
        Step({Finger(Type::TouchMove, 1, at)});
        for (int i = 0; i < 40; ++i) {
            at.x += c.speedPerFrame;
            Step({Finger(Type::TouchMove, 1, at)});
        }
        if (c.pauseBeforeLift > 0) Step({}, c.pauseBeforeLift);
        Step({Finger(Type::TouchUp, 1, at)});
        const Vec3 lifted = rig->TargetPivot();
        Steps(3);
        EXPECT_EQ(rig->TargetPivot(), lifted);
        // The rig is shared by both cases, so it goes back to the origin for the next one.
        rig->FocusOn(Vec3(0), 44);
    }
}

// Two fingers 400 pixels apart about the screen's centre, at an angle in degrees.
std::vector<InputEvent> Pair(Type type, float degrees, float halfSpacing = 200) {
    const Vec2 centre(960, 540);
    const float a = degrees * Math::Deg2Rad;
    // The fingers sit at opposite ends of one arm, so their midpoint stays at the centre. Changing
    // the angle is therefore a pure twist and changing the half spacing a pure pinch. At 0 degrees
    // they are at x = 1160 and x = 760.
    const Vec2 arm = halfSpacing * Vec2(std::cos(a), std::sin(a));
    return {CameraFixture::Finger(type, 1, centre + arm), CameraFixture::Finger(type, 2, centre - arm)};
}

TEST_F(IsoCamera, ATwistTurnsTheViewOnlyPastItsThreshold) {
    Step();
    Step(Pair(Type::TouchDown, 0));
    Step(Pair(Type::TouchMove, 5));
    EXPECT_FLOAT_EQ(rig->TargetYaw(), 45) << "5 degrees is under the 9 that unlock the turn";
    Step(Pair(Type::TouchMove, 10));
    EXPECT_FLOAT_EQ(rig->TargetYaw(), 45) << "the unlocking frame itself does not turn";
    // Only the 5 degrees since the unlocking frame count, so the yaw becomes 50 and not 60.
    Step(Pair(Type::TouchMove, 15));
    EXPECT_NEAR(rig->TargetYaw(), 50, 1e-3f);
    // Lifting both fingers and running an empty frame ends the gesture, so the next pair starts
    // with a locked turn again.
    Step(Pair(Type::TouchUp, 15));
    Step();

    // Once the pinch has zoomed, it takes twice the twist.
    Step(Pair(Type::TouchDown, 0, 200));
    // Bringing the fingers from 200 to 150 pixels off the centre zooms, which raises the threshold
    // from 9 degrees to 18 for the rest of this gesture.
    Step(Pair(Type::TouchMove, 5, 150));
    Step(Pair(Type::TouchMove, 12, 150));
    Step(Pair(Type::TouchMove, 17, 150));
    EXPECT_NEAR(rig->TargetYaw(), 50, 1e-3f) << "17 degrees is under the 18 of a zooming pinch";
}

TEST_F(IsoCamera, APinchZoomsAtOnceAndKeepsTheGroundUnderTheFingers) {
    Steps(2);
    Step(Pair(Type::TouchDown, 0));
    // A point off the centre, so that keeping it in place takes more than zooming.
    const Vec2 offCentre(1300, 700);
    auto pair = [&](Type type, float half) {
        return std::vector<InputEvent>{Finger(type, 1, offCentre + Vec2(half, 0)),
                                       Finger(type, 2, offCentre - Vec2(half, 0))};
    };
    // Carries the pair away from the centre at the same spacing, which pans but does not zoom. The
    // ground point is read after this, so the comparison covers just the pinch.
    Step(pair(Type::TouchMove, 200));
    const Vec3 under = GroundUnder(*camera, offCentre);
    Step(pair(Type::TouchMove, 250));
    EXPECT_FLOAT_EQ(rig->TargetDistance(), 35.2f) << "spread by a quarter: last spacing over this one is 0.8";
    EXPECT_FLOAT_EQ(rig->TargetDistance(), 35.2f);
    ExpectNear(GroundUnder(*camera, offCentre), under, 1e-3f);
    // 250 over 20 asks for 12.5 times the distance, 440 units, so the upper limit decides.
    Step(pair(Type::TouchMove, 20));
    EXPECT_FLOAT_EQ(rig->TargetDistance(), 64) << "closing the fingers zooms out, up to the limit";
}

TEST_F(IsoCamera, DraggingABuildingToASideOrTopEdgeScrollsAfterAWait) {
    struct Case {
        const char* name;
        Vec2 finger;
        bool scrolls;
    };
    // The band is 0.09 of 1080 pixels, about 97, along the sides and the top.
    const Case cases[] = {
        {"left", {10, 540}, true},    {"right", {1910, 540}, true},  {"top", {960, 1070}, true},
        {"bottom", {960, 10}, false}, {"middle", {960, 540}, false},
    };
    PointerInput::PlacementActive = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that scrolled leaves the view off the origin, and the checks below compare with
        // the origin exactly.
        rig->FocusOn(Vec3(0), 44);
        Step({Finger(Type::TouchDown, 1, c.finger)});
        // With the frame of the touch this makes 16 frames, about 0.27 s, just short of the 0.3 s
        // wait. The next 30 bring it to about 0.77 s.
        Steps(15);  // a quarter of a second
        EXPECT_EQ(rig->TargetPivot(), Vec3(0)) << "no scroll before 0.3 s";
        Steps(30);
        EXPECT_EQ(rig->TargetPivot() != Vec3(0), c.scrolls);
        Step({Finger(Type::TouchUp, 1, c.finger)});
        Step();
    }
    rig->FocusOn(Vec3(0), 44);
    Step({Finger(Type::TouchDown, 1, {10, 540})});
    Steps(45);
    // The dot product of the pivot with the view's right direction on the ground; below zero means
    // that it moved left.
    EXPECT_LT(rig->TargetPivot().x * IsoCameraController::GroundRight(45).x +
                  rig->TargetPivot().z * IsoCameraController::GroundRight(45).z,
              0)
        << "the left edge scrolls the view to the left";
}

TEST_F(IsoCamera, TheDepthOfFieldFocusesOnThePivot) {
    DepthOfFieldVolume& volume = camera->Owner().AddComponent<DepthOfFieldVolume>();
    rig->volume = &volume;
    // The portrait shape is set before the first frame, so the focus distance must include the
    // 1.45 scale: 63.8 and not the plain 44.
    SetScreen(1080, 1920);
    Step();
    EXPECT_NEAR(camera->depthOfField.focusDistance, 44 * 1.45f, 1e-3f);
    EXPECT_TRUE(camera->depthOfField.enabled);
}

TEST(CameraShake, SmallShakesFillOnlyToTheirCapAndBigOnesToOne) {
    struct Case {
        std::vector<float> amounts;
        float trauma;
    };
    // Five amounts of 0.1 ask for 0.5 but stop at the cap of 0.35. An amount of 0.25 is not held
    // by that cap and lifts 0.3 to 0.55. Two of 0.7 stop at 1, and a negative amount leaves the
    // trauma at 0.
    const Case cases[] = {
        {{0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, 0.35f},
        {{0.5f, 0.1f}, 0.5f},  // a small one cannot add to a big one
        {{0.3f, 0.25f}, 0.55f},
        {{0.7f, 0.7f}, 1},
        {{0.2f, 0.3f}, 0.5f},
        {{-0.5f}, 0},
        {{0.5f, std::nanf("")}, 0.5f},  // a broken amount would leave the camera at NaN for good
    };
    for (const Case& c : cases) {
        CameraShake::Reset();
        for (float a : c.amounts) CameraShake::Add(a);
        EXPECT_FLOAT_EQ(CameraShake::Trauma(), c.trauma);
    }
    CameraShake::Reset();
}

TEST(CameraShake, TheTraumaDecaysAsItIsSampledAndTheOffsetScalesWithIt) {
    Time::Reset();
    CameraShake::Reset();
    int raised = 0;
    Connection c = CameraShake::Added.Connect([&](float) { ++raised; });
    CameraShake::Add(1);
    EXPECT_EQ(raised, 1);
    float largest = 0;
    for (int i = 0; i < 20; ++i) {
        // The clock moves the noise along, while the argument of Sample sets how much the trauma
        // decays. The two are separate, so both must advance here.
        Time::Advance(0.013f);
        const Vec3 offset = CameraShake::Sample(0.0125f);
        largest = std::max(largest, glm::length(offset));
        // Trauma is read after Sample, so the bound uses the value already lowered by this call.
        const float bound = std::pow(CameraShake::Trauma(), 1.5f);
        EXPECT_LE(std::fabs(offset.x), bound + 1e-6f);
        EXPECT_LE(std::fabs(offset.y), bound + 1e-6f);
    }
    // Twenty samples of 0.0125 s make 0.25 s; at 1.6 a second that takes 0.4 off and leaves 0.6.
    EXPECT_NEAR(CameraShake::Trauma(), 1 - 1.6f * 0.25f, 1e-4f);
    // Without this an offset stuck at zero would pass the upper bounds above.
    EXPECT_GT(largest, 0.05f);
    // One second would take off 1.6, more than is left, so the trauma stops at 0 and the offset is
    // exactly zero.
    EXPECT_EQ(CameraShake::Sample(1), Vec3(0));
    EXPECT_EQ(CameraShake::Trauma(), 0);
    // The handler refers to a local counter, so it must be gone from the static signal before this
    // function returns.
    c.Disconnect();
    Time::Reset();
}

}  // namespace
