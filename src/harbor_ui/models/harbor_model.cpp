/*
 * Adds a child to the parent, called "Model" if unnamed, and lets the optional build function fill
 * it.
 */
#include "harbor_ui/models/harbor_model.h"

#include "engine/core/scene_object.h"

SceneObject& HarborModel::Instantiate(SceneObject& parent) const {
    SceneObject& root = parent.CreateChild(name.empty() ? std::string("Model") : name);
    if (build) build(root);
    return root;
}
