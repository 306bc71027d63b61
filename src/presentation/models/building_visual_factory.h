#pragma once

#include "engine/core/math.h"
#include "engine/render/primitives.h"
#include "presentation/models/model_part.h"

#include <memory>
#include <optional>

class Material;
class MeshRenderer;
class SceneObject;
struct BuildingDefinition;

/// Turns a run building's definition into its model: a copy of the model template the definition names, or
/// the small code-built model of its shape. Used for the placed building and for the build-mode ghost. Every
/// renderer it makes is appended to the caller's part list with its base colour; the factory never writes a
/// colour into a material, the caller tints from the list.
///
/// The names other code finds: "Visual" (the model under the root), "Head" (what a tower turns toward its
/// target), "Arm" (the catapult's throwing arm, under "Head"), "Blades" (the windmill's rotor, turned about
/// its local z) and "Fire" (the brazier's flame).
class BuildingVisualFactory {
public:
    static inline const Color WoodColor{0.55f, 0.38f, 0.24f, 1};
    static inline const Color RoofColor{0.55f, 0.25f, 0.2f, 1};
    static inline const Color StoneColor{0.6f, 0.58f, 0.55f, 1};

    /// A root named after the definition holding the model as "Visual", scaled by the definition's
    /// visualScale, with the graphics tier's level of detail applied.
    static SceneObject& Create(const BuildingDefinition& def, const std::shared_ptr<Material>& material,
                               const std::shared_ptr<Material>& glowMaterial, ModelParts& parts);
    /// The model alone. A template the definition names but that is not registered falls back to the
    /// code-built model; a shape outside the known ones gives an empty object. Without a glow material the
    /// brazier has no "Fire"; without a material the primitives keep the shared white one.
    static SceneObject& CreateVisual(const BuildingDefinition& def, const std::shared_ptr<Material>& material,
                                     const std::shared_ptr<Material>& glowMaterial, ModelParts& parts);
    /// The "_BaseColor" of the renderer's material; white without a renderer, a material or that colour.
    static Color MaterialColor(const MeshRenderer* renderer);
    /// One unit primitive under root, posed locally, appended to parts. Rotation is Euler degrees.
    static MeshRenderer& Part(SceneObject& root, Primitives::Shape type, Vec3 position, Vec3 scale, Color color,
                              ModelParts& parts, std::optional<Vec3> rotation = std::nullopt);
    /// An empty "Head" under root at height y.
    static SceneObject& Head(SceneObject& root, float y);
};
