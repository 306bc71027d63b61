#pragma once

#include "engine/core/math.h"

#include <memory>
#include <string>
#include <vector>

class Material;
class Mesh;
class SceneObject;

/// A prop's template: the meshes it is made of, each with its pose and colour. Copies are built from it
/// under a parent; every part becomes one renderer, so copies of a model share meshes and draw instanced.
struct SceneryModel {
    struct Part {
        std::string name;
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        Vec3 position{0};
        Vec3 euler{0};
        Vec3 scale{1};
        Color color{1};
        bool castShadows = true;
    };
    std::vector<Part> parts;

    /// A copy named name under parent, one child per part. Parts without a mesh are skipped.
    SceneObject& Build(SceneObject& parent, const std::string& name) const;
};
