#pragma once

#include "engine/core/math.h"
#include "harbor/catalog/harbor_shape.h"

#include <functional>
#include <string_view>

class SceneObject;

/// What the harbor's models borrow from kits and models that sit beside them: the effects kit, the graphics
/// tier, the run's building models and the survivor models. The app wires each hook when it starts; a hook
/// left empty does nothing (no puff, no level of detail forced, the code-built cottage, the primitive person),
/// so the models also build and move in tests and in scenes without those kits.
struct HarborModelServices {
    // The effects kit's calls, with its argument order.
    static inline std::function<void(Vec3 position, float size, Color color, float duration, float intensity)> glow;
    static inline std::function<void(Vec3 position, float size, Color color, float duration, float intensity)> star;
    static inline std::function<void(Vec3 position, int count, Color color, float speed, float size, float life,
                                     Vec3 dir, float spread, float gravity)>
        sparks;
    static inline std::function<void(Vec3 position, int count, Color color, float size, float life, float spread)>
        smoke;
    /// Forces the graphics tier's level of detail on every renderer under an object.
    static inline std::function<void(SceneObject&)> applyQuality;
    /// Builds the run's model for one of the shapes the harbor shares with the run (house, lumber camp, quarry
    /// and fishery) under the root; false when it has none, and the harbor builds its own cottage.
    static inline std::function<bool(HarborShape, SceneObject& root)> runModel;
    /// A copy of the model template registered at a resource path under the parent, or null.
    static inline std::function<SceneObject*(std::string_view path, SceneObject& parent)> instantiate;
    /// Tints a survivor model's hair, top and bottom.
    static inline std::function<void(SceneObject& model, Color hair, Color top, Color bottom)> setColors;
    /// The UI skin's coral accent, which the ship's flag wears.
    static inline Color coral = Math::Rgb(200, 64, 47);

    static void ApplyQuality(SceneObject& root) {
        if (applyQuality) applyQuality(root);
    }
};
