#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"

#include <memory>

class Camera;
class SceneObject;
class Texture;

/// A mirror image of the island in the sea. It sits on the main camera and, before the cameras draw each
/// frame, places a hidden camera at the main camera's image below the sea, draws the scene from there into
/// a texture at a fraction of the main camera's size, and publishes the texture ("_ReflectionTex"), the
/// matrix into it ("_ReflectionVP") and the strength ("_ReflectionStrength") for the sea's shader. The sea
/// level and the mirror's background come from the globals "_SeaLevel" and "_SeaFadeColor". The graphics tier
/// switches it on and off and sets its resolution. Without a camera on its object it does nothing; switched
/// off it leaves the strength at 0, so the sea shows no stale image.
class SeaReflection : public Component {
public:
    /// Strength published to the sea; at 0.001 or less nothing is drawn.
    float strength = 0.4f;
    /// The texture's size as a share of the main camera's pixel size.
    float resolutionScale = 0.5f;
    /// The mirror clips this far above the sea, so nothing under the water leaks into it.
    float clipOffset = 0.02f;

    static constexpr int MinTextureSize = 64;
    static constexpr float MinStrength = 0.001f;

    /// The texture size for a camera of that pixel size at a resolution scale: each side rounded half to
    /// even, at least MinTextureSize.
    static int TextureSide(int pixels, float scale);
    /// The matrix that mirrors world points across the plane y = seaLevel.
    static Mat4 MirrorAcross(float seaLevel);
    /// A projection whose near plane is the given camera-space plane (a, b, c, d with a x + b y + c z + d = 0,
    /// visible on its positive side), keeping the far plane where it is as far as it can.
    static Mat4 ObliqueProjection(const Mat4& projection, Vec4 cameraSpacePlane);

    Camera* ReflectionCamera() const;
    const std::shared_ptr<Texture>& Target() const { return target; }

private:
    void OnEnable() override;
    void OnDisable() override;

    void BeginFrame(const std::vector<Camera*>& cameras);
    void BeginCamera(Camera& camera);
    void EndCamera(Camera& camera);
    void PlaceMirror(Camera& main, Camera& mirror);

    Handle<Camera> main;
    Handle<SceneObject> mirrorObject;
    std::shared_ptr<Texture> target;
    Connection frameHook;
    Connection beginHook;
    Connection endHook;
};
