/*
 * Makes the scene object that shows a building, from a registered template when the definition's
 * model path finds one and otherwise from a simple graybox of primitives. Create wraps the result
 * of CreateVisual in an unscaled root, while CreateVisual picks the source. Either way, renderers
 * and their base colours are appended to the caller's parts list, which is never cleared here. The
 * graybox recipes share one signature and are chosen by the definition's shape value, so the
 * recipe table and that enum must keep the same order.
 */
#include "presentation/models/building_visual_factory.h"

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "island/buildings/building_definition.h"
#include "presentation/models/model_services.h"
#include "presentation/models/model_template.h"

namespace {

using Shape = Primitives::Shape;

constexpr Vec3 FirePosition{0, 0.8f, 0};
constexpr Vec3 FireScale{0.32f, 0.4f, 0.32f};
// Count times step has to make a full circle, 4 * 90 = 360, or the blades are spread unevenly.
constexpr int WindmillBladeCount = 4;
constexpr float FirstBladeAngle = 45;
constexpr float BladeStep = 90;
const Color HarpoonRope{0.85f, 0.78f, 0.62f, 1};
const Color CatapultBasket{0.55f, 0.42f, 0.32f, 1};
const Color LensBrass{0.78f, 0.62f, 0.32f, 1};
const Color BladeCloth{0.92f, 0.88f, 0.8f, 1};
const Color FlareShell{0.85f, 0.8f, 0.7f, 1};
const Color FlareTip{0.8f, 0.3f, 0.25f, 1};

// Like the other recipes, it adds pieces under the root it is given and records each in p. The def
// colour goes on the piece that identifies the building, here the walls, while wood, stone and
// roof colours are shared between buildings.
void Lumbermill(SceneObject& r, Color def, ModelParts& p) {
    const Color wood = BuildingVisualFactory::WoodColor;
    BuildingVisualFactory::Part(r, Shape::Cube, {0, 0.25f, 0.1f}, {0.8f, 0.5f, 0.6f}, def, p);
    BuildingVisualFactory::Part(r, Shape::Cube, {0, 0.56f, 0.1f}, {0.9f, 0.12f, 0.7f}, BuildingVisualFactory::RoofColor,
                                p, Vec3(0, 0, 10));
    for (float x : {-0.25f, 0.0f, 0.25f})
        BuildingVisualFactory::Part(r, Shape::Cylinder, {x, 0.09f, -0.38f}, {0.16f, 0.3f, 0.16f}, wood, p,
                                    Vec3(0, 0, 90));
}

void Quarry(SceneObject& r, Color def, ModelParts& p) {
    const Color stone = BuildingVisualFactory::StoneColor;
    const Color wood = BuildingVisualFactory::WoodColor;
    BuildingVisualFactory::Part(r, Shape::Cube, {0, 0.1f, 0}, {0.95f, 0.2f, 0.75f}, def, p);
    BuildingVisualFactory::Part(r, Shape::Cube, {-0.2f, 0.32f, 0.1f}, {0.3f, 0.24f, 0.3f}, stone, p, Vec3(0, 20, 0));
    BuildingVisualFactory::Part(r, Shape::Cube, {0.15f, 0.3f, -0.15f}, {0.25f, 0.2f, 0.25f}, stone, p, Vec3(0, -15, 0));
    BuildingVisualFactory::Part(r, Shape::Cylinder, {0.32f, 0.6f, 0.22f}, {0.06f, 0.5f, 0.06f}, wood, p);
    BuildingVisualFactory::Part(r, Shape::Cube, {0.12f, 1.05f, 0.22f}, {0.5f, 0.05f, 0.05f}, wood, p);
}

void Fishery(SceneObject& r, Color def, ModelParts& p) {
    const Color wood = BuildingVisualFactory::WoodColor;
    BuildingVisualFactory::Part(r, Shape::Cube, {0, 0.05f, 0}, {1, 0.1f, 0.6f}, wood, p);
    BuildingVisualFactory::Part(r, Shape::Cube, {-0.2f, 0.3f, 0}, {0.45f, 0.4f, 0.4f}, def, p);
    BuildingVisualFactory::Part(r, Shape::Cube, {-0.2f, 0.54f, 0}, {0.52f, 0.08f, 0.48f},
                                BuildingVisualFactory::RoofColor, p);
    BuildingVisualFactory::Part(r, Shape::Cylinder, {0.35f, 0.4f, 0.2f}, {0.05f, 0.35f, 0.05f}, wood, p);
}

void House(SceneObject& r, Color def, ModelParts& p) {
    BuildingVisualFactory::Part(r, Shape::Cube, {0, 0.25f, 0}, {0.65f, 0.5f, 0.65f}, def, p);
    // A square bar turned 45 degrees about z serves as a pitched roof. Half its diagonal is 0.5 *
    // 1.414 / 2 = about 0.354, so the ridge lies at 0.55 + 0.354 = about 0.90, and the bottom edge
    // is buried in the walls, which reach up to 0.5.
    BuildingVisualFactory::Part(r, Shape::Cube, {0, 0.55f, 0}, {0.5f, 0.5f, 0.72f}, BuildingVisualFactory::RoofColor, p,
                                Vec3(0, 0, 45));
    BuildingVisualFactory::Part(r, Shape::Cube, {0.18f, 0.12f, 0.33f}, {0.14f, 0.24f, 0.02f},
                                BuildingVisualFactory::WoodColor, p);
}

void Crossbow(SceneObject& r, Color def, ModelParts& p) {
    const Color wood = BuildingVisualFactory::WoodColor;
    BuildingVisualFactory::Part(r, Shape::Cylinder, {0, 0.15f, 0}, {0.6f, 0.15f, 0.6f},
                                BuildingVisualFactory::StoneColor, p);
    BuildingVisualFactory::Part(r, Shape::Cube, {0, 0.65f, 0}, {0.38f, 0.7f, 0.38f}, def, p);
    BuildingVisualFactory::Part(r, Shape::Cube, {0, 1.04f, 0}, {0.6f, 0.08f, 0.6f}, wood, p);
    SceneObject& head = BuildingVisualFactory::Head(r, 1.18f);
    BuildingVisualFactory::Part(head, Shape::Cube, {0, 0, 0.05f}, {0.12f, 0.1f, 0.45f}, wood, p);
    // The bow is one straight bar in a darker shade of the building's colour, so it stands out
    // from the body below.
    BuildingVisualFactory::Part(head, Shape::Cube, {0, 0.02f, 0.2f}, {0.55f, 0.04f, 0.06f}, def * 0.8f, p);
}

// Only the stand and bowl are made here. CreateVisual adds the fire, because it needs the glow
// material, which a recipe is not given.
void Brazier(SceneObject& r, Color def, ModelParts& p) {
    BuildingVisualFactory::Part(r, Shape::Cylinder, {0, 0.3f, 0}, {0.22f, 0.3f, 0.22f},
                                BuildingVisualFactory::StoneColor, p);
    BuildingVisualFactory::Part(r, Shape::Cylinder, {0, 0.64f, 0}, {0.48f, 0.06f, 0.48f}, def, p);
}

void Bell(SceneObject& r, Color def, ModelParts& p) {
    const Color wood = BuildingVisualFactory::WoodColor;
    BuildingVisualFactory::Part(r, Shape::Cylinder, {0.26f, 0.45f, 0}, {0.06f, 0.45f, 0.06f}, wood, p);
    BuildingVisualFactory::Part(r, Shape::Cylinder, {-0.26f, 0.45f, 0}, {0.06f, 0.45f, 0.06f}, wood, p);
    BuildingVisualFactory::Part(r, Shape::Cube, {0, 0.92f, 0}, {0.64f, 0.06f, 0.1f}, wood, p);
    BuildingVisualFactory::Part(r, Shape::Cylinder, {0, 0.7f, 0}, {0.24f, 0.16f, 0.24f}, def, p);
    BuildingVisualFactory::Part(r, Shape::Sphere, {0, 0.55f, 0}, {0.08f, 0.08f, 0.08f}, def * 0.7f, p);
}

void Harpoon(SceneObject& r, Color def, ModelParts& p) {
    const Color stone = BuildingVisualFactory::StoneColor;
    const Color wood = BuildingVisualFactory::WoodColor;
    BuildingVisualFactory::Part(r, Shape::Cylinder, {0, 0.15f, 0}, {0.62f, 0.15f, 0.62f}, stone, p);
    BuildingVisualFactory::Part(r, Shape::Cube, {0, 0.6f, 0}, {0.4f, 0.6f, 0.4f}, def, p);
    BuildingVisualFactory::Part(r, Shape::Cylinder, {0, 0.94f, 0}, {0.58f, 0.04f, 0.58f}, wood, p);
    SceneObject& head = BuildingVisualFactory::Head(r, 1.06f);
    BuildingVisualFactory::Part(head, Shape::Cube, {0, 0.04f, -0.05f}, {0.2f, 0.16f, 0.4f}, wood, p);
    // The quarter turn about x lays the barrel along +z, the way the head faces, and the tip at z
    // 0.6 closes its front end.
    BuildingVisualFactory::Part(head, Shape::Cylinder, {0, 0.1f, 0.25f}, {0.05f, 0.35f, 0.05f}, stone * 0.8f, p,
                                Vec3(90, 0, 0));
    BuildingVisualFactory::Part(head, Shape::Cube, {0, 0.1f, 0.6f}, {0.14f, 0.04f, 0.1f}, stone * 0.7f, p,
                                Vec3(0, 45, 0));
    BuildingVisualFactory::Part(head, Shape::Cylinder, {0.14f, 0.05f, -0.16f}, {0.14f, 0.04f, 0.14f}, HarpoonRope, p,
                                Vec3(0, 0, 90));
}

void Catapult(SceneObject& r, Color def, ModelParts& p) {
    const Color stone = BuildingVisualFactory::StoneColor;
    const Color wood = BuildingVisualFactory::WoodColor;
    BuildingVisualFactory::Part(r, Shape::Cube, {0, 0.1f, 0}, {0.8f, 0.2f, 0.8f}, stone, p);
    SceneObject& head = BuildingVisualFactory::Head(r, 0.2f);
    BuildingVisualFactory::Part(head, Shape::Cube, {0, 0.06f, 0}, {0.62f, 0.1f, 0.7f}, def, p);
    for (float x : {-0.22f, 0.22f})
        BuildingVisualFactory::Part(head, Shape::Cube, {x, 0.35f, -0.05f}, {0.08f, 0.55f, 0.08f}, wood, p);
    // A child of the head, so it follows the aim while keeping a turning point of its own at the
    // top of the posts. Beam, basket and stone hang under it and move as one.
    SceneObject& arm = head.CreateChild("Arm");
    arm.SetLocalPosition({0, 0.6f, -0.05f});
    BuildingVisualFactory::Part(arm, Shape::Cube, {0, 0, -0.25f}, {0.07f, 0.07f, 0.75f}, wood, p);
    BuildingVisualFactory::Part(arm, Shape::Sphere, {0, 0.05f, -0.6f}, {0.2f, 0.12f, 0.2f}, CatapultBasket, p);
    BuildingVisualFactory::Part(arm, Shape::Sphere, {0, 0.12f, -0.6f}, {0.15f, 0.15f, 0.15f}, stone, p);
}

void Lens(SceneObject& r, Color def, ModelParts& p) {
    const Color stone = BuildingVisualFactory::StoneColor;
    BuildingVisualFactory::Part(r, Shape::Cylinder, {0, 0.12f, 0}, {0.44f, 0.12f, 0.44f}, stone, p);
    BuildingVisualFactory::Part(r, Shape::Cylinder, {0, 0.6f, 0}, {0.2f, 0.42f, 0.2f}, stone * 1.05f, p);
    SceneObject& head = BuildingVisualFactory::Head(r, 1.08f);
    BuildingVisualFactory::Part(head, Shape::Cube, {0, 0.05f, 0}, {0.08f, 0.2f, 0.08f}, LensBrass, p);
    BuildingVisualFactory::Part(head, Shape::Cylinder, {0, 0.3f, 0}, {0.46f, 0.03f, 0.46f}, LensBrass, p,
                                Vec3(90, 0, 0));
    // The disc in the building's colour is narrower than the brass one and 0.02 further forward,
    // so brass remains visible as a rim.
    BuildingVisualFactory::Part(head, Shape::Cylinder, {0, 0.3f, 0.02f}, {0.38f, 0.035f, 0.38f}, def, p,
                                Vec3(90, 0, 0));
}

void Windmill(SceneObject& r, Color def, ModelParts& p) {
    const Color wood = BuildingVisualFactory::WoodColor;
    BuildingVisualFactory::Part(r, Shape::Cylinder, {0, 0.42f, 0}, {0.55f, 0.42f, 0.55f}, def, p);
    BuildingVisualFactory::Part(r, Shape::Cube, {0, 0.92f, 0}, {0.5f, 0.18f, 0.5f}, BuildingVisualFactory::RoofColor, p,
                                Vec3(0, 45, 0));
    BuildingVisualFactory::Part(r, Shape::Cube, {0.12f, 0.2f, 0.27f}, {0.14f, 0.24f, 0.02f}, wood, p);
    // Hub and sails hang under this one object, so turning it about z spins the whole wheel around
    // the hub.
    SceneObject& blades = r.CreateChild("Blades");
    blades.SetLocalPosition({0, 0.78f, 0.32f});
    BuildingVisualFactory::Part(blades, Shape::Cylinder, {0, 0, 0}, {0.1f, 0.04f, 0.1f}, wood, p, Vec3(90, 0, 0));
    for (int k = 0; k < WindmillBladeCount; ++k) {
        const float angle = FirstBladeAngle + BladeStep * static_cast<float>(k);
        // The sail's centre is turned about the hub by the angle that also tilts the sail. For k =
        // 1 the angle is 45 + 90 = 135 and (0, 0.3) lands at about (-0.212, -0.212); the 0.5 long
        // sail then covers 0.05 to 0.55 from the hub.
        const Vec3 position = Math::AngleAxis(angle, Vec3(0, 0, 1)) * Vec3(0, 0.3f, 0.02f);
        BuildingVisualFactory::Part(blades, Shape::Cube, position, {0.16f, 0.5f, 0.02f}, BladeCloth, p,
                                    Vec3(0, 0, angle));
    }
}

void Flare(SceneObject& r, Color def, ModelParts& p) {
    BuildingVisualFactory::Part(r, Shape::Cylinder, {0, 0.16f, 0}, {0.6f, 0.16f, 0.6f},
                                BuildingVisualFactory::StoneColor, p);
    for (int k = 0; k < 3; ++k) {
        const float x = -0.22f + 0.08f * static_cast<float>(k);
        BuildingVisualFactory::Part(r, Shape::Cylinder, {x, 0.4f, -0.2f}, {0.07f, 0.08f, 0.07f}, FlareShell, p);
        BuildingVisualFactory::Part(r, Shape::Sphere, {x, 0.49f, -0.2f}, {0.07f, 0.05f, 0.07f}, FlareTip, p);
    }
    SceneObject& head = BuildingVisualFactory::Head(r, 0.34f);
    BuildingVisualFactory::Part(head, Shape::Cylinder, {0, 0.08f, 0}, {0.3f, 0.08f, 0.3f},
                                BuildingVisualFactory::WoodColor, p);
    BuildingVisualFactory::Part(head, Shape::Cylinder, {0, 0.3f, 0.06f}, {0.24f, 0.2f, 0.24f}, def, p, Vec3(30, 0, 0));
}

using Recipe = void (*)(SceneObject&, Color, ModelParts&);
// Indexed by the numeric value of the definition's shape, so a new shape needs its recipe at the
// matching place. Brazier, for example, stands at index 5. The order differs from the template
// table's, where Lens comes before Catapult, so rows can't be copied across.
constexpr Recipe Recipes[] = {Lumbermill, Quarry,  Fishery,  House, Crossbow, Brazier,
                              Bell,       Harpoon, Catapult, Lens,  Windmill, Flare};

// Walks depth first and records a parent before its children. An inactive object ends the walk for
// its whole branch, so hidden pieces never reach the parts list. Colours are read from the
// materials, since a template's pieces come with their own.
void CollectTemplateParts(SceneObject& object, ModelParts& parts) {
    if (!object.ActiveInHierarchy()) return;
    if (auto* renderer = object.GetComponent<MeshRenderer>())
        parts.push_back({renderer, BuildingVisualFactory::MaterialColor(renderer)});
    for (const auto& child : object.Children()) CollectTemplateParts(*child, parts);
}

}  // namespace

