/*
 * Drives a camera that looks at a pivot on the ground from a given pitch, yaw and distance. Each
 * late update turns keyboard, mouse and touch input into target values, eases the current values
 * towards them and lets Apply place the camera. Touch gestures write current and target values
 * together, so the view sticks to the fingers instead of lagging. Pans are held inside a circle
 * around the world origin.
 */
#include "presentation/camera/iso_camera_controller.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "island/input/pointer_input.h"
#include "presentation/camera/camera_shake.h"
#include "presentation/quality/depth_of_field_volume.h"
#include "ui/state/game_hud.h"
#include "ui/state/harbor_hud.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {
// Aspect ratios of the two screens the view is tuned for.
constexpr float PortraitAspect = 9.0f / 16.0f;
constexpr float LandscapeAspect = 16.0f / 9.0f;
// Middle drag pans this many world units per pixel per unit of target distance.
constexpr float MiddleDragPan = 0.0025f;
// Wheel movement smaller than this is noise.
constexpr float WheelDeadZone = 0.01f;
// Below this the forward pan would race towards the horizon.
constexpr float MinPitchSine = 0.3f;
// The finger's speed follows its drags at this share per frame.
constexpr float PanVelocityBlend = 0.45f;
// A slide needs the finger to have moved this recently before the lift, in seconds.
constexpr float FlingWindow = 0.06f;
// Slides are capped, and stop, at these speeds in pixels per second at 160 dpi.
constexpr float FlingMaxSpeed = 6000;
constexpr float FlingStopSpeed = 30;
// The density of a screen that does not report it is guessed from its height.
constexpr float ReferenceDpi = 160;
constexpr float GuessedDpiHeight = 800;
// A pinch counts as zooming once its summed log factor passes this.
constexpr float ZoomingAccum = 0.12f;
// The edge band is this share of the shorter side; the pan waits, then ramps up.
constexpr float EdgeBand = 0.09f;
constexpr float EdgeWait = 0.3f;
constexpr float EdgeRamp = 0.4f;
// The shake moves the camera by this share of the visible span at the pivot.
constexpr float ShakeShare = 0.016f;
// The ground under a point farther than this along the ray is not taken.
constexpr float MaxGroundRay = 1000;
constexpr float ParallelTolerance = 1e-6f;
constexpr float MinPanDirection = 1e-5f;
constexpr float TinySquared = 1e-10f;
}  // namespace

// Yaw 0 looks along +Z and yaw 90 along +X. GroundRight must use the same convention to stay
// perpendicular.
Vec3 IsoCameraController::GroundForward(float yawDegrees) {
    const float y = yawDegrees * Math::Deg2Rad;
    return Vec3(std::sin(y), 0, std::cos(y));
}

Vec3 IsoCameraController::GroundRight(float yawDegrees) {
    const float y = yawDegrees * Math::Deg2Rad;
    return Vec3(std::cos(y), 0, -std::sin(y));
}

Vec3 IsoCameraController::ViewDirection(float pitchDegrees, float yawDegrees) {
    const float p = pitchDegrees * Math::Deg2Rad;
    const float y = yawDegrees * Math::Deg2Rad;
    return Vec3(std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p));
}

// Gives 0 at 9:16 or narrower and 1 at 16:9 or wider; a square screen gives about 0.36.
// HandleTouch and Apply both use it, so pan speed matches the distance actually shown.
float IsoCameraController::LandscapeBlend(float aspect) {
    return Math::Clamp01((aspect - PortraitAspect) / (LandscapeAspect - PortraitAspect));
}

// Moves the target alone, so the view glides there over the next updates, unlike FocusOn, which
// jumps.
void IsoCameraController::Follow(Vec3 point) {
    targetPivot = Vec3(point.x, 0, point.z);
    KeepPivotInBounds(false);
}

void IsoCameraController::FocusOn(Vec3 point, float dist) {
    pivot = targetPivot = point;
    distance = targetDistance = std::clamp(dist, minDistance, maxDistance);
    // Tells OnStart to keep this view if the focus was set before the start, instead of falling
    // back to the owner's position.
    focused = true;
    Apply();
}

void IsoCameraController::Refit() {
    Apply();
}

void IsoCameraController::OnStart() {
    if (!focused) {
        pivot = targetPivot = Owner().Position();
        targetDistance = distance;
    }
    targetYaw = yaw;
    Apply();
}

void IsoCameraController::OnLateUpdate() {
    const float dt = Time::UnscaledDelta();
    // Input comes first so that this frame's changes already take part in the easing below.
    HandleInput(dt);
    // The exponential makes the easing independent of the frame rate: two half steps leave the
    // same remainder as one full step. With smoothing 10 and dt 0.1, k is about 0.63.
    const float k = Math::Clamp01(1 - std::exp(-smoothing * dt));
    pivot += (targetPivot - pivot) * k;
    yaw += Math::DeltaAngle(yaw, targetYaw) * k;
    distance += (targetDistance - distance) * k;
    Apply();
}

