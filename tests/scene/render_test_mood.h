#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <vector>

class Camera;
class Light;
class MeshRenderer;
class SceneObject;

/// The test scene's day and night, and the switches the board offers: fog, depth of field and half render
/// scale. It also sails the boat round the island, so the trail has something to follow. The key "N" flips
/// day and night as the board's button does.
class RenderTestMood : public Component {
public:
    Handle<Camera> mainCamera;
    Handle<Light> sun;
    Handle<Light> spot;
    std::vector<Handle<Light>> pointLights;
    /// Lamps that glow at night; their emission is off by day.
    std::vector<Handle<MeshRenderer>> lamps;
    /// Shown only at night (fireflies, halos).
    std::vector<Handle<SceneObject>> nightOnly;
    Handle<SceneObject> boat;

    bool Night() const { return night; }
    void SetNight(bool value);
    bool fog = true;
    bool depthOfField = true;
    bool halfScale = false;
    Handle<Camera> previewCamera;
    /// Clears the strip beside the world's view, behind the board's panel, to the sky's colour.
    Handle<Camera> backdrop;
    /// The part of the screen the main camera draws into, beside the board's panel (fractions x, y, width,
    /// height from the bottom left).
    Vec4 worldViewport{0, 0, 1, 1};

private:
    void OnStart() override;
    void OnUpdate() override;
    void Apply();

    bool night = false;
};