// The definition's scale goes on the Visual child and the root keeps its own, so anything else
// attached to the root is not resized. A caller that uses CreateVisual directly gets neither this
// scale nor the quality step.
SceneObject& BuildingVisualFactory::Create(const BuildingDefinition& def, const std::shared_ptr<Material>& material,
                                           const std::shared_ptr<Material>& glowMaterial, ModelParts& parts) {
    SceneObject& root = World::CreateObject(def.displayName);
    SceneObject& visual = CreateVisual(def, material, glowMaterial, parts);
    visual.SetName("Visual");
    // Passing false keeps the visual's local pose as it is instead of adjusting it to hold its
    // world pose.
    visual.SetParent(&root, false);
    visual.SetLocalScale(Vec3(def.visualScale));
    // Comes last, when the visual already hangs under the root that is handed over.
    ModelServices::ApplyQuality(root);
    return root;
}

SceneObject& BuildingVisualFactory::CreateVisual(const BuildingDefinition& def,
                                                 const std::shared_ptr<Material>& material,
                                                 const std::shared_ptr<Material>& glowMaterial, ModelParts& parts) {
    // A template that is found wins outright: the shape value and both material arguments are then
    // ignored, and the copy keeps the template's materials.
    if (std::shared_ptr<ModelTemplate> model = ModelTemplate::Find(def.model)) {
        SceneObject& copy = model->Instantiate();
        copy.SetName(def.displayName);
        CollectTemplateParts(copy, parts);
        return copy;
    }

    SceneObject& root = World::CreateObject(def.displayName);
    const auto shape = static_cast<int>(def.graybox);
    // Guards the table lookup below. A shape outside the table yields a bare named object without
    // meshes and leaves the parts list untouched, so the caller still gets a valid reference.
    if (shape < 0 || shape >= static_cast<int>(std::size(Recipes))) return root;
    // The list may already hold another model's parts, so the material goes only to entries from
    // here on. If it holds 3 and the House recipe adds 3, entries 3 to 5 are changed. With a null
    // material the primitives keep the one they were created with.
    const std::size_t first = parts.size();
    Recipes[shape](root, def.ModelColor(), parts);
    if (material)
        for (std::size_t i = first; i < parts.size(); ++i)
            if (MeshRenderer* renderer = parts[i].renderer.Get()) renderer->SetSharedMaterial(material);

    // Made after the material loop and left out of the parts list, so the shared material doesn't
    // replace its glow and code that works through the parts passes it by. Without a glow material
    // the brazier has no fire object at all.
    if (def.graybox == BuildingShape::Brazier && glowMaterial) {
        SceneObject& fire = Primitives::CreateObject(Shape::Sphere, "Fire", &root);
        fire.SetLocalPosition(FirePosition);
        fire.SetLocalScale(FireScale);
        auto* renderer = fire.GetComponent<MeshRenderer>();
        renderer->SetSharedMaterial(glowMaterial);
        // The fire stands for a light source, so it shouldn't throw a shadow of its own.
        renderer->castShadows = false;
    }
    return root;
}