void IsoCameraController::HandleInput(float dt) {
    if (GameHUD::ModalOpen() || HarborHUD::InputBlocked()) {
        // Drops any slide, so that it does not resume once the dialog closes. The easing towards
        // earlier targets still goes on.
        flingVelocity = panVelocity = Vec2(0);
        return;
    }
    // Directions come from the target yaw, so a pan during a turn already follows the heading
    // being turned to.
    const Vec3 forward = GroundForward(targetYaw);
    const Vec3 right = GroundRight(targetYaw);
    HandleKeyboard(dt, forward, right);
    HandleMouse(forward, right);
    HandleTouch(dt, forward, right);
    // The keyboard and mouse handlers change the targets without limits; they are brought back
    // into range here, before the easing reads them.
    targetDistance = std::clamp(targetDistance, minDistance, maxDistance);
    targetPivot.y = 0;
    KeepPivotInBounds(false);
}

void IsoCameraController::HandleKeyboard(float dt, Vec3 forward, Vec3 right) {
    if (!keyboardPan) return;
    auto held = [](const char* a, const char* b) { return Input::KeyHeld(a) || Input::KeyHeld(b); };
    const float x = (held("D", "Right") ? 1.0f : 0.0f) - (held("A", "Left") ? 1.0f : 0.0f);
    const float y = (held("W", "Up") ? 1.0f : 0.0f) - (held("S", "Down") ? 1.0f : 0.0f);
    if (x != 0 || y != 0) {
        Vec3 direction = forward * y + right * x;
        const float length = glm::length(direction);
        // Normalising keeps diagonal pans, whose raw length is about 1.41, as fast as straight
        // ones. Opposite keys cancel out before this point.
        direction = length > MinPanDirection ? direction / length : Vec3(0);
        targetPivot += direction * panSpeed * targetDistance * dt;
    }
    if (Input::KeyHeld("Q")) targetYaw += rotateSpeed * dt;
    if (Input::KeyHeld("E")) targetYaw -= rotateSpeed * dt;
}

void IsoCameraController::HandleMouse(Vec3 forward, Vec3 right) {
    if (!Input::MousePresent()) return;
    const Vec2 delta = Input::MouseDelta();
    if (Input::ButtonHeld(MouseButton::Right)) targetYaw += delta.x * dragRotateSpeed;
    if (Input::ButtonHeld(MouseButton::Middle))
        targetPivot -= (right * delta.x + forward * delta.y) * targetDistance * MiddleDragPan;
    // One step a frame however far the wheel rolled, so fast wheels do not leap.
    const float scroll = Input::Wheel().y;
    // Zoom steps are a share of the distance, so they feel alike near and far. With zoomStep 0.1,
    // a distance of 20 becomes 18 or 22.
    if (std::fabs(scroll) > WheelDeadZone) targetDistance *= scroll > 0 ? 1 - zoomStep : 1 + zoomStep;
}

