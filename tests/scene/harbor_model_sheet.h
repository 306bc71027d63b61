#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

#include <vector>

class Camera;
class Light;
class SceneObject;

/// A sheet of every harbor model on one sandy yard: the 29 building shapes with their moving parts and
/// effects, the props (carts, crates, ore piles, the ship, the guide arrow, road tiles), the avatar walking a
/// loop, the three townsfolk watching it, and the ranches' grazing animals. Linked into the play-test driver
/// only and loaded with `--scene HarborModelSheet`. The buildings work for a while and then stand idle, so the
/// wind-down shows; "N" flips day and night.
class HarborModelSheet : public Component {
public:
    static constexpr const char* Name = "HarborModelSheet";
    static void Register();
    /// Builds the scene into the current world, as loading it does.
    static void Build();

    /// Whether the sheet's buildings are at work now.
    static bool Busy();

    Handle<Camera> camera;
    Handle<Light> sun;
    Handle<SceneObject> yard;
    std::vector<Handle<SceneObject>> buildings;
    Handle<SceneObject> oldBeacon;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnGui() override;
    void Populate();
    void Frame();
    void Apply();

    bool night = false;
    float lastAspect = 0;
};
