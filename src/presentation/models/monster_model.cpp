/*
 * Builds a monster's visual either by copying a registered template or by running one of five
 * small recipes that assemble primitives under a new "Visual" object. CreateVisual picks the
 * route: a template found by path wins, and otherwise the shape number indexes the Recipes table.
 * The recipes place body pieces through Part, which records each renderer and its colour in the
 * caller's list, and finish with Eyes, which records nothing. The list is only appended to, so
 * entries already in it stay.
 */
#include "presentation/models/monster_model.h"

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "presentation/models/building_visual_factory.h"
#include "presentation/models/model_services.h"
#include "presentation/models/model_template.h"

namespace {

using Shape = Primitives::Shape;

// Offset of each eye from the middle: the centres are 0.18 apart and, with eyes 0.08 across, the
// gap between them is 0.1.
constexpr float EyeSpacing = 0.09f;
constexpr float EyeSize = 0.08f;
const Color ShellColor{0.55f, 0.55f, 0.58f, 1};
// ShellColor times 1.15, alpha included (0.55 * 1.15 = 0.6325), so the two have to change
// together.
const Color KnobColor{0.6325f, 0.6325f, 0.667f, 1.15f};

void Wisp(SceneObject& r, Color c, const std::shared_ptr<Material>& m, const std::shared_ptr<Material>& glow,
          ModelParts& p) {
    MonsterModel::Part(r, Shape::Sphere, m, p, std::nullopt, {0, 0.4f, 0}, {0.45f, 0.55f, 0.45f}, c);
    MonsterModel::Part(r, Shape::Sphere, m, p, std::nullopt, {0, 0.18f, -0.12f}, {0.25f, 0.3f, 0.25f}, c);
    MonsterModel::Eyes(r, 0.48f, 0.2f, glow);
}

void Drowned(SceneObject& r, Color c, const std::shared_ptr<Material>& m, const std::shared_ptr<Material>& glow,
             ModelParts& p) {
    MonsterModel::Part(r, Shape::Capsule, m, p, std::nullopt, {0, 0.45f, 0}, {0.42f, 0.42f, 0.38f}, c);
    MonsterModel::Part(r, Shape::Sphere, m, p, std::nullopt, {0, 0.98f, 0.04f}, Vec3(0.3f), c * 1.15f);
    // A pitch of 70 degrees tips the capsule's upright axis toward +z, so both arms reach forward,
    // to the side the eyes are on.
    MonsterModel::Part(r, Shape::Capsule, m, p, Vec3(70, 0, 0), {0.24f, 0.55f, 0.18f}, {0.1f, 0.25f, 0.1f}, c);
    MonsterModel::Part(r, Shape::Capsule, m, p, Vec3(70, 0, 0), {-0.24f, 0.55f, 0.18f}, {0.1f, 0.25f, 0.1f}, c);
    // Eye height and depth are tied to the head above, which is centred at y 0.98, z 0.04 with a
    // radius of 0.15. An eye centre at (0.09, 1.0, 0.15) is about 0.14 from there, just under the
    // surface, so part of the eye bulges out.
    MonsterModel::Eyes(r, 1.0f, 0.15f, glow);
}

void Snuffer(SceneObject& r, Color c, const std::shared_ptr<Material>& m, const std::shared_ptr<Material>& glow,
             ModelParts& p) {
    MonsterModel::Part(r, Shape::Cube, m, p, std::nullopt, {0, 0.22f, 0}, {0.38f, 0.3f, 0.5f}, c);
    MonsterModel::Part(r, Shape::Cube, m, p, Vec3(-30, 0, 0), {0, 0.42f, -0.12f}, {0.08f, 0.2f, 0.08f}, c);
    MonsterModel::Part(r, Shape::Cube, m, p, Vec3(-30, 0, 0), {0, 0.36f, 0.08f}, {0.06f, 0.16f, 0.06f}, c);
    MonsterModel::Eyes(r, 0.3f, 0.26f, glow);
}

void Crab(SceneObject& r, Color c, const std::shared_ptr<Material>& m, const std::shared_ptr<Material>& glow,
          ModelParts& p) {
    MonsterModel::Part(r, Shape::Cube, m, p, std::nullopt, {0, 0.2f, 0}, {0.72f, 0.22f, 0.5f}, c);
    MonsterModel::Part(r, Shape::Sphere, m, p, std::nullopt, {0, 0.42f, -0.05f}, {0.6f, 0.36f, 0.48f}, ShellColor);
    MonsterModel::Part(r, Shape::Cube, m, p, Vec3(20, 30, 10), {-0.1f, 0.58f, 0.02f}, {0.12f, 0.1f, 0.12f}, KnobColor);
    // The claws differ in size and place, so they are written out instead of mirrored in a loop.
    MonsterModel::Part(r, Shape::Cube, m, p, Vec3(0, -20, 0), {0.36f, 0.24f, 0.32f}, {0.24f, 0.16f, 0.3f}, c * 1.2f);
    MonsterModel::Part(r, Shape::Cube, m, p, Vec3(0, 20, 0), {-0.32f, 0.2f, 0.28f}, {0.12f, 0.1f, 0.16f}, c * 1.2f);
    // Three legs a side, at z -0.15, 0 and 0.15. The roll takes the opposite sign of the side,
    // which makes the outer end dip on both.
    for (int row = 0; row < 3; ++row)
        for (float side : {-1.0f, 1.0f})
            MonsterModel::Part(r, Shape::Cube, m, p, Vec3(0, 0, -30 * side),
                               {0.42f * side, 0.08f, -0.15f + 0.15f * static_cast<float>(row)}, {0.2f, 0.05f, 0.05f},
                               c * 0.8f);
    MonsterModel::Eyes(r, 0.4f, 0.24f, glow);
}

void Moth(SceneObject& r, Color c, const std::shared_ptr<Material>& m, const std::shared_ptr<Material>& glow,
          ModelParts& p) {
    MonsterModel::Part(r, Shape::Capsule, m, p, Vec3(90, 0, 0), {0, 0.3f, 0}, {0.18f, 0.24f, 0.18f}, c);
    MonsterModel::Part(r, Shape::Sphere, m, p, std::nullopt, {0, 0.34f, 0.2f}, {0.16f, 0.15f, 0.15f}, c * 1.2f);
    for (float side : {-1.0f, 1.0f}) {
        // Turning this pivot swings the wing from the body instead of about its own middle. The
        // slab is 0.55 wide and centred 0.3 out, which leaves its inner edge about 0.025 from the
        // pivot.
        SceneObject& pivot = r.CreateChild(side < 0 ? "WingL" : "WingR");
        pivot.SetLocalPosition({0.06f * side, 0.34f, 0});
        MonsterModel::Part(pivot, Shape::Cube, m, p, Vec3(0, 10 * side, 0), {0.3f * side, 0, 0.02f},
                           {0.55f, 0.025f, 0.42f}, c * 1.35f);
    }
    for (float side : {-1.0f, 1.0f})
        MonsterModel::Part(r, Shape::Cube, m, p, Vec3(-40, 20 * side, 0), {0.05f * side, 0.45f, 0.26f},
                           {0.02f, 0.02f, 0.18f}, c * 0.8f);
    MonsterModel::Eyes(r, 0.37f, 0.3f, glow);
}

using Recipe = void (*)(SceneObject&, Color, const std::shared_ptr<Material>&, const std::shared_ptr<Material>&,
                        ModelParts&);
// Indexed by shape, so the order must match the constants in the header, and a new recipe takes
// the next number at the end.
constexpr Recipe Recipes[] = {Wisp, Drowned, Snuffer, Crab, Moth};

}  // namespace

