/*
 * Builds the two survivor bodies and their five accessories from simple meshes and registers each
 * builder under its path. Man and Woman share Body, which hangs boxes and balls on a tree of named
 * pivots sized by a Build, and then add their own hair and clothes to the head and hips. Body
 * pieces go through Maker, which lists the recolourable ones in the SurvivorAppearance.
 * Accessories call ModelKit directly and so keep their fixed colours.
 */
#include "presentation/models/survivor_models.h"

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "island/survivors/survivor_appearance.h"
#include "presentation/models/low_poly_shapes.h"
#include "presentation/models/model_kit.h"
#include "presentation/models/model_template.h"
#include "presentation/models/survivor_walk.h"

#include <memory>
#include <string>

namespace {

using K = ModelKit;
using A = SurvivorAppearance;

const Color Skin{0.95f, 0.8f, 0.66f, 1};
const Color Shoe{0.32f, 0.25f, 0.2f, 1};
const Color Eye{0.16f, 0.12f, 0.12f, 1};
const Color Belt{0.42f, 0.3f, 0.22f, 1};
const Color CapWhite{0.94f, 0.93f, 0.9f, 1};
const Color Navy{0.22f, 0.27f, 0.42f, 1};
const Color Canvas{0.68f, 0.6f, 0.44f, 1};
const Color Bedroll{0.55f, 0.36f, 0.3f, 1};
const Color ScarfRed{0.78f, 0.3f, 0.26f, 1};
const Color Pole{0.5f, 0.36f, 0.24f, 1};
const Color Brass{0.86f, 0.69f, 0.36f, 1};
const Color LampGlass{1, 0.84f, 0.5f, 1};
const Color LampGlow{1.6f, 1.1f, 0.45f, 1};
const Color Fish{0.55f, 0.66f, 0.72f, 1};
const Color Line{0.9f, 0.9f, 0.86f, 1};

/// Where the body's parts are and how big, shared by both bodies; the woman is a little slighter.
struct Build {
    // Hip height and leg length depend on each other. The thigh pivot is 0.01 below the hips and
    // the sole legLength + 0.01 below that, so 0.19 - 0.01 - 0.18 = 0 puts the soles on the
    // ground. A change to legLength needs the same change here.
    float hipHeight = 0.19f;
    float hipWidth = 0.15f;
    float legWidth = 0.055f;
    float legLength = 0.17f;
    Vec3 torso{0.17f, 0.16f, 0.1f};
    float shoulder = 0.105f;
    float armLength = 0.13f;
    float head = 0.13f;
};

struct Maker {
    SceneObject& root;
    SurvivorAppearance& appearance;

