#pragma once

#include "engine/core/math.h"
#include "engine/render/primitives.h"
#include "presentation/models/model_part.h"

#include <memory>
#include <optional>
#include <string_view>

class Material;
class SceneObject;

/// A monster's model: a copy of the template its definition names, or a small model of its shape built
/// from unit primitives with two glowing eyes. The shape values are the monster definitions' own: Wisp 0,
/// Drowned 1, Snuffer 2, Crab 3, Moth 4; any other gives an empty "Visual". The moth's wings hang on
/// pivots named "WingL" and "WingR".
class MonsterModel {
public:
    static constexpr int Wisp = 0;
    static constexpr int Drowned = 1;
    static constexpr int Snuffer = 2;
    static constexpr int Crab = 3;
    static constexpr int Moth = 4;

    /// Builds the model under the parent (at the top of the scene without one) and appends every body part,
    /// never the eyes, to parts. A template path that is empty or not registered builds the shape instead.
    static SceneObject& CreateVisual(std::string_view modelPath, int shape, Color color,
                                     const std::shared_ptr<Material>& bodyMaterial,
                                     const std::shared_ptr<Material>& glowMaterial, ModelParts& parts,
                                     SceneObject* parent = nullptr);
    /// One body part. Rotation is Euler degrees (z, then x, then y).
    static MeshRenderer& Part(SceneObject& root, Primitives::Shape kind, const std::shared_ptr<Material>& material,
                              ModelParts& parts, std::optional<Vec3> rotation, Vec3 position, Vec3 scale, Color color);
    /// Two glowing eyes at height y and depth z, casting no shadows and never tinted.
    static void Eyes(SceneObject& root, float y, float z, const std::shared_ptr<Material>& glowMaterial);
};
