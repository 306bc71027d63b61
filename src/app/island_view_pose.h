#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

/// Holds the scene's camera at a fixed pose that frames the whole island, and widens the view on narrow
/// screens so a phone held upright still sees the island from shore to shore. Widening keeps the distance,
/// so the fog lies on the island the same in both shapes. It changes the camera only when the screen's shape
/// changes. The camera rig replaces it once the player can pan, turn and zoom.
class IslandViewPose : public Component {
public:
    /// The point looked at, the distance, and the vertical field of view on a landscape screen.
    Vec3 target{0};
    float distance = 40;
    float fieldOfView = 30;
    /// Screens at least this wide for their height need no pulling back.
    static constexpr float WideAspect = 16.0f / 9.0f;

    /// The vertical field of view in degrees for a screen of this aspect (width over height).
    static float FieldOfViewFor(float baseFieldOfView, float aspect);

private:
    void OnStart() override;
    void OnLateUpdate() override;
    void Place();

    float placedAspect = 0;
};
