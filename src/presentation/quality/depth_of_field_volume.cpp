/*
 * Keeps a depth-of-field profile and copies it to the camera on the same object whenever it
 * changes or is enabled; disabling switches the camera's blur off.
 */
#include "presentation/quality/depth_of_field_volume.h"

#include "engine/core/scene_object.h"

void DepthOfFieldVolume::SetActive(bool value) {
    active = value;
    Push();
}

void DepthOfFieldVolume::SetFocusDistance(float distance) {
    profile.focusDistance = distance;
    Push();
}

void DepthOfFieldVolume::OnEnable() {
    Push();
}

void DepthOfFieldVolume::OnDisable() {
    if (Camera* camera = Owner().GetComponent<Camera>()) camera->depthOfField.enabled = false;
}

void DepthOfFieldVolume::Push() const {
    Camera* camera = Owner().GetComponent<Camera>();
    if (camera == nullptr) return;
    // This copy overwrites the camera's enabled flag too, so the flag is worked out after it.
    camera->depthOfField = profile;
    camera->depthOfField.enabled = active && IsActiveAndEnabled();
}
