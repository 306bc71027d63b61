#pragma once

#include "engine/render/mesh.h"

#include <optional>

class MeshRenderer;
class SceneObject;

/// World-space boxes around what a model draws.
class ModelBounds {
public:
    /// The world box of a renderer's mesh at its object's pose; none without a mesh.
    static std::optional<Bounds> Of(const MeshRenderer& renderer);
    /// The union over every mesh renderer on an active object under the object, itself included; none when
    /// there is no such renderer.
    static std::optional<Bounds> Of(const SceneObject& object);
};
