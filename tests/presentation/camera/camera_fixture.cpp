/*
 * Builds the small world the camera tests run in and makes the input events they feed to it. SetUp
 * empties the shared static state, then creates a camera and a rig that drives it; TearDown
 * empties that state again. Step hands one frame's events and length to WorldFrame, and the event
 * builders fill just the fields that suit their kind of input.
 */
#include "presentation/camera/camera_fixture.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "island/input/pointer_input.h"
#include "presentation/camera/camera_shake.h"
#include "presentation/camera/iso_camera_controller.h"
#include "ui/state/codex_view.h"
#include "ui/state/game_hud.h"
#include "ui/state/harbor_hud.h"
#include "world_frame.h"

namespace {
// This state is static and outlives the fixture object, so it is cleared at both ends; otherwise a
// test would inherit objects or input from the one before.
void CleanStatics() {
    World::Clear();
    Time::Reset();
    Input::Reset();
    PointerInput::Reset();
    GameHUD::Reset();
    HarborHUD::Reset();
    CodexView::SetOpen(false);
    CameraShake::Reset();
}
}  // namespace

void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

void CameraFixture::SetUp() {
    CleanStatics();
    SetScreen(1920, 1080);
    SceneObject& eye = World::CreateObject("Main Camera");
    camera = &eye.AddComponent<Camera>();
    camera->fieldOfView = 60;
    SceneObject& rigObject = World::CreateObject("Camera Rig");
    rig = &rigObject.AddComponent<IsoCameraController>();
    rig->cam = camera;
}

void CameraFixture::TearDown() {
    CleanStatics();
}

void CameraFixture::SetScreen(int width, int height) {
    DeviceInfo device;
    device.dpi = 160;
    device.screenWidth = width;
    device.screenHeight = height;
    // The size goes to both DeviceInfo and Camera. If the two differed, pixel distances and camera
    // rays would be based on different screens.
    DeviceInfo::Set(device);
    Camera::SetScreenSize(width, height);
}

void CameraFixture::Step(std::vector<InputEvent> events, float seconds) {
    WorldFrame(seconds, events);
}

void CameraFixture::Steps(int count, float seconds) {
    // These frames carry no events, so a key or finger that went down earlier stays down
    // throughout.
    for (int i = 0; i < count; ++i) Step({}, seconds);
}

InputEvent CameraFixture::Key(InputEvent::Type type, const char* name) {
    InputEvent event;
    event.type = type;
    event.text = name;
    return event;
}

InputEvent CameraFixture::Finger(InputEvent::Type type, long long id, Vec2 position) {
    InputEvent event;
    event.type = type;
    event.finger = id;
    event.position = position;
    return event;
}

InputEvent CameraFixture::Mouse(InputEvent::Type type, Vec2 position, MouseButton button) {
    InputEvent event;
    event.type = type;
    event.position = position;
    event.button = button;
    return event;
}

InputEvent CameraFixture::Wheel(float notches) {
    InputEvent event;
    event.type = InputEvent::Type::Wheel;
    event.wheel = Vec2(0, notches);
    return event;
}