// Falls back to white for a null renderer or one without a material, and passes white as the
// default for a material with no _BaseColor, so callers need no checks of their own.
Color BuildingVisualFactory::MaterialColor(const MeshRenderer* renderer) {
    if (renderer == nullptr) return Color(1);
    const std::shared_ptr<Material> material = renderer->SharedMaterial();
    if (!material) return Color(1);
    return material->GetColor("_BaseColor", Color(1));
}

// Position, rotation and scale are relative to the object passed as root, which may be a head, an
// arm or the blades. Rotation is in degrees about x, y and z, and none means upright. The colour
// is only noted in the parts list, not set on the renderer, so the list's user has to apply it.
MeshRenderer& BuildingVisualFactory::Part(SceneObject& root, Primitives::Shape type, Vec3 position, Vec3 scale,
                                          Color color, ModelParts& parts, std::optional<Vec3> rotation) {
    SceneObject& part = Primitives::CreateObject(type, "Part", &root);
    part.SetLocalPosition(position);
    part.SetLocalRotation(rotation ? Math::Euler(*rotation) : Quat(1, 0, 0, 0));
    part.SetLocalScale(scale);
    auto* renderer = part.GetComponent<MeshRenderer>();
    parts.push_back({renderer, color});
    return *renderer;
}

// Tower code looks for the name Head to aim the weapon, so it must not change. The pivot stays on
// the tower's vertical axis, and pieces added under it count their height from y: the crossbow's
// bow at 0.02 ends up at 1.18 + 0.02 = 1.20.
SceneObject& BuildingVisualFactory::Head(SceneObject& root, float y) {
    SceneObject& head = root.CreateChild("Head");
    head.SetLocalPosition({0, y, 0});
    return head;
}
