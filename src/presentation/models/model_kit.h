#pragma once

#include "engine/core/math.h"

#include <memory>
#include <string>

class Material;
class Mesh;
class SceneObject;

/// What the code-built templates are drawn with: one shared lit material per colour (so the parts of every
/// copy batch together), and a helper that places one piece. The outlines are thin and a shade darker than
/// the piece; sides are a little darker than tops, as in a painted diorama.
class ModelKit {
public:
    /// The lit material of a colour, made once.
    static std::shared_ptr<Material> Lit(Color color);
    /// A lit material that glows: windows, flames, the beacon's lamp.
    static std::shared_ptr<Material> Glowing(Color color, Color emission);

    /// A piece with a mesh under the parent, posed locally (rotation in Euler degrees).
    static SceneObject& Piece(SceneObject& parent, std::string name, std::shared_ptr<Mesh> mesh, Vec3 position,
                              Vec3 scale, const std::shared_ptr<Material>& material, Vec3 rotation = Vec3(0));
    static SceneObject& Cube(SceneObject& parent, Vec3 position, Vec3 scale, Color color, Vec3 rotation = Vec3(0));
    static SceneObject& Cylinder(SceneObject& parent, Vec3 position, Vec3 scale, Color color, Vec3 rotation = Vec3(0));
    static SceneObject& Sphere(SceneObject& parent, Vec3 position, Vec3 scale, Color color);
    /// A tapered prism of the given sides; scale y is its full height.
    static SceneObject& Frustum(SceneObject& parent, int sides, float topShare, Vec3 position, Vec3 scale, Color color,
                                Vec3 rotation = Vec3(0));
    static SceneObject& Gable(SceneObject& parent, Vec3 position, Vec3 scale, Color color, Vec3 rotation = Vec3(0));
    /// An empty pivot.
    static SceneObject& Pivot(SceneObject& parent, std::string name, Vec3 position, Vec3 rotation = Vec3(0));

    /// Stops the piece casting a shadow: light sources and glass.
    static SceneObject& Unshadowed(SceneObject& piece);

    static constexpr float OutlineWidth = 1;
};
