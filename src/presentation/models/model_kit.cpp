/*
 * Creates the pieces of code-built models: each shape helper picks a mesh, takes the shared
 * material of its colour from Make, and passes both to Piece, which creates and poses the child.
 * The returned object can be passed straight on, for example to Unshadowed. Since materials are
 * shared, a colour meant for one copy belongs on its renderer and not in the material.
 */
#include "presentation/models/model_kit.h"

#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "presentation/models/low_poly_shapes.h"

#include <map>
#include <tuple>

namespace {

// Factors on the base colour: a red of 0.6 gives 0.504 on the sides and 0.27 in the outline.
constexpr float SideShade = 0.84f;
constexpr float OutlineShade = 0.45f;

using Key = std::tuple<float, float, float, float, float, float, float>;

// The static map keeps each material alive for the rest of the run, so every distinct colour
// passed in adds one that is never released.
std::shared_ptr<Material> Make(Color color, Color emission) {
    static std::map<Key, std::shared_ptr<Material>> made;
    std::shared_ptr<Material>& m = made[{color.r, color.g, color.b, color.a, emission.r, emission.g, emission.b}];
    if (m) return m;
    m = std::make_shared<Material>("Corvane/StylizedLit", "Model");
    m->SetColor("_BaseColor", color);
    m->SetColor("_SideColor", Color(Vec3(color) * SideShade, color.a));
    // The outline is opaque even for a translucent colour, while the side colour keeps the alpha.
    m->SetColor("_OutlineColor", Color(Vec3(color) * OutlineShade, 1));
    m->SetFloat("_OutlineWidth", ModelKit::OutlineWidth);
    // Opaque black is what Lit passes for no glow; the property is then left unset.
    if (emission != Color(0, 0, 0, 1)) m->SetColor("_EmissionColor", emission);
    return m;
}

}  // namespace

std::shared_ptr<Material> ModelKit::Lit(Color color) {
    return Make(color, Color(0, 0, 0, 1));
}

std::shared_ptr<Material> ModelKit::Glowing(Color color, Color emission) {
    return Make(color, emission);
}

SceneObject& ModelKit::Piece(SceneObject& parent, std::string name, std::shared_ptr<Mesh> mesh, Vec3 position,
                             Vec3 scale, const std::shared_ptr<Material>& material, Vec3 rotation) {
    SceneObject& piece = parent.CreateChild(std::move(name));
    piece.SetLocalPosition(position);
    piece.SetLocalEuler(rotation);
    // The scale is inherited by anything placed under this piece; group parts under a Pivot, which
    // sets no scale, to keep their proportions.
    piece.SetLocalScale(scale);
    piece.AddComponent<MeshRenderer>(std::move(mesh), material);
    return piece;
}

SceneObject& ModelKit::Cube(SceneObject& parent, Vec3 position, Vec3 scale, Color color, Vec3 rotation) {
    return Piece(parent, "Cube", Primitives::Cube(), position, scale, Lit(color), rotation);
}

SceneObject& ModelKit::Cylinder(SceneObject& parent, Vec3 position, Vec3 scale, Color color, Vec3 rotation) {
    return Piece(parent, "Cylinder", Primitives::Cylinder(), position, scale, Lit(color), rotation);
}

SceneObject& ModelKit::Sphere(SceneObject& parent, Vec3 position, Vec3 scale, Color color) {
    return Piece(parent, "Sphere", Primitives::Sphere(), position, scale, Lit(color));
}

SceneObject& ModelKit::Frustum(SceneObject& parent, int sides, float topShare, Vec3 position, Vec3 scale, Color color,
                               Vec3 rotation) {
    // The mesh is 1 across its corners, so scale x and z are corner diameters at the wider bottom,
    // not radii.
    return Piece(parent, "Frustum", LowPolyShapes::Frustum(sides, topShare), position, scale, Lit(color), rotation);
}

SceneObject& ModelKit::Gable(SceneObject& parent, Vec3 position, Vec3 scale, Color color, Vec3 rotation) {
    return Piece(parent, "Roof", LowPolyShapes::Gable(), position, scale, Lit(color), rotation);
}

SceneObject& ModelKit::Pivot(SceneObject& parent, std::string name, Vec3 position, Vec3 rotation) {
    SceneObject& pivot = parent.CreateChild(std::move(name));
    pivot.SetLocalPosition(position);
    pivot.SetLocalEuler(rotation);
    return pivot;
}

// Affects only the piece's own renderer, not its children; an object without one is returned
// unchanged.
SceneObject& ModelKit::Unshadowed(SceneObject& piece) {
    if (auto* renderer = piece.GetComponent<MeshRenderer>()) renderer->castShadows = false;
    return piece;
}
