#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"

#include <memory>
#include <optional>
#include <vector>

class Texture;

/// A ray from an origin along a unit direction.
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Draws the world from its object's pose into the screen or a render target. Cameras draw in order of
/// depth, lowest first. Screen pixels start at the bottom left.
class Camera : public Component {
public:
    enum class Clear { SolidColor, DepthOnly, Nothing };

    bool orthographic = false;
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60;
    /// Half the visible height in world units (orthographic).
    float orthographicSize = 5;
    float nearClip = 0.3f;
    float farClip = 1000;
    Clear clearFlags = Clear::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    float depth = 0;
    int cullingMask = ~0;
    /// The part of the target drawn into, as fractions x, y, width, height from the bottom left.
    Vec4 viewport{0, 0, 1, 1};
    /// Null draws to the screen.
    std::shared_ptr<Texture> targetTexture;
    /// The world is drawn at this fraction of the pixel size, then scaled up (the GUI is not).
    float renderScale = 1;
    /// Draws shadows for this camera; the sea reflection turns them off for its mirror camera.
    bool renderShadows = true;
    /// Mirrored views flip the winding of their triangles.
    bool invertCulling = false;

    /// A blur of what lies away from the focus distance, as a pass after the world.
    struct DepthOfField {
        bool enabled = false;
        float focusDistance = 10;
        /// World units on either side of the focus that stay sharp.
        float focusRange = 4;
        /// Blur radius in pixels at full defocus (at 1080 pixels of height, scaled with the target).
        float maxBlur = 6;
    } depthOfField;

    /// Replace the matrices computed from the pose and the settings (the sea reflection's mirror view and
    /// oblique projection). The culling matrix defaults to projection x view.
    std::optional<Mat4> customView;
    std::optional<Mat4> customProjection;
    std::optional<Mat4> customCulling;

    /// Pixel size of what this camera draws into: its target or the screen, times the viewport.
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Mat4 CullingMatrix() const;

    /// A ray through a pixel of the screen (from the bottom left; z is ignored).
    Ray ScreenPointToRay(Vec3 screen) const;
    /// Pixels from the bottom left, and z the distance in front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;

    /// The camera tagged as main: the first enabled camera drawing to the screen, lowest depth first.
    static Camera* Main();
    /// Every enabled camera on an active object in drawing order (equal depths in the order they were enabled).
    static std::vector<Camera*> AllInOrder();

    /// The screen size used for cameras without a target; the renderer sets it each frame, tests may too.
    static void SetScreenSize(int width, int height);
    static int ScreenWidth();
    static int ScreenHeight();

    /// Raised once a frame before any camera draws, with the cameras that will draw.
    static inline Signal<const std::vector<Camera*>&> BeginFrameRendering;
    /// Raised around each camera's drawing; globals set here apply to that camera alone.
    static inline Signal<Camera&> BeginCameraRendering;
    static inline Signal<Camera&> EndCameraRendering;

    Camera() = default;
    ~Camera() override;

private:
    void OnEnable() override;
    void OnDisable() override;
};