void IsoCameraController::HandleTouch(float dt, Vec3 forward, Vec3 right) {
    PointerInput::Refresh();
    Camera* camera = cam.Get();
    if (camera == nullptr || !PointerInput::TouchMode) {
        flingVelocity = Vec2(0);
        return;
    }
    const float screenHeight = static_cast<float>(Camera::ScreenHeight());
    const float t = LandscapeBlend(static_cast<float>(Camera::ScreenWidth()) / std::max(1.0f, screenHeight));
    const float halfFov = camera->fieldOfView * 0.5f * Math::Deg2Rad;
    // World units per screen pixel at the pivot: the visible height there divided by the screen
    // height. At an effective distance of 20, a 60 degree field of view and 1000 pixels it is
    // about 0.023.
    const float w = distance * (portraitDistanceScale + (1 - portraitDistanceScale) * t) * 2 * std::tan(halfFov) /
                    std::max(1.0f, screenHeight);
    // The tilted ground is foreshortened, so a vertical pixel covers more of it: twice as much at
    // a pitch of 30 degrees.
    const float wf = w / std::max(MinPitchSine, std::sin(pitch * Math::Deg2Rad));
    const float dpi = DeviceInfo::Current().dpi;
    // Scales the slide speeds to the screen, so a flick feels alike on coarse and fine displays.
    // 320 dpi gives 2, as does an unreported density at a height of 1600.
    const float density = dpi > 0 ? dpi / ReferenceDpi : screenHeight / GuessedDpiHeight;
    const float now = Time::UnscaledNow();

    // A new touch catches a running slide, and a second finger ends it.
    if (PointerInput::Began || PointerInput::TouchCount > 1) flingVelocity = Vec2(0);

    Vec2 p(0);
    if (PointerInput::Dragging && !PointerInput::PlacementActive) {
        p = PointerInput::DragDelta;
        // Blending evens out jittery frames. From rest, a finger moving at a steady 1000 pixels
        // per second is read as 450, then 697.5, and so on. A zero dt is skipped because of the
        // division.
        if (dt > 0) panVelocity += (PointerInput::DragDelta / dt - panVelocity) * PanVelocityBlend;
        if (glm::dot(PointerInput::DragDelta, PointerInput::DragDelta) > 0.01f) lastPanTime = now;
    } else if (PointerInput::Released && PointerInput::ReleaseMoved && !PointerInput::PlacementActive &&
               !PointerInput::Carrying()) {
        // This branch must come before the plain not-dragging one, which would clear the velocity
        // the slide starts from. A finger that rested before lifting starts no slide.
        const float speed = glm::length(panVelocity);
        if (now - lastPanTime < FlingWindow && speed > density * flingMinSpeed) {
            const float cap = density * FlingMaxSpeed;
            // The cap shortens the velocity but keeps its direction.
            flingVelocity = speed > cap ? panVelocity * (cap / speed) : panVelocity;
        } else {
            flingVelocity = Vec2(0);
        }
        panVelocity = Vec2(0);
    } else if (!PointerInput::Dragging) {
        panVelocity = Vec2(0);
    }

    // The two-finger pan replaces any one-finger drag. Clearing twoActive afterwards makes the
    // next gesture start with fresh twist and zoom sums.
    if (PointerInput::TwoFinger)
        p = TwoFingerGesture();
    else
        twoActive = false;

    // The slide runs only while no finger movement pans the view. It is a pixel movement like a
    // drag, so it takes the same path below.
    if (glm::dot(flingVelocity, flingVelocity) > 1 && p == Vec2(0)) {
        p = flingVelocity * dt;
        flingVelocity *= std::exp(-flingDamping * dt);
        if (glm::length(flingVelocity) < density * FlingStopSpeed) flingVelocity = Vec2(0);
    }

    p += EdgePan(dt, w);

    if (p != Vec2(0)) {
        targetPivot.y = 0;
        // Pixels become ground units here. The result is subtracted from the pivot, so the ground
        // moves along with the finger.
        Vec3 moved = right * (w * p.x) + forward * (wf * p.y);
        moved.y = 0;
        targetPivot -= moved;
        // The bounds are applied before the pivot is copied, and a slide that reaches the edge
        // stops there instead of pushing on.
        KeepPivotInBounds(true);
        // A finger pan tracks the finger without smoothing.
        pivot = targetPivot;
    }
}

Vec2 IsoCameraController::TwoFingerGesture() {
    if (!twoActive) {
        twistAccum = zoomAccum = 0;
        twistUnlocked = false;
        twoActive = true;
    }
    const Vec2 pan = PointerInput::TwoFingerDelta;
    // Taken before the zoom and turn change the pivot, so that the offset below is measured in the
    // old view.
    const std::optional<Vec3> anchor = GroundPoint(PointerInput::TwoFingerCenter);

    const float oldTarget = targetDistance;
    // Absolute logs count zooming in and out alike: factors of 1.1 and then 0.9 add up to about
    // 0.2, which already counts as zooming.
    zoomAccum += std::fabs(std::log(PointerInput::ZoomFactor));
    // The clamped distance also drives the offset below, so pinching on at a zoom limit does not
    // shift the pivot.
    const float n = std::clamp(targetDistance * PointerInput::ZoomFactor, minDistance, maxDistance);
    distance = targetDistance = n;

    float turn = 0;
    if (twistUnlocked) {
        turn = PointerInput::TwistDegrees;
    } else {
        // Twist is held back until its signed sum passes the threshold, so small wobbles cancel
        // out. The unlocking frame still turns by 0, and the held-back angle is dropped, so the
        // view does not jump.
        twistAccum += PointerInput::TwistDegrees;
        const float threshold = zoomAccum > ZoomingAccum ? twistUnlockWhileZooming : twistUnlock;
        if (std::fabs(twistAccum) > threshold) twistUnlocked = true;
    }
    targetYaw += turn;
    yaw = targetYaw;

    // The offset from anchor to pivot shrinks with the distance and turns with the yaw. Zooming
    // from 20 to 18 brings a pivot 10 units away to 9. Without a ground point, zoom and turn
    // simply centre on the pivot.
    if (anchor) {
        // The ground under the fingers stays under them while the view zooms and turns.
        Vec3 offset = (pivot - *anchor) * n / std::max(0.001f, oldTarget);
        offset = Math::AngleAxis(turn, Vec3(0, 1, 0)) * offset;
        targetPivot = Vec3(anchor->x + offset.x, 0, anchor->z + offset.z);
        pivot = targetPivot;
    }
    return pan;
}

