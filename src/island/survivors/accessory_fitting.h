#pragma once

#include "engine/core/math.h"

#include <functional>
#include <string>
#include <vector>

class SceneObject;
struct SurvivorAccessory;
struct SurvivorLook;

/// A world pose for an accessory.
struct AccessoryPose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
};

/// Puts a survivor's accessories on its model's bones: a hat on the top of the head, a pack on the back,
/// a scarf at the neck and an item in each hand, turned with the survivor rather than with the bone.
namespace AccessoryFitting {
/// The pose of an item of the given height on its slot's bone, for a survivor facing forward with its up,
/// whose head top is at headTop.
AccessoryPose Fit(const SurvivorAccessory& item, Vec3 bone, Vec3 forward, Vec3 up, float headTop, float itemHeight);

/// How the caller makes an item: an instance of its model (or null when there is none), and an instance's
/// height, the largest height of its renderers' bounds.
struct Models {
    std::function<SceneObject*(const SurvivorAccessory&)> instantiate;
    std::function<float(const SceneObject&)> height;
};

/// Attaches the look's accessories in order under the bones of modelRoot: "Head", "Spine02" (back, and the
/// neck when there is no "NeckTwist01"), "R_Hand" and "L_Hand". Each instance is named after the item's id,
/// posed in world space and parented to its bone keeping that pose. An item whose bone is missing is
/// destroyed and skipped. Returns the ids attached, in order.
std::vector<std::string> Attach(const SceneObject& survivor, SceneObject& modelRoot, const SurvivorLook& look,
                                float headTop, const Models& models);
}  // namespace AccessoryFitting