    // Pieces given SkinSlot, which are skin, shoes, eyes and belt, are left out of the
    // appearance's parts and so cannot be recoloured through it. Box and Ball default to that
    // slot: hair or clothing has to name its own.
    SceneObject& Part(SceneObject& parent, std::shared_ptr<Mesh> mesh, Vec3 at, Vec3 size, Color color, int slot,
                      Vec3 rotation = Vec3(0)) {
        SceneObject& piece = K::Piece(parent, "Part", std::move(mesh), at, size, K::Lit(color), rotation);
        if (slot != A::SkinSlot) appearance.parts.push_back({piece.GetComponent<MeshRenderer>(), slot});
        return piece;
    }
    SceneObject& Box(SceneObject& parent, Vec3 at, Vec3 size, Color color, int slot = A::SkinSlot,
                     Vec3 rotation = Vec3(0)) {
        return Part(parent, Primitives::Cube(), at, size, color, slot, rotation);
    }
    SceneObject& Ball(SceneObject& parent, Vec3 at, Vec3 size, Color color, int slot = A::SkinSlot) {
        return Part(parent, Primitives::Sphere(), at, size, color, slot);
    }
};

// The box hangs half its length below the pivot, so turning the pivot swings the leg from the hip.
// The side is -1 for the left, at -x, and 1 for the right.
void Leg(Maker& m, SceneObject& hips, const Build& b, float side, const char* name) {
    SceneObject& thigh = K::Pivot(hips, name, {side * b.hipWidth * 0.27f, -0.01f, 0});
    m.Box(thigh, {0, -b.legLength / 2, 0}, {b.legWidth, b.legLength, b.legWidth * 1.1f}, SurvivorModels::BottomBase,
          A::BottomSlot);
    // Longer than the leg is deep and moved forward by 0.012, which leaves the heel about level
    // with the back of the leg and the toe sticking out in front.
    m.Box(thigh, {0, -b.legLength + 0.005f, 0.012f}, {b.legWidth * 1.1f, 0.03f, b.legWidth * 1.55f}, Shoe);
}

void Arm(Maker& m, SceneObject& spine, const Build& b, float side, const char* arm, const char* hand) {
    // Shoulders sit at the top of the torso; the arms hang a touch away from the body.
    SceneObject& upper = K::Pivot(spine, arm, {side * b.shoulder, b.torso.y - 0.015f, 0}, {0, 0, side * 6});
    m.Box(upper, {0, -b.armLength / 2, 0}, {0.045f, b.armLength, 0.05f}, SurvivorModels::TopBase, A::TopSlot);
    // The hand's pivot is a child of the arm's, so the hand and whatever is hung on it follow the
    // arm's swing.
    SceneObject& grip = K::Pivot(upper, hand, {0, -b.armLength - 0.012f, 0});
    m.Ball(grip, Vec3(0), Vec3(0.045f), Skin);
}

void Face(Maker& m, SceneObject& head, const Build& b) {
    const float r = b.head / 2;
    m.Ball(head, {0, r - 0.005f, 0}, {b.head, b.head, b.head * 0.96f}, Skin);
    // The eyes must sit just proud of the head. At x 0.025 its surface is at z of about 0.057, and
    // the eye boxes are centred at about 0.060.
    for (float side : {-1.0f, 1.0f}) m.Box(head, {side * 0.025f, r + 0.002f, r * 0.93f}, {0.014f, 0.018f, 0.006f}, Eye);
}

// Makes everything both bodies share and returns the head's pivot, which the callers need for the
// hair. Each pivot is a child of the one it should move with: legs and spine under the hips, arms
// and neck under the spine, head under the neck.
SceneObject& Body(Maker& m, const Build& b) {
    SceneObject& hips = K::Pivot(m.root, "Hips", {0, b.hipHeight, 0});
    m.Box(hips, Vec3(0), {b.hipWidth, 0.06f, b.torso.z * 0.92f}, SurvivorModels::BottomBase, A::BottomSlot);
    Leg(m, hips, b, -1, "L_Thigh");
    Leg(m, hips, b, 1, "R_Thigh");
    // The pelvis box is 0.06 high around the hips, so 0.03 is its top, where the torso begins.
    SceneObject& spine = K::Pivot(hips, "Spine02", {0, 0.03f, 0});
    m.Box(spine, {0, b.torso.y / 2, 0}, b.torso, SurvivorModels::TopBase, A::TopSlot);
    // Slightly wider and deeper than the torso, so that the belt's faces show instead of
    // coinciding with the shirt's.
    m.Box(spine, {0, 0.012f, 0}, {b.torso.x * 1.02f, 0.022f, b.torso.z * 1.04f}, Belt);
    Arm(m, spine, b, -1, "L_Upperarm", "L_Hand");
    Arm(m, spine, b, 1, "R_Upperarm", "R_Hand");
    SceneObject& neck = K::Pivot(spine, "NeckTwist01", {0, b.torso.y, 0});
    m.Part(neck, Primitives::Cylinder(), {0, 0.01f, 0}, {0.045f, 0.015f, 0.045f}, Skin, A::SkinSlot);
    SceneObject& head = K::Pivot(neck, "Head", {0, 0.022f, 0});
    Face(m, head, b);
    return head;
}

void Man(SceneObject& root) {
    auto& appearance = root.AddComponent<SurvivorAppearance>();
    // In the order hair, top, bottom, and equal to the colours those parts are made in. Changing a
    // piece's base colour means changing this entry too.
    appearance.regionAverage = {SurvivorModels::HairBase, SurvivorModels::TopBase, SurvivorModels::BottomBase};
    Maker m{root, appearance};
    const Build b;
    SceneObject& head = Body(m, b);
    const float r = b.head / 2;
    // Short hair: a cap over the crown and a band round the back of the head.
    m.Ball(head, {0, r + 0.022f, -0.008f}, {b.head * 1.06f, b.head * 0.66f, b.head * 1.02f}, SurvivorModels::HairBase,
           A::HairSlot);
    m.Box(head, {0, r - 0.005f, -r * 0.7f}, {b.head * 0.9f, b.head * 0.55f, 0.03f}, SurvivorModels::HairBase,
          A::HairSlot);
    root.AddComponent<SurvivorWalk>();
}

void Woman(SceneObject& root) {
    auto& appearance = root.AddComponent<SurvivorAppearance>();
    appearance.regionAverage = {SurvivorModels::HairBase, SurvivorModels::TopBase, SurvivorModels::BottomBase};
    Maker m{root, appearance};
    Build b;
    // hipHeight, legLength and head keep their defaults, so the soles still meet the ground.
    b.hipWidth = 0.14f;
    b.legWidth = 0.05f;
    b.torso = {0.15f, 0.155f, 0.095f};
    b.shoulder = 0.095f;
    b.armLength = 0.125f;
    SceneObject& head = Body(m, b);
    // A skirt flares from the waist over the thighs; it rides with the hips, not with the legs.
    SceneObject* hips = root.FindDeep("Hips");
    // Body has just made the hips, so the search result is used without a null test. The skirt
    // shares the legs' slot and is recoloured with them.
    m.Part(*hips, LowPolyShapes::Frustum(8, 0.62f), {0, -0.045f, 0}, {0.2f, 0.1f, 0.15f}, SurvivorModels::BottomBase,
           A::BottomSlot);
    const float r = b.head / 2;
    m.Ball(head, {0, r + 0.02f, -0.01f}, {b.head * 1.08f, b.head * 0.72f, b.head * 1.04f}, SurvivorModels::HairBase,
           A::HairSlot);
    // Long hair down the back, and a bun.
    m.Box(head, {0, r - 0.03f, -r * 0.78f}, {b.head * 0.95f, b.head * 0.95f, 0.035f}, SurvivorModels::HairBase,
          A::HairSlot);
    m.Ball(head, {0, r + 0.06f, -r * 0.75f}, Vec3(0.055f), SurvivorModels::HairBase, A::HairSlot);
    root.AddComponent<SurvivorWalk>();
}

void SailorCap(SceneObject& root) {
    K::Cylinder(root, {0, 0.012f, 0}, {0.13f, 0.012f, 0.13f}, Navy);
    K::Cylinder(root, {0, 0.036f, 0}, {0.15f, 0.012f, 0.15f}, CapWhite);
    K::Cube(root, {0, 0.006f, 0.07f}, {0.07f, 0.008f, 0.04f}, Navy, {-10, 0, 0});
}

void Pack(SceneObject& root) {
    // Its +z faces away from the wearer's back.
    K::Cube(root, {0, 0.12f, 0.01f}, {0.12f, 0.13f, 0.06f}, Canvas);
    // The pocket starts 0.0025 inside the pack's front at z 0.04 and stands out 0.0125 beyond it,
    // so no gap shows.
    K::Cube(root, {0, 0.1f, 0.045f}, {0.08f, 0.05f, 0.015f}, Canvas);
    // Turned on its side to lie across the pack. Its radius of 0.02 around y 0.205 rests on the
    // pack's top at 0.185.
    K::Cylinder(root, {0, 0.205f, 0.01f}, {0.04f, 0.07f, 0.04f}, Bedroll, {0, 0, 90});
}

void Scarf(SceneObject& root) {
    K::Cylinder(root, Vec3(0), {0.11f, 0.016f, 0.1f}, ScarfRed);
    K::Cube(root, {0.03f, -0.035f, 0.048f}, {0.028f, 0.06f, 0.012f}, ScarfRed, {0, 0, -10});
}

void Lantern(SceneObject& root) {
    // A lamp on a short pole, held a third of the way up.
    K::Cylinder(root, {0, 0.11f, 0}, {0.012f, 0.11f, 0.012f}, Pole);
    K::Cube(root, {0, 0.215f, 0.03f}, {0.012f, 0.012f, 0.06f}, Pole);
    // The pivot is at the far end of the crossbar, which runs from z 0 to 0.06, so the lamp's
    // pieces are placed around their own origin and can be moved as one.
    SceneObject& lamp = K::Pivot(root, "Lamp", {0, 0.18f, 0.06f});
    K::Cube(lamp, {0, 0.012f, 0}, {0.04f, 0.008f, 0.04f}, Brass);
    // The glass spans y -0.0375 to 0.0075, just fitting between the brass plates, whose inner
    // faces are at -0.038 and 0.008.
    K::Unshadowed(K::Piece(lamp, "Glass", Primitives::Cube(), {0, -0.015f, 0}, {0.032f, 0.045f, 0.032f},
                           K::Glowing(LampGlass, LampGlow)));
    K::Cube(lamp, {0, -0.042f, 0}, {0.04f, 0.008f, 0.04f}, Brass);
}

void FishingRod(SceneObject& root) {
    // Carried over the shoulder side, butt in the hand, with the day's catch hanging off the line.
    K::Cylinder(root, {0, 0.1f, -0.02f}, {0.01f, 0.1f, 0.01f}, Pole, {-12, 0, 0});
    K::Cylinder(root, {0, 0.05f, 0.03f}, {0.003f, 0.05f, 0.003f}, Line);
    // Shares the line's x and z, so it hangs in line with it; the half turn about x puts the
    // frustum upside down.
    K::Piece(root, "Fish", LowPolyShapes::Frustum(5, 0.2f), {0, 0.01f, 0.03f}, {0.03f, 0.05f, 0.015f}, K::Lit(Fish),
             {180, 0, 0});
}

void Add(std::string_view path, const char* name, ModelTemplate::Builder builder) {
    ModelTemplate::Register(path, std::make_shared<ModelTemplate>(name, std::move(builder)));
}

}  // namespace

void SurvivorModels::Register() {
    Add(Male, "SurvivorMale", Man);
    Add(Female, "SurvivorFemale", Woman);
    // The leading :: is needed from here on. Inside this member function the plain name finds the
    // class's path constant, while ::SailorCap reaches the builder function above. Man and Woman
    // differ from their constants' names and need none.
    Add(SailorCap, "SailorCap", ::SailorCap);
    Add(Pack, "Pack", ::Pack);
    Add(Scarf, "Scarf", ::Scarf);
    Add(Lantern, "Lantern", ::Lantern);
    Add(FishingRod, "FishingRod", ::FishingRod);
}