// Pans while a single finger holds a placement near a screen edge. Leaving the band, touching the
// UI or adding a finger restarts the wait.
Vec2 IsoCameraController::EdgePan(float dt, float unitsPerPixel) {
    const Vec2 finger = PointerInput::FingerPosition;
    if (!PointerInput::PlacementActive || !PointerInput::FingerDown || PointerInput::TouchCount != 1 ||
        GameHUD::IsPointerOverUI(finger) || HarborHUD::IsPointerOverUI(finger)) {
        edgeHold = 0;
        return Vec2(0);
    }
    const float width = static_cast<float>(Camera::ScreenWidth());
    const float height = static_cast<float>(Camera::ScreenHeight());
    const float band = EdgeBand * std::min(width, height);
    Vec2 e(0);
    // The pull grows from 0 at the inner border of the band to 1 at the screen edge. On a 1000 by
    // 2000 screen the band is 90 pixels, so a finger at x = 45 gives -0.5.
    if (finger.x < band)
        e.x = -(1 - finger.x / band);
    else if (finger.x > width - band)
        e.x = 1 - (width - finger.x) / band;
    // Only the top edge pans: the build bar sits along the bottom one.
    if (finger.y > height - band) e.y = 1 - (height - finger.y) / band;
    if (glm::dot(e, e) < TinySquared) {
        edgeHold = 0;
        return Vec2(0);
    }
    edgeHold += dt;
    if (edgeHold < EdgeWait) return Vec2(0);
    // After the wait the speed rises linearly: half at 0.5 s of holding, full from 0.7 s.
    const float ramp = Math::Clamp01((edgeHold - EdgeWait) / EdgeRamp);
    // The division turns world units into pixels, because the caller multiplies them back. The
    // minus sign offsets the caller's subtraction, so the view moves towards the edge.
    return -e * ramp * edgePanSpeed * targetDistance * dt / std::max(unitsPerPixel, 0.0001f);
}

// Meets the pixel's ray with the horizontal plane at the pivot's height. From a height of 20 with
// a direction y of -0.5 and the pivot at 0, the hit lies 40 along. Rays that run level, point away
// or reach too far give no point.
std::optional<Vec3> IsoCameraController::GroundPoint(Vec2 screen) const {
    const Camera* camera = cam.Get();
    if (camera == nullptr) return std::nullopt;
    const Ray ray = camera->ScreenPointToRay(Vec3(screen, 0));
    if (std::fabs(ray.direction.y) < ParallelTolerance) return std::nullopt;
    const float along = (pivot.y - ray.origin.y) / ray.direction.y;
    if (along <= 0 || along > MaxGroundRay) return std::nullopt;
    return ray.GetPoint(along);
}

void IsoCameraController::KeepPivotInBounds(bool stopSlide) {
    const float reach = std::sqrt(targetPivot.x * targetPivot.x + targetPivot.z * targetPivot.z);
    if (reach <= boundsRadius) return;
    // Scaling both axes keeps the direction from the origin. With a radius of 50, (60, 80) becomes
    // (30, 40).
    const float k = boundsRadius / reach;
    targetPivot.x *= k;
    targetPivot.z *= k;
    if (stopSlide) flingVelocity = Vec2(0);
}

void IsoCameraController::Apply() {
    Camera* camera = cam.Get();
    if (camera == nullptr) return;
    // A negative value means not yet captured. The camera's own field of view must be saved before
    // the blended one overwrites it below, or the blend would feed on its own result.
    if (landscapeFov < 0) landscapeFov = camera->fieldOfView;
    const float aspect = camera->Aspect();
    const float t = LandscapeBlend(aspect);
    const float fov = portraitFov + (landscapeFov - portraitFov) * t;
    camera->fieldOfView = fov;
    const float d = distance * (portraitDistanceScale + (1 - portraitDistanceScale) * t);

    const Vec3 shake = CameraShake::Sample(Time::UnscaledDelta());
    // The span is that of the shorter screen side, so the shake looks equally strong at any zoom.
    // At d = 20 and 60 degrees on a landscape screen, full shake is about 0.37 units.
    const float shakeScale = d * 2 * std::tan(fov * 0.5f * Math::Deg2Rad) * std::min(aspect, 1.0f) * ShakeShare;
    SceneObject& rig = camera->Owner();
    // The camera sits d behind the pivot along its view direction. Shake shifts the position
    // alone; pivot and rotation stay untouched, so it never builds up.
    rig.SetPosition(pivot - ViewDirection(pitch, yaw) * d + shake * shakeScale);
    rig.SetRotation(Math::Euler(pitch, yaw, 0));
    if (DepthOfFieldVolume* dof = volume.Get()) dof->SetFocusDistance(d);
}
