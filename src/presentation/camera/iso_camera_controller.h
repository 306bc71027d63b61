#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <optional>

class Camera;
class DepthOfFieldVolume;

/// The orbit camera of both islands: it looks down at a fixed pitch on a pivot on the ground, at a yaw and
/// a distance the player changes with keys, mouse or fingers. Input moves targets; late in each frame the
/// view glides to them, the field of view blends between portrait and landscape, the global shake is added
/// and the depth of field focuses on the pivot. It runs on unscaled time, so it moves while the game is
/// paused. Without a camera nothing is placed and touch input is off; while either HUD holds a modal, input
/// is ignored but the view still glides and shakes.
class IsoCameraController : public Component {
public:
    // Settings a scene may override.
    Handle<Camera> cam;
    float pitch = 46;
    float yaw = 45;
    float distance = 44;
    float minDistance = 14;
    float maxDistance = 64;
    /// Keyboard pan in world units per second per unit of target distance.
    float panSpeed = 0.9f;
    /// Q and E, degrees per second.
    float rotateSpeed = 90;
    /// Right drag, degrees per pixel.
    float dragRotateSpeed = 0.25f;
    /// Share of the target distance one wheel frame changes.
    float zoomStep = 0.12f;
    /// Rate of the follow of pivot, yaw and distance, per second.
    float smoothing = 12;
    /// The pivot stays within this horizontal radius of the world's origin.
    float boundsRadius = 16;
    /// Field of view and extra distance at a 9:16 portrait screen, so the island fits from side to side.
    float portraitFov = 34;
    float portraitDistanceScale = 1.45f;
    /// Field of view at 16:9 landscape; negative takes the camera's own the first time it is placed.
    float landscapeFov = -1;
    Handle<DepthOfFieldVolume> volume;
    /// WASD, arrows and Q/E; the harbor turns it off because the keys walk the avatar there.
    bool keyboardPan = true;
    /// Decay of the slide after a flick, per second.
    float flingDamping = 5.5f;
    /// Release speed below which no slide starts, in pixels per second at 160 dpi.
    float flingMinSpeed = 260;
    /// Two-finger twist before the view starts to turn, and the same once the pinch has zoomed.
    float twistUnlock = 9;
    float twistUnlockWhileZooming = 18;
    /// Edge pan while a building is carried, world units per second per unit of target distance.
    float edgePanSpeed = 0.55f;

    Vec3 TargetPivot() const { return targetPivot; }
    float TargetYaw() const { return targetYaw; }
    float TargetDistance() const { return targetDistance; }
    Vec3 Pivot() const { return pivot; }

    /// Glides to a ground point, kept within the bounds.
    void Follow(Vec3 point);
    /// Jumps to a point (its height kept) at a distance within the zoom limits, and places the camera.
    void FocusOn(Vec3 point, float dist);
    /// Places the camera at once with the current values.
    void Refit();

    /// Ground directions of a heading: forward (sin, 0, cos) and right (cos, 0, -sin).
    static Vec3 GroundForward(float yawDegrees);
    static Vec3 GroundRight(float yawDegrees);
    /// The camera's view direction at a pitch and a yaw.
    static Vec3 ViewDirection(float pitchDegrees, float yawDegrees);
    /// 0 at a 9:16 portrait screen, 1 at 16:9 landscape and wider.
    static float LandscapeBlend(float aspect);

private:
    void OnStart() override;
    void OnLateUpdate() override;

    void HandleInput(float dt);
    void HandleKeyboard(float dt, Vec3 forward, Vec3 right);
    void HandleMouse(Vec3 forward, Vec3 right);
    void HandleTouch(float dt, Vec3 forward, Vec3 right);
    Vec2 TwoFingerGesture();
    Vec2 EdgePan(float dt, float unitsPerPixel);
    std::optional<Vec3> GroundPoint(Vec2 screen) const;
    void KeepPivotInBounds(bool stopSlide);
    void Apply();

    Vec3 pivot{0};
    Vec3 targetPivot{0};
    float targetYaw = 45;
    float targetDistance = 44;
    bool focused = false;
    Vec2 flingVelocity{0};
    Vec2 panVelocity{0};
    float lastPanTime = 0;
    bool twoActive = false;
    bool twistUnlocked = false;
    float twistAccum = 0;
    float zoomAccum = 0;
    float edgeHold = 0;
};
