#pragma once

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

/// A camera high over the island's centre, looking straight down on 28 units of ground from the bottom of
/// the screen to its top, so that a test can aim at tiles in pixels. The screen is that many pixels.
inline Camera& AddTopDownCamera(int screenWidth, int screenHeight) {
    Camera::SetScreenSize(screenWidth, screenHeight);
    SceneObject& eye = World::CreateObject("Eye");
    Camera& camera = eye.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 14;
    eye.SetPosition(Vec3(0, 40, 0));
    eye.LookAt(Vec3(0, 0, 0), Vec3(0, 0, 1));
    return camera;
}