// When a template is found, shape, color and both materials play no part.
SceneObject& MonsterModel::CreateVisual(std::string_view modelPath, int shape, Color color,
                                        const std::shared_ptr<Material>& bodyMaterial,
                                        const std::shared_ptr<Material>& glowMaterial, ModelParts& parts,
                                        SceneObject* parent) {
    if (std::shared_ptr<ModelTemplate> model = ModelTemplate::Find(modelPath)) {
        SceneObject& copy = model->Instantiate(parent);
        std::vector<MeshRenderer*> renderers;
        copy.GetComponentsInChildren(renderers, true);
        for (MeshRenderer* r : renderers) parts.push_back({r, BuildingVisualFactory::MaterialColor(r)});
        ModelServices::ApplyQuality(copy);
        return copy;
    }
    SceneObject& root = parent != nullptr ? parent->CreateChild("Visual") : World::CreateObject("Visual");
    // A shape such as -1 or 5 would index outside the table; it is skipped, leaving the root
    // without children and parts unchanged.
    if (shape >= 0 && shape < static_cast<int>(std::size(Recipes)))
        Recipes[shape](root, color, bodyMaterial, glowMaterial, parts);
    ModelServices::ApplyQuality(root);
    return root;
}

MeshRenderer& MonsterModel::Part(SceneObject& root, Primitives::Shape kind, const std::shared_ptr<Material>& material,
                                 ModelParts& parts, std::optional<Vec3> rotation, Vec3 position, Vec3 scale,
                                 Color color) {
    SceneObject& part = Primitives::CreateObject(kind, "Part", &root);
    part.SetLocalPosition(position);
    // Quat takes w first, so this is the identity rotation.
    part.SetLocalRotation(rotation ? Math::Euler(*rotation) : Quat(1, 0, 0, 0));
    part.SetLocalScale(scale);
    // Used without a null test: each primitive has to come with a renderer. Without a material it
    // keeps the one it was made with.
    auto* renderer = part.GetComponent<MeshRenderer>();
    if (material) renderer->SetSharedMaterial(material);
    renderer->SetColor("_BaseColor", color);
    parts.push_back({renderer, color});
    return *renderer;
}

void MonsterModel::Eyes(SceneObject& root, float y, float z, const std::shared_ptr<Material>& glowMaterial) {
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& eye = Primitives::CreateObject(Shape::Sphere, "Eye", &root);
        eye.SetLocalPosition({EyeSpacing * side, y, z});
        eye.SetLocalScale(Vec3(EyeSize));
        auto* renderer = eye.GetComponent<MeshRenderer>();
        if (glowMaterial) renderer->SetSharedMaterial(glowMaterial);
        renderer->castShadows = false;
    }
}
