/*
 * Puts building models together from boxes, cylinders, frustums, gables and spheres under a root
 * object that each builder function is handed, using one shared palette. A table ties an id and a
 * name to the builder, and Register walks it, handing each builder to a ModelTemplate filed under
 * the id's path. Object names are the link to the code that moves the models: a part renamed away
 * from its Anim_ name, or from Head, Arm or Blades, still compiles but is no longer found.
 * Positions and scales are local to the parent, so pieces under a pivot or a scaled piece are
 * measured in that parent's space.
 */
#include "presentation/models/building_templates.h"

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "presentation/models/low_poly_shapes.h"
#include "presentation/models/model_kit.h"
#include "presentation/models/model_template.h"

#include <memory>

namespace {

using K = ModelKit;

const Color Wood{0.64f, 0.46f, 0.31f, 1};
const Color DarkWood{0.46f, 0.32f, 0.23f, 1};
const Color Stone{0.66f, 0.64f, 0.62f, 1};
const Color DarkStone{0.56f, 0.55f, 0.55f, 1};
const Color RedRoof{0.8f, 0.43f, 0.37f, 1};
const Color WarmRoof{0.86f, 0.58f, 0.4f, 1};
const Color Steel{0.55f, 0.58f, 0.62f, 1};
const Color Brass{0.86f, 0.69f, 0.36f, 1};
const Color Bronze{0.74f, 0.58f, 0.36f, 1};
const Color Cream{0.96f, 0.93f, 0.85f, 1};
const Color Rope{0.86f, 0.78f, 0.6f, 1};
const Color ShellTip{0.86f, 0.36f, 0.3f, 1};
// Window panes are dark by day; the part animator lights them at night.
const Color Pane{0.32f, 0.28f, 0.26f, 1};
const Color Flame{1, 0.55f, 0.2f, 1};
// Emission components may exceed 1, as the red 2.2 does here, which makes the flame brighter than
// a lit white surface can be.
const Color FlameEmission{2.2f, 0.9f, 0.25f, 1};
const Color FlameCore{1, 0.86f, 0.45f, 1};
const Color FlameCoreEmission{2.4f, 1.8f, 0.7f, 1};
const Color Glass{0.72f, 0.88f, 0.96f, 1};
const Color GlassEmission{0.25f, 0.4f, 0.5f, 1};

SceneObject& Window(SceneObject& parent, Vec3 position, Vec3 scale, Vec3 rotation = Vec3(0)) {
    return K::Piece(parent, "Anim_Glow", Primitives::Cube(), position, scale, K::Lit(Pane), rotation);
}

void Lumbermill(SceneObject& r) {
    const Color walls{0.76f, 0.56f, 0.38f, 1};
    K::Cube(r, {0, 0.03f, 0}, {0.95f, 0.06f, 0.8f}, DarkStone);
    K::Cube(r, {-0.12f, 0.25f, 0.08f}, {0.58f, 0.38f, 0.44f}, walls);
    // The quarter turn about y swaps the roof's x and z: the 0.72 side runs along x over the 0.58
    // wall and the 0.56 side along z over the 0.44 wall, leaving eaves of 0.07 and 0.06.
    K::Gable(r, {-0.12f, 0.56f, 0.08f}, {0.56f, 0.26f, 0.72f}, RedRoof, {0, 90, 0});
    K::Cube(r, {-0.22f, 0.16f, 0.305f}, {0.13f, 0.22f, 0.02f}, DarkWood);
    Window(r, {0.02f, 0.3f, 0.305f}, {0.12f, 0.1f, 0.02f});
    for (Vec3 p : {Vec3(0.24f, 0.1f, -0.18f), Vec3(0.38f, 0.1f, -0.18f), Vec3(0.31f, 0.22f, -0.18f)})
        K::Cylinder(r, p, {0.12f, 0.2f, 0.12f}, Wood, {90, 0, 0});
    K::Cylinder(r, {0.3f, 0.09f, 0.26f}, {0.17f, 0.06f, 0.17f}, DarkWood);
    // The axe is held at the handle's end, so it lifts about the hand and strikes the block.
    const auto handle = LowPolyShapes::Boxes({{{0.09f, 0, 0}, {0.22f, 0.025f, 0.025f}}});
    SceneObject& axe = K::Piece(r, "Anim_Chop", handle, {0.13f, 0.2f, 0.26f}, Vec3(1), K::Lit(DarkWood));
    // The head is a child of the handle, so it follows the stroke. At rest it lies at x 0.13 +
    // 0.19 = 0.32, over the block at 0.3 and on the same z; shift the axe or the block alone and
    // the blow misses.
    K::Cube(axe, {0.19f, -0.035f, 0}, {0.05f, 0.09f, 0.03f}, Steel);
}

void Quarry(SceneObject& r) {
    K::Frustum(r, 6, 0.85f, {0, 0.07f, 0}, {1.05f, 0.14f, 0.9f}, DarkStone);
    K::Cube(r, {-0.22f, 0.22f, 0.12f}, {0.26f, 0.18f, 0.24f}, Stone, {0, 20, 0});
    K::Cube(r, {0.04f, 0.2f, -0.22f}, {0.22f, 0.14f, 0.2f}, Stone, {0, -15, 0});
    K::Cube(r, {-0.3f, 0.18f, -0.16f}, {0.14f, 0.1f, 0.14f}, Stone, {0, 40, 0});
    K::Cube(r, {-0.2f, 0.35f, 0.1f}, {0.16f, 0.1f, 0.16f}, {0.74f, 0.72f, 0.68f, 1}, {0, 35, 0});
    K::Cylinder(r, {0.34f, 0.55f, 0.18f}, {0.06f, 0.42f, 0.06f}, Wood);
    K::Cube(r, {0.16f, 0.98f, 0.18f}, {0.5f, 0.05f, 0.05f}, Wood);
    K::Cube(r, {0.26f, 0.86f, 0.18f}, {0.03f, 0.24f, 0.03f}, DarkWood, {0, 0, 45});
    // Block and rope form one mesh with its origin in the block's centre, so a single moving
    // object carries both.
    const auto load =
        LowPolyShapes::Boxes({{{0, 0, 0}, {0.18f, 0.16f, 0.18f}}, {{0, 0.2f, 0}, {0.015f, 0.26f, 0.015f}}});
    K::Piece(r, "Anim_Hoist", load, {-0.02f, 0.5f, 0.18f}, Vec3(1), K::Lit(Stone));
}

void Fishery(SceneObject& r) {
    const Color walls{0.52f, 0.68f, 0.8f, 1};
    K::Cube(r, {0.12f, 0.1f, 0.05f}, {0.9f, 0.05f, 0.5f}, Wood);
    for (float x : {-0.28f, 0.5f})
        for (float z : {-0.16f, 0.26f}) K::Cylinder(r, {x, 0.04f, z}, {0.05f, 0.06f, 0.05f}, DarkWood);
    K::Cube(r, {-0.18f, 0.3f, -0.05f}, {0.42f, 0.34f, 0.36f}, walls);
    K::Gable(r, {-0.18f, 0.56f, -0.05f}, {0.5f, 0.2f, 0.44f}, WarmRoof);
    Window(r, {-0.1f, 0.32f, 0.135f}, {0.1f, 0.1f, 0.02f});
    K::Cylinder(r, {0.38f, 0.3f, -0.14f}, {0.03f, 0.2f, 0.03f}, DarkWood);
    K::Cylinder(r, {0.14f, 0.3f, -0.14f}, {0.03f, 0.2f, 0.03f}, DarkWood);
    K::Cube(r, {0.26f, 0.36f, -0.14f}, {0.24f, 0.14f, 0.01f}, Rope);
    SceneObject& boat = K::Piece(r, "Anim_Float", LowPolyShapes::Frustum(4, 1.35f), {0.36f, 0.1f, 0.38f},
                                 {0.2f, 0.08f, 0.36f}, K::Lit({0.62f, 0.36f, 0.3f, 1}));
    // The mast inherits the boat's uneven scale, so its numbers undo it: 0.1 * 0.2 = 0.02 across x
    // and 0.06 * 0.36 = about 0.022 across z keep it nearly round, and the centre rises 2.2 * 0.08
    // = 0.176. Changing the boat's scale distorts the mast unless these change too.
    K::Cylinder(boat, {0, 2.2f, 0}, {0.1f, 2.2f, 0.06f}, DarkWood);
}

void House(SceneObject& r) {
    const Color walls{0.94f, 0.84f, 0.68f, 1};
    K::Cube(r, {0, 0.03f, 0}, {0.72f, 0.06f, 0.62f}, DarkStone);
    K::Cube(r, {0, 0.27f, 0}, {0.6f, 0.44f, 0.5f}, walls);
    K::Gable(r, {0, 0.62f, 0}, {0.7f, 0.28f, 0.6f}, RedRoof);
    K::Cube(r, {0.17f, 0.72f, -0.12f}, {0.1f, 0.24f, 0.1f}, Stone);
    K::Cube(r, {-0.13f, 0.17f, 0.255f}, {0.13f, 0.22f, 0.02f}, DarkWood);
    Window(r, {0.14f, 0.32f, 0.255f}, {0.12f, 0.1f, 0.02f});
    // This pane sits on the side wall, so it is turned a quarter about y to point its thin axis
    // along x.
    Window(r, {0.305f, 0.32f, 0}, {0.12f, 0.1f, 0.02f}, {0, 90, 0});
    K::Cube(r, {0.14f, 0.25f, 0.27f}, {0.16f, 0.03f, 0.04f}, {0.55f, 0.7f, 0.42f, 1});
}

void Crossbow(SceneObject& r) {
    const Color body{0.8f, 0.62f, 0.44f, 1};
    K::Frustum(r, 6, 0.9f, {0, 0.1f, 0}, {0.66f, 0.2f, 0.66f}, Stone);
    K::Frustum(r, 4, 0.8f, {0, 0.6f, 0}, {0.56f, 0.8f, 0.56f}, body, {0, 45, 0});
    K::Cube(r, {0, 1.03f, 0}, {0.56f, 0.06f, 0.56f}, DarkWood);
    for (float x : {-0.23f, 0.23f})
        for (float z : {-0.23f, 0.23f}) K::Cube(r, {x, 1.1f, z}, {0.09f, 0.08f, 0.09f}, body);
    // Whatever must aim goes under this pivot, and whatever stands still stays on the root. With x
    // and z at 0 the head turns in place on the tower's axis, and the weapon reaches out along +z.
    SceneObject& head = K::Pivot(r, "Head", {0, 1.16f, 0});
    K::Cube(head, {0, 0, 0.05f}, {0.1f, 0.08f, 0.42f}, Wood);
    K::Cube(head, {0.13f, 0.02f, 0.2f}, {0.26f, 0.04f, 0.05f}, DarkWood, {0, -18, 0});
    K::Cube(head, {-0.13f, 0.02f, 0.2f}, {0.26f, 0.04f, 0.05f}, DarkWood, {0, 18, 0});
    K::Cube(head, {0, 0.05f, 0.12f}, {0.025f, 0.025f, 0.4f}, Steel);
}

void Brazier(SceneObject& r) {
    const Color bowl{0.86f, 0.48f, 0.3f, 1};
    K::Frustum(r, 6, 0.9f, {0, 0.05f, 0}, {0.5f, 0.1f, 0.5f}, DarkStone);
    K::Frustum(r, 6, 0.7f, {0, 0.34f, 0}, {0.32f, 0.5f, 0.32f}, Stone);
    K::Frustum(r, 8, 1.7f, {0, 0.66f, 0}, {0.34f, 0.16f, 0.34f}, bowl);
    SceneObject& fire = K::Pivot(r, "Fire", {0, 0.78f, 0});
    SceneObject& flame = K::Piece(fire, "Anim_Flicker", LowPolyShapes::Frustum(6, 0), {0, 0.12f, 0},
                                  {0.34f, 0.36f, 0.34f}, K::Glowing(Flame, FlameEmission));
    K::Unshadowed(flame);
    // The core hangs under the flame, so it flickers along with it and needs no animator name. Its
    // size is a share of the flame's: 0.6 * 0.34 = 0.204 wide and 0.6 * 0.36 = 0.216 high, which
    // keeps it inside the outer cone.
    K::Unshadowed(K::Piece(flame, "Core", LowPolyShapes::Frustum(5, 0), {0, -0.12f, 0}, Vec3(0.6f),
                           K::Glowing(FlameCore, FlameCoreEmission)));
}

void Bell(SceneObject& r) {
    const Color roof{0.58f, 0.66f, 0.82f, 1};
    K::Cube(r, {0, 0.05f, 0}, {0.72f, 0.1f, 0.42f}, Stone);
    for (float x : {-0.27f, 0.27f}) K::Cylinder(r, {x, 0.52f, 0}, {0.07f, 0.44f, 0.07f}, Wood);
    K::Cube(r, {0, 0.96f, 0}, {0.68f, 0.07f, 0.1f}, DarkWood);
    K::Gable(r, {0, 1.08f, 0}, {0.3f, 0.18f, 0.8f}, roof, {0, 90, 0});
    // The pivot is level with the underside of the beam and the bell's pieces have negative y, so
    // turning the pivot swings the bell from its hanging point instead of spinning it about its
    // own middle.
    SceneObject& swing = K::Pivot(r, "Anim_Swing", {0, 0.92f, 0});
    K::Frustum(swing, 8, 0.5f, {0, -0.2f, 0}, {0.32f, 0.3f, 0.32f}, Bronze);
    K::Cylinder(swing, {0, -0.35f, 0}, {0.34f, 0.02f, 0.34f}, Bronze);
    K::Sphere(swing, {0, -0.38f, 0}, Vec3(0.08f), DarkStone);
}

void Harpoon(SceneObject& r) {
    const Color body{0.5f, 0.55f, 0.62f, 1};
    K::Frustum(r, 8, 0.9f, {0, 0.12f, 0}, {0.68f, 0.24f, 0.68f}, Stone);
    K::Cube(r, {0, 0.55f, 0}, {0.42f, 0.62f, 0.42f}, body);
    K::Cylinder(r, {0, 0.9f, 0}, {0.56f, 0.04f, 0.56f}, Wood);
    SceneObject& head = K::Pivot(r, "Head", {0, 0.98f, 0});
    K::Cube(head, {0, 0.07f, -0.04f}, {0.22f, 0.14f, 0.36f}, Wood);
    K::Cylinder(head, {0, 0.14f, 0.18f}, {0.1f, 0.22f, 0.1f}, {0.4f, 0.42f, 0.46f, 1}, {90, 0, 0});
    // Barrel, shaft and tip share x 0 and y 0.14 and follow one another along z, so the harpoon
    // stays in line with the barrel however the head is turned.
    K::Cylinder(head, {0, 0.14f, 0.46f}, {0.03f, 0.12f, 0.03f}, Wood, {90, 0, 0});
    K::Cube(head, {0, 0.14f, 0.6f}, {0.09f, 0.03f, 0.09f}, Steel, {0, 45, 0});
    K::Cylinder(head, {0.16f, 0.06f, -0.14f}, {0.14f, 0.04f, 0.14f}, Rope, {0, 0, 90});
}

void Catapult(SceneObject& r) {
    const Color body{0.68f, 0.55f, 0.42f, 1};
    K::Cube(r, {0, 0.08f, 0}, {0.82f, 0.16f, 0.82f}, Stone);
    SceneObject& head = K::Pivot(r, "Head", {0, 0.16f, 0});
    K::Cube(head, {0, 0.05f, 0}, {0.62f, 0.08f, 0.7f}, body);
    for (float x : {-0.33f, 0.33f})
        for (float z : {-0.24f, 0.24f}) K::Cylinder(head, {x, 0.06f, z}, {0.16f, 0.03f, 0.16f}, DarkWood, {0, 0, 90});
    for (float x : {-0.2f, 0.2f}) K::Cube(head, {x, 0.34f, -0.04f}, {0.07f, 0.5f, 0.07f}, Wood);
    K::Cube(head, {0, 0.58f, -0.04f}, {0.47f, 0.06f, 0.06f}, DarkWood);
    // The arm is nested in the head, so it turns with the aim and can also tip by itself. Its
    // height adds up through the parents: 0.16 + 0.5 = 0.66 above the ground. The beam runs from z
    // 0.11 to -0.61, which puts the basket on the long rear end.
    SceneObject& arm = K::Pivot(head, "Arm", {0, 0.5f, -0.04f});
    K::Cube(arm, {0, 0, -0.25f}, {0.06f, 0.06f, 0.72f}, Wood);
    K::Sphere(arm, {0, 0.04f, -0.58f}, {0.2f, 0.1f, 0.2f}, DarkWood);
    K::Sphere(arm, {0, 0.1f, -0.58f}, Vec3(0.14f), DarkStone);
}

void Lens(SceneObject& r) {
    K::Frustum(r, 6, 0.85f, {0, 0.1f, 0}, {0.5f, 0.2f, 0.5f}, Stone);
    K::Frustum(r, 6, 0.7f, {0, 0.6f, 0}, {0.3f, 0.8f, 0.3f}, Cream);
    K::Cube(r, {0, 1.02f, 0}, {0.3f, 0.05f, 0.3f}, Stone);
    SceneObject& head = K::Pivot(r, "Head", {0, 1.05f, 0});
    K::Cube(head, {0, 0.07f, 0}, {0.08f, 0.14f, 0.08f}, Brass);
    for (float x : {-0.21f, 0.21f}) K::Cube(head, {x, 0.24f, 0}, {0.04f, 0.26f, 0.04f}, Brass);
    K::Cube(head, {0, 0.12f, 0}, {0.46f, 0.04f, 0.05f}, Brass);
    K::Cylinder(head, {0, 0.32f, 0}, {0.42f, 0.03f, 0.42f}, Brass, {90, 0, 0});
    // The glass is slightly thicker than the brass disc, narrower and moved 0.01 forward, so it
    // shows in front with a brass rim around it instead of sharing a face with the disc.
    K::Piece(head, "Glass", Primitives::Cylinder(), {0, 0.32f, 0.01f}, {0.36f, 0.035f, 0.36f},
             K::Glowing(Glass, GlassEmission), {90, 0, 0});
}

void Windmill(SceneObject& r) {
    const Color body{0.93f, 0.9f, 0.84f, 1};
    K::Frustum(r, 8, 0.72f, {0, 0.45f, 0}, {0.62f, 0.9f, 0.62f}, body);
    K::Frustum(r, 8, 0, {0, 1.04f, 0}, {0.5f, 0.3f, 0.5f}, RedRoof);
    K::Cube(r, {0, 0.14f, 0.29f}, {0.14f, 0.24f, 0.04f}, DarkWood);
    K::Cube(r, {0, 0.56f, 0.25f}, {0.09f, 0.1f, 0.03f}, Pane);
    SceneObject& blades = K::Pivot(r, "Blades", {0, 0.8f, 0.3f});
    K::Cylinder(blades, {0, 0, 0}, {0.1f, 0.05f, 0.1f}, DarkWood, {90, 0, 0});
    for (int k = 0; k < 4; ++k) {
        const float a = 45 + 90 * static_cast<float>(k);
        // The same angle places and tilts a blade, so each spar points straight out from the hub.
        // For k = 0 the 45 degree turn takes (0, 0.3) to about (-0.212, 0.212); z is the turning
        // axis and stays 0.03.
        const Quat turn = Math::AngleAxis(a, Vec3(0, 0, 1));
        K::Cube(blades, turn * Vec3(0, 0.3f, 0.03f), {0.03f, 0.6f, 0.02f}, Wood, {0, 0, a});
        // The 0.07 offset is turned with the blade, so the cloth lies on the same side of each
        // spar, spanning 0.01 to 0.13 from its centre line.
        K::Cube(blades, turn * Vec3(0.07f, 0.34f, 0.04f), {0.12f, 0.46f, 0.012f}, Cream, {0, 0, a});
    }
}

void Flare(SceneObject& r) {
    const Color body{0.95f, 0.8f, 0.42f, 1};
    K::Frustum(r, 6, 0.9f, {0, 0.14f, 0}, {0.64f, 0.28f, 0.64f}, Stone);
    K::Cube(r, {-0.14f, 0.32f, -0.2f}, {0.3f, 0.08f, 0.12f}, DarkWood);
    for (int k = 0; k < 3; ++k) {
        // Gives x -0.23, -0.14 and -0.05; the middle shell is centred on the rack at x -0.14.
        const float x = -0.23f + 0.09f * static_cast<float>(k);
        K::Cylinder(r, {x, 0.44f, -0.2f}, {0.07f, 0.07f, 0.07f}, Cream);
        K::Sphere(r, {x, 0.52f, -0.2f}, {0.07f, 0.06f, 0.07f}, ShellTip);
    }
    SceneObject& head = K::Pivot(r, "Head", {0, 0.28f, 0.04f});
    K::Cylinder(head, {0, 0.05f, 0}, {0.32f, 0.05f, 0.32f}, Wood);
    K::Frustum(head, 8, 0.8f, {0, 0.28f, 0.06f}, {0.24f, 0.4f, 0.24f}, body, {30, 0, 0});
    // The rim has the tube's 30 degree tilt and sits at its mouth: it is 0.17 up and 0.10 forward
    // of the tube's centre, about 0.2 away, which is half the tube's 0.4 length. Change tilt or
    // length and this position must follow.
    K::Cylinder(head, {0, 0.45f, 0.16f}, {0.22f, 0.02f, 0.22f}, DarkStone, {30, 0, 0});
}

struct Entry {
    const char* id;
    const char* name;
    void (*build)(SceneObject&);
};

// Rows are found by id, not by position, so their order is free. An id must stay equal to the last
// piece of the path in a definition's model field.
constexpr Entry Entries[] = {
    {"bld_lumbermill", "伐木场", Lumbermill},
    {"bld_quarry", "采石场", Quarry},
    {"bld_fishery", "渔场", Fishery},
    {"bld_house", "住屋", House},
    {"twr_crossbow", "弩塔", Crossbow},
    {"twr_brazier", "火盆塔", Brazier},
    {"twr_fogbell", "雾钟塔", Bell},
    {"twr_harpoon", "捕鲸叉炮", Harpoon},
    {"twr_lens", "透镜塔", Lens},
    {"twr_catapult", "投石机", Catapult},
    {"twr_windmill", "驱雾风车", Windmill},
    {"twr_flare", "照明弹炮", Flare},
};

}  // namespace

// Plain joining with no check that the id exists: "bld_house" gives "Models/Buildings/bld_house".
// Both views are turned into strings first because a string and a string_view have no common +
// operator in C++20 and earlier.
std::string BuildingTemplates::PathOf(std::string_view id) {
    return std::string(Folder) + std::string(id);
}

void BuildingTemplates::Register() {
    for (const Entry& e : Entries)
        ModelTemplate::Register(PathOf(e.id), std::make_shared<ModelTemplate>(e.name, e.build));
}
