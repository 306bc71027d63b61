#pragma once

#include "engine/core/component.h"
#include "engine/render/camera.h"

/// The depth-of-field look of a scene, kept beside the camera it blurs. The graphics tier switches it on or
/// off; the camera rig moves its focus. It writes both into the camera on the same object, which draws
/// without blur when there is no volume.
class DepthOfFieldVolume : public Component {
public:
    /// The scene's focus range and blur; `enabled` and the focus distance are set here, not by the scene.
    Camera::DepthOfField profile;

    bool Active() const { return active; }
    void SetActive(bool value);
    float FocusDistance() const { return profile.focusDistance; }
    void SetFocusDistance(float distance);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Push() const;

    bool active = true;
};
