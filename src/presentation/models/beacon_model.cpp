/*
 * Assembles a lighthouse from simple shapes and registers the builder under the model's path.
 * Build adds the parts to the given root from the ground up: rock, plinth, tapering shaft,
 * gallery, lamp room and cap. Positions are the centres of the parts, so changing a height means
 * moving its neighbours too: the rock ends at 0.32, the plinth at 0.5, and there the shaft begins.
 */
#include "presentation/models/beacon_model.h"

#include "engine/core/scene_object.h"
#include "presentation/models/low_poly_shapes.h"
#include "presentation/models/model_kit.h"
#include "presentation/models/model_template.h"

#include <cmath>
#include <memory>

namespace {

using K = ModelKit;

const Color Rock{0.5f, 0.5f, 0.52f, 1};
const Color Plinth{0.72f, 0.7f, 0.66f, 1};
const Color White{0.96f, 0.94f, 0.88f, 1};
const Color Red{0.84f, 0.36f, 0.32f, 1};
const Color Iron{0.3f, 0.32f, 0.36f, 1};
const Color Brass{0.88f, 0.7f, 0.36f, 1};
const Color Door{0.46f, 0.32f, 0.23f, 1};
const Color Lamp{1, 0.9f, 0.62f, 1};
const Color LampGlow{2.6f, 2.0f, 0.9f, 1};
const Color Pane{1, 0.82f, 0.5f, 1};
const Color PaneGlow{1.2f, 0.8f, 0.35f, 1};

constexpr int Sides = 8;
constexpr int Bands = 4;
constexpr float ShaftBottom = 0.5f;
constexpr float ShaftTop = 2.9f;
constexpr float RadiusBottom = 0.44f;
constexpr float RadiusTop = 0.29f;
constexpr int RailPosts = 8;
constexpr float Pi = 3.14159265f;

void Build(SceneObject& r) {
    K::Frustum(r, 7, 0.72f, {0, 0.16f, 0}, {1.6f, 0.32f, 1.5f}, Rock, {0, 12, 0});
    K::Frustum(r, Sides, 0.92f, {0, 0.41f, 0}, {1.06f, 0.18f, 1.06f}, Plinth);

    const float bandHeight = (ShaftTop - ShaftBottom) / Bands;
    // Each band's top radius is the next one's bottom radius, so the taper has no steps. Band 1
    // starts at 0.5 + 0.6 = 1.1 and narrows from 0.4025 to 0.365, a top ratio of about 0.91.
    for (int i = 0; i < Bands; ++i) {
        const float y0 = ShaftBottom + bandHeight * static_cast<float>(i);
        const float r0 = RadiusBottom + (RadiusTop - RadiusBottom) * static_cast<float>(i) / Bands;
        const float r1 = RadiusBottom + (RadiusTop - RadiusBottom) * static_cast<float>(i + 1) / Bands;
        K::Frustum(r, Sides, r1 / r0, {0, y0 + bandHeight / 2, 0}, {2 * r0, bandHeight, 2 * r0},
                   i % 2 == 0 ? White : Red);
    }
    K::Cube(r, {0, 0.72f, 0.43f}, {0.2f, 0.36f, 0.06f}, Door);
    K::Unshadowed(K::Piece(r, "Window", LowPolyShapes::Boxes({{{0, 0, 0}, {0.1f, 0.16f, 0.04f}}}), {0, 1.85f, 0.37f},
                           Vec3(1), K::Glowing(Pane, PaneGlow)));
    K::Unshadowed(K::Piece(r, "Window", LowPolyShapes::Boxes({{{0, 0, 0}, {0.04f, 0.16f, 0.1f}}}), {0.33f, 2.45f, 0},
                           Vec3(1), K::Glowing(Pane, PaneGlow)));

    K::Cylinder(r, {0, 2.94f, 0}, {0.86f, 0.05f, 0.86f}, Iron);
    // The posts stand 0.4 from the axis, within the deck's 0.43, and their tops at 3.15 meet the
    // centre of the rail.
    for (int k = 0; k < RailPosts; ++k) {
        const float a = 2 * Pi * static_cast<float>(k) / RailPosts;
        K::Cube(r, {0.4f * std::cos(a), 3.06f, 0.4f * std::sin(a)}, {0.03f, 0.18f, 0.03f}, Iron);
    }
    K::Cylinder(r, {0, 3.15f, 0}, {0.82f, 0.015f, 0.82f}, Iron);

    K::Cylinder(r, {0, 3.02f, 0}, {0.5f, 0.04f, 0.5f}, Red);
    K::Unshadowed(K::Piece(r, "LampGlass", LowPolyShapes::Frustum(Sides, 1), {0, BeaconModel::LampHeight, 0},
                           {0.44f, 0.44f, 0.44f}, K::Glowing(Lamp, LampGlow)));
    for (int k = 0; k < 6; ++k) {
        const float a = 2 * Pi * static_cast<float>(k) / 6;
        // Turning by -a about Y points each bar's X side outwards, so the bars follow the circle.
        // They are as tall as the glass, 0.44, and share its centre height.
        K::Cube(r, {0.22f * std::cos(a), 3.3f, 0.22f * std::sin(a)}, {0.03f, 0.44f, 0.03f}, Iron,
                {0, -a * 180 / Pi, 0});
    }
    // A top ratio of 0 closes the frustum into a point at 3.95, where the brass ball sits.
    K::Frustum(r, Sides, 0, {0, 3.72f, 0}, {0.62f, 0.46f, 0.62f}, Red);
    K::Sphere(r, {0, 3.96f, 0}, Vec3(0.09f), Brass);
    // Shares the glass's centre through LampHeight, so the light's origin moves with the glass;
    // the bars above use a literal 3.3.
    K::Pivot(r, "Lamp", {0, BeaconModel::LampHeight, 0});
}

}  // namespace

void BeaconModel::Register() {
    ModelTemplate::Register(Path, std::make_shared<ModelTemplate>("灯塔", Build));
}
