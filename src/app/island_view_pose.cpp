/*
 * Places the camera at a set distance behind its target along the view it already has, at start
 * and again when the screen's aspect changes.
 */
#include "app/island_view_pose.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

namespace {

// A narrow screen widens by somewhat less than the width it lost, since its extra height shows more sea too.
constexpr float WidenPower = 0.6f;
constexpr float AspectChange = 0.001f;

}  // namespace

float IslandViewPose::FieldOfViewFor(float baseFieldOfView, float aspect) {
    if (aspect <= 0) return baseFieldOfView;
    // At 16:9 or wider the factor is 1. A square screen gives (16/9)^0.6, about 1.41, and turns 30
    // degrees into about 41.5. It scales the tangent, so the result stays below 180 degrees.
    const float widen = std::pow(std::max(1.0f, WideAspect / aspect), WidenPower);
    return 2.0f * Math::Rad2Deg * std::atan(std::tan(0.5f * Math::Deg2Rad * baseFieldOfView) * widen);
}

void IslandViewPose::OnStart() {
    Place();
}

void IslandViewPose::OnLateUpdate() {
    const Camera* camera = Owner().GetComponent<Camera>();
    if (camera != nullptr && std::abs(camera->Aspect() - placedAspect) > AspectChange) Place();
}

void IslandViewPose::Place() {
    Camera* camera = Owner().GetComponent<Camera>();
    if (camera == nullptr) return;
    placedAspect = camera->Aspect();
    Owner().SetPosition(target - Owner().Forward() * distance);
    camera->fieldOfView = FieldOfViewFor(fieldOfView, placedAspect);
    camera->depthOfField.focusDistance = distance;
}
