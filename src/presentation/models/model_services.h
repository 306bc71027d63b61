#pragma once

#include "engine/core/math.h"
#include "island/run/resource_type.h"
#include "presentation/effects/building_effect.h"

#include <functional>
#include <memory>

class Material;
class ModelTemplate;
class SceneObject;

/// What the models ask of the kits and catalogues that sit beside them. The app wires each of these when
/// it starts; one left empty does nothing (no level of detail is forced, no burst plays, piles use their
/// primitives), so the models also build and move in tests and in scenes without those kits.
struct ModelServices {
    /// Forces the graphics tier's level of detail on every renderer under an object.
    static inline std::function<void(SceneObject&)> applyQuality;
    /// A one-shot particle burst of a building effect at a world point.
    static inline std::function<void(BuildingEffect, Vec3, const std::shared_ptr<Material>&)> burst;
    /// The model catalogue's pile item for a resource, or null.
    static inline std::function<std::shared_ptr<ModelTemplate>(ResourceType)> pileModel;

    static void ApplyQuality(SceneObject& root) {
        if (applyQuality) applyQuality(root);
    }
    static void Burst(BuildingEffect effect, Vec3 position, const std::shared_ptr<Material>& material) {
        if (burst) burst(effect, position, material);
    }
    static std::shared_ptr<ModelTemplate> PileModel(ResourceType resource) {
        return pileModel ? pileModel(resource) : nullptr;
    }
};
