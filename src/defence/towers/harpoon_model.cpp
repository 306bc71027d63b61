#include "defence/towers/harpoon_model.h"

#include "defence/towers/flying_harpoon.h"
#include "engine/core/scene_object.h"
#include "presentation/models/model_kit.h"

#include <glm/ext/quaternion_common.hpp>

namespace {

const Color Wood{0.66f, 0.48f, 0.32f, 1};
const Color Iron{0.58f, 0.62f, 0.68f, 1};
const Color Rope{0.88f, 0.8f, 0.62f, 1};
/// The shaft runs along the pivot's y axis, from -HalfShaft at the rope end to +HalfShaft at the head.
constexpr float HalfShaft = 0.6f;
constexpr float ShaftThickness = 0.07f;
constexpr float HeadLength = 0.26f;
constexpr float HeadWidth = 0.17f;
constexpr float BarbLength = 0.18f;
constexpr float BarbThickness = 0.04f;
constexpr float BarbSpread = 0.07f;
constexpr float BarbTilt = 35;
constexpr float RopeWidth = 0.13f;
constexpr float RopeLength = 0.1f;
constexpr float RopeFromEnd = 0.12f;
constexpr int HeadSides = 4;

}  // namespace

void HarpoonModel::Build(SceneObject& root) {
    // The shaft is laid along the line that the throw's fix rotation turns onto the flight, so the model is
    // posed exactly as a catalogue harpoon would be.
    SceneObject& shaft = ModelKit::Pivot(root, "Shaft", FlyingHarpoon::ShaftCenter);
    shaft.SetLocalRotation(glm::inverse(FlyingHarpoon::ModelFix()) * Math::Euler(90, 0, 0));
    ModelKit::Cylinder(shaft, Vec3(0), Vec3(ShaftThickness, HalfShaft, ShaftThickness), Wood);
    ModelKit::Frustum(shaft, HeadSides, 0, Vec3(0, HalfShaft + HeadLength * 0.5f, 0),
                      Vec3(HeadWidth, HeadLength, HeadWidth), Iron);
    for (const float side : {-1.0f, 1.0f})
        ModelKit::Cube(shaft, Vec3(side * BarbSpread, HalfShaft - BarbLength * 0.3f, 0),
                       Vec3(BarbThickness, BarbLength, BarbThickness), Iron, Vec3(0, 0, side * BarbTilt));
    ModelKit::Cylinder(shaft, Vec3(0, -HalfShaft + RopeFromEnd, 0), Vec3(RopeWidth, RopeLength * 0.5f, RopeWidth),
                       Rope);
}
