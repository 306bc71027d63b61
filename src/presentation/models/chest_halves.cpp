/*
 * Builds the two halves of the treasure chest from primitives, each by a function that a
 * ModelTemplate runs again for every copy. Register must have run before ChestModel::Registered
 * can fall back to them.
 */
#include "presentation/models/chest_halves.h"

#include "engine/core/scene_object.h"
#include "presentation/models/chest_model.h"
#include "presentation/models/model_kit.h"
#include "presentation/models/model_template.h"

#include <memory>

namespace {

using K = ModelKit;

const Color Wood{0.62f, 0.4f, 0.26f, 1};
const Color Band{0.92f, 0.74f, 0.34f, 1};
const Color Lock{0.98f, 0.84f, 0.4f, 1};

void Body(SceneObject& r) {
    K::Cube(r, {0, 0.16f, 0}, {0.6f, 0.32f, 0.4f}, Wood);
    // The bands are 0.01 higher and deeper than the box, so they stand proud of its faces instead
    // of flickering in the same plane.
    for (float x : {-0.2f, 0.2f}) K::Cube(r, {x, 0.16f, 0}, {0.05f, 0.33f, 0.41f}, Band);
    K::Cube(r, {0, 0.25f, 0.205f}, {0.08f, 0.1f, 0.02f}, Lock);
}

void Lid(SceneObject& r) {
    K::Cube(r, {0, 0.05f, 0}, {0.6f, 0.1f, 0.4f}, Wood);
    // The quarter turn about z lays the cylinder along the chest, so scale x, 0.16, becomes its
    // height.
    K::Cylinder(r, {0, 0.1f, 0}, {0.16f, 0.3f, 0.4f}, Wood, {0, 0, 90});
    for (float x : {-0.2f, 0.2f}) K::Cylinder(r, {x, 0.1f, 0}, {0.17f, 0.026f, 0.41f}, Band, {0, 0, 90});
    K::Cube(r, {0, 0.05f, 0.205f}, {0.06f, 0.06f, 0.02f}, Lock);
}

}  // namespace

void ChestHalves::Register() {
    ModelTemplate::Register(ChestModel::BodyPath, std::make_shared<ModelTemplate>("ChestBody", Body));
    ModelTemplate::Register(ChestModel::LidPath, std::make_shared<ModelTemplate>("ChestLid", Lid));
}
