/*
 * Turns a model into scene objects: a root under the parent, which the caller can pose as a whole,
 * and a child with a renderer for each part that has a mesh.
 */
#include "island/terrain/scenery_model.h"

#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

SceneObject& SceneryModel::Build(SceneObject& parent, const std::string& name) const {
    SceneObject& root = parent.CreateChild(name);
    for (const Part& part : parts) {
        if (!part.mesh) continue;
        SceneObject& child = root.CreateChild(part.name);
        child.SetLocalPosition(part.position);
        child.SetLocalEuler(part.euler);
        child.SetLocalScale(part.scale);
        auto& renderer = child.AddComponent<MeshRenderer>(part.mesh, part.material);
        renderer.castShadows = part.castShadows;
        // Set on the renderer, so parts sharing a material can differ in colour.
        renderer.SetColor("_BaseColor", part.color);
    }
    return root;
}
