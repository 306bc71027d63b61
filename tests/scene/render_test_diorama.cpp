/*
 * Builds the whole test scene in code: an island in the sea with its buildings, trees, lines,
 * lights and particles, two cameras for the views and one for the backdrop. Build creates the mood
 * and the picker first, because the makers below fill the mood with handles to the lamps, lights,
 * night-only objects, boat and cameras it works with. Small helpers make materials and place
 * primitives; the Make functions put these together, and the groups that can be picked return
 * their roots. The roots go to the picker at the end, and the caller gets both components and the
 * preview's texture.
 */
#include "scene/render_test_diorama.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/render/billboard_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_layers.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"
#include "engine/render/trail_renderer.h"
#include "scene/render_test_mood.h"
#include "scene/render_test_picker.h"

#include <cmath>
#include <vector>

namespace {

using Shape = Primitives::Shape;

const Color Outline = Math::Rgb(70, 58, 66);
constexpr float OutlineWidth = 1.5f;
const Color Grass = Math::Rgb(164, 212, 140);
const Color Sand = Math::Rgb(236, 210, 164);
const Color Sea = Math::Rgb(104, 164, 212);

// The main camera looks down on the island from the south-west; the preview camera from the sea in the east.
const Vec3 MainEye(-12, 11, -15);
const Vec3 MainTarget(0, 0.6f, 0);
constexpr float MainFieldOfView = 34;
const Vec3 PreviewEye(9, 3.5f, 3);
const Vec3 PreviewTarget(1.6f, 2.2f, 1.4f);
constexpr float PreviewFieldOfView = 40;
// Depth in focus around the distance set in MakeMainCamera; MaxBlur limits the blur beyond it.
constexpr float FocusRange = 7;
constexpr float MaxBlur = 5;

// Trees stand at most 4.6 from the middle, which keeps them on the grass; the boat starts at 6.8,
// out on the water.
constexpr float IslandRadius = 5;
// The number of tries, not of trees: MakeTrees skips those that fall in the clear quarter.
constexpr int TreeCount = 36;
// Fixed, so that each run grows the same grove and pictures can be compared.
constexpr int TreeSeed = 7;
constexpr int SeaRockCount = 9;
constexpr float RingRadius = 1.5f;
constexpr int RingPoints = 32;
constexpr int FireflyCount = 6;

// Each call makes a new material. To let several objects share one, keep the pointer and pass it
// on, as MakeTrees does. An outline width of 0 turns the outline off for flat or very large
// shapes.
std::shared_ptr<Material> Lit(Color top, Color side, float outline = OutlineWidth) {
    auto m = std::make_shared<Material>("Corvane/StylizedLit");
    m->SetColor("_BaseColor", top);
    m->SetColor("_SideColor", side);
    m->SetColor("_OutlineColor", Outline);
    m->SetFloat("_OutlineWidth", outline);
    return m;
}

std::shared_ptr<Material> Lit(Color colour) {
    return Lit(colour, colour);
}

// For everything seen through or glowing. The transparent queue draws it after the solid objects,
// so these already lie behind it when it blends.
std::shared_ptr<Material> Blended(const char* shader, Color colour, BlendMode blend,
                                  std::shared_ptr<Texture> texture = nullptr) {
    auto m = std::make_shared<Material>(shader);
    m->SetColor("_BaseColor", colour);
    if (texture) m->SetTexture("_MainTex", std::move(texture));
    m->blend = blend;
    m->renderQueue = Material::TransparentQueue;
    return m;
}

/// A white disc that fades to nothing at its rim, for smoke, halos and fireflies.
std::shared_ptr<Texture> SoftDisc() {
    constexpr int Size = 32;
    auto texture = std::make_shared<Texture>(Size, Size, "RenderTest/SoftDisc");
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // Maps pixel centres to the range -1 to 1: x = 0 becomes about -0.97 and x = 31 about
            // 0.97, so the disc sits exactly in the middle.
            const float dx = (static_cast<float>(x) + 0.5f) / Size * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / Size * 2 - 1;
            // 1 in the middle and 0 at the rim; the corners, more than 1 away, would go negative
            // without the clamp.
            const float fall = Math::Clamp01(1 - std::sqrt(dx * dx + dy * dy));
            // Squaring makes the rim softer: halfway out the alpha is 0.25 instead of 0.5. The
            // colour stays white throughout, so the material or the particle gives the tint.
            texture->SetPixel(x, y, Color(1, 1, 1, fall * fall));
        }
    return texture;
}

// The position is in the world even when a parent is given, while the scale is local. The
// lighthouse relies on this and gives all its parts world positions; a part meant in its parent's
// space needs SetLocalPosition afterwards, as in MakeHouse.
MeshRenderer& Place(Shape shape, const char* name, Vec3 position, Vec3 scale, std::shared_ptr<Material> material,
                    SceneObject* parent = nullptr) {
    SceneObject& o = Primitives::CreateObject(shape, name, parent);
    o.SetPosition(position);
    o.SetLocalScale(scale);
    auto* renderer = o.GetComponent<MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    return *renderer;
}

// An empty root without a mesh, so that its scale stays 1 and doesn't stretch the parts below it.
SceneObject& Group(const char* name, Vec3 position) {
    SceneObject& o = World::CreateObject(name);
    o.SetPosition(position);
    return o;
}

Camera& MakeMainCamera() {
    SceneObject& o = World::CreateObject("MainCamera");
    o.SetPosition(MainEye);
    o.LookAt(MainTarget);
    Camera& camera = o.AddComponent<Camera>();
    camera.fieldOfView = MainFieldOfView;
    camera.farClip = 120;
    // Leaves out the layer of the kite from MakePreview, which would otherwise hang in the main
    // view.
    camera.cullingMask = ~RenderLayers::Mask(RenderTestDiorama::PreviewLayer);
    // Taken from the two points, about 21.8 units, so the middle of the island stays sharp when
    // either of them is moved.
    camera.depthOfField.focusDistance = glm::length(MainTarget - MainEye);
    camera.depthOfField.focusRange = FocusRange;
    camera.depthOfField.maxBlur = MaxBlur;
    return camera;
}

Light& MakeSun() {
    SceneObject& o = World::CreateObject("Sun");
    o.SetEuler(Vec3(48, -35, 0));
    Light& sun = o.AddComponent<Light>(Light::Type::Directional);
    // These settings belong to the renderer as a whole, not to this light.
    RenderSettings& settings = RenderSettings::Current();
    settings.sun = sun;
    // The island's middle is about 21.8 from the main camera and its far edge less than 27, so the
    // whole island gets shadows.
    settings.shadowDistance = 40;
    settings.shadowCascades = 3;
    settings.shadowSoftness = 2;
    return sun;
}

/// The island: grass on top and sand down the side, on a calm sea with rocks far out in the haze.
void MakeIslandAndSea() {
    // Its top lies at -0.45 + 0.25 = -0.2 and the island's at 0, so a strip of sand 0.2 high shows
    // above the water. Without an outline, as the sheet reaches far past the view's middle.
    Place(Shape::Cube, "Sea", Vec3(0, -0.45f, 0), Vec3(140, 0.5f, 140), Lit(Sea, Sea, 0));
    Place(Shape::Cylinder, "Island", Vec3(0, -0.3f, 0), Vec3(IslandRadius * 2, 0.3f, IslandRadius * 2),
          Lit(Grass, Sand));
    // Rocks out at sea, ever further, so the fog shows in steps.
    auto rock = Lit(Math::Rgb(200, 190, 210), Math::Rgb(160, 150, 180));
    // From rock to rock the distance grows by 4.5 and the angle by 0.32 radians: the first stands
    // 9 units out, the last 45, nearly opposite at about 3.06 radians. All share one material.
    for (int i = 0; i < SeaRockCount; ++i) {
        const float angle = 0.5f + static_cast<float>(i) * 0.32f;
        const float distance = 9 + static_cast<float>(i) * 4.5f;
        Place(Shape::Capsule, "SeaRock", Vec3(std::cos(angle) * distance, 0, std::sin(angle) * distance),
              Vec3(1.4f, 0.7f, 1.2f), rock);
    }
}

// Stacks the parts by world height: the tower reaches from 0 to 3, the gallery lies at its top and
// the lamp above that. Also fills the mood's lamps, spot and nightOnly.
SceneObject& MakeLighthouse(RenderTestMood& mood) {
    SceneObject& root = Group("Lighthouse", Vec3(1.6f, 0, 1.4f));
    const Color white = Math::Rgb(250, 246, 240);
    const Color coral = Math::Rgb(240, 150, 140);
    Place(Shape::Cylinder, "Tower", Vec3(1.6f, 1.5f, 1.4f), Vec3(1, 1.5f, 1), Lit(white, Math::Rgb(236, 230, 226)),
          &root);
    // Slightly wider than the tower; at the same width both surfaces would coincide and flicker.
    Place(Shape::Cylinder, "Stripe", Vec3(1.6f, 1.9f, 1.4f), Vec3(1.06f, 0.25f, 1.06f), Lit(coral), &root);
    Place(Shape::Cylinder, "Gallery", Vec3(1.6f, 3.05f, 1.4f), Vec3(1.4f, 0.08f, 1.4f), Lit(Math::Rgb(120, 130, 170)),
          &root);
    MeshRenderer& lamp =
        Place(Shape::Sphere, "Lamp", Vec3(1.6f, 3.45f, 1.4f), Vec3(0.7f), Lit(Math::Rgb(255, 236, 170)), &root);
    mood.lamps.emplace_back(lamp);
    Place(Shape::Capsule, "Roof", Vec3(1.6f, 3.9f, 1.4f), Vec3(0.9f, 0.3f, 0.9f), Lit(coral), &root);

    // The light and the halo are objects of their own at the lamp's place, not children of the
    // root. Whoever moves the lighthouse must move these too, and the ring in MakeLines.
    SceneObject& beam = World::CreateObject("SpotLight");
    beam.SetPosition(Vec3(1.6f, 3.45f, 1.4f));
    // Aims at a point on the ground about 7 units away, well within the range of 12, so the cone
    // ends in a visible pool of light on the grass.
    beam.LookAt(Vec3(-2.6f, 0, -3));
    Light& spot = beam.AddComponent<Light>(Light::Type::Spot);
    spot.color = Math::Rgb(255, 232, 176);
    spot.range = 12;
    spot.spotAngle = 34;
    spot.innerSpotAngle = 20;
    mood.spot = spot;

    // A glow round the lamp at night, added to what lies behind it.
    SceneObject& halo = World::CreateObject("LampHalo");
    halo.SetPosition(Vec3(1.6f, 3.45f, 1.4f));
    auto& glow = halo.AddComponent<BillboardRenderer>();
    // Additive, so the glow can only brighten what is behind it and its faded rim leaves no edge.
    glow.material = Blended("Corvane/Additive", Math::Rgb(255, 210, 130), BlendMode::Additive, SoftDisc());
    glow.size = Vec2(2.6f);
    mood.nightOnly.emplace_back(halo);
    return root;
}

/// A house of a box and a roof that is a box turned on its edge.
SceneObject& MakeHouse(const char* name, Vec3 at, float yaw, Color wall, Color roof,
                       std::shared_ptr<Material> material = nullptr) {
    SceneObject& root = Group(name, at);
    root.SetEuler(Vec3(0, yaw, 0));
    // The root is already turned, so the parts are set in its space afterwards. A given material
    // serves walls and roof alike, and the colours passed in then have no effect.
    Place(Shape::Cube, "Walls", Vec3(0), Vec3(1.4f, 1, 1.1f), material ? material : Lit(wall, wall * 0.92f), &root)
        .Owner()
        .SetLocalPosition(Vec3(0, 0.5f, 0));
    SceneObject& top =
        Place(Shape::Cube, "Roof", Vec3(0), Vec3(0.86f, 0.86f, 1.25f), material ? material : Lit(roof), &root).Owner();
    top.SetLocalPosition(Vec3(0, 1.05f, 0));
    // Turned by 45 degrees, the square box of 1.02 stands on its edge. Half its diagonal is 0.72,
    // so the ridge lies at 1.05 + 0.72 = 1.77, while the lower edge sinks between the walls.
    top.SetLocalEuler(Vec3(0, 0, 45));
    // Replaces the scale given to Place above; this is the one that counts. At 1.25 deep the roof
    // juts out 0.075 beyond the walls at each gable.
    top.SetLocalScale(Vec3(1.02f, 1.02f, 1.25f));
    return root;
}

/// Trees of one trunk mesh and one crown mesh, each with its own shade of green: two instanced draws.
void MakeTrees() {
    auto trunk = Lit(Math::Rgb(170, 130, 110));
    auto crown = Lit(Math::Rgb(150, 206, 150), Math::Rgb(120, 176, 130));
    SceneObject& grove = World::CreateObject("Trees");
    // Four numbers are drawn for each try before any is skipped, so changing the clear area leaves
    // the other trees where they were. An extra draw inside the loop would move all that follow.
    SeededRandom random(TreeSeed);
    for (int i = 0; i < TreeCount; ++i) {
        const float angle = random.NextFloat() * 2 * Math::Pi;
        // Between 3.1 and 4.6: clear of the middle and short of the shore at 5.
        const float radius = 3.1f + random.NextFloat() * 1.5f;
        const float size = 0.7f + random.NextFloat() * 0.5f;
        const float shade = random.NextFloat();
        const Vec3 foot(std::cos(angle) * radius, 0, std::sin(angle) * radius);
        // The south-west quarter stays clear for the dock and the view.
        if (foot.x < -1 && foot.z < -1) continue;
        // Offsets and scales both follow size, so every tree stands on the ground and its crown
        // covers the top of the trunk: at size 1 the trunk ends at 0.5 and the crown starts at
        // about 0.43.
        Place(Shape::Cylinder, "Trunk", foot + Vec3(0, 0.25f * size, 0), Vec3(0.2f, 0.25f, 0.2f) * size, trunk, &grove);
        MeshRenderer& leaves =
            Place(Shape::Sphere, "Crown", foot + Vec3(0, 0.8f * size, 0), Vec3(0.75f) * size, crown, &grove);
        // Set on the renderer rather than the material. A material for each tree would give the
        // shades too, but break up the shared draw.
        leaves.SetColor("_BaseColor", Math::Lerp(Math::Rgb(150, 210, 140), Math::Rgb(190, 226, 150), shade));
    }
}

/// Three pebbles of one sphere at each level of detail, finest on the left.
void MakeDetailRow() {
    auto pebble = Lit(Math::Rgb(190, 200, 240));
    for (int level = 0; level < 3; ++level) {
        MeshRenderer& r = Place(Shape::Sphere, "DetailLevel",
                                Vec3(-3.2f + static_cast<float>(level) * 0.9f, 0.35f, 0.4f), Vec3(0.7f), pebble);
        // Pins the level, so the camera's distance doesn't choose it and all three can be seen
        // side by side.
        r.forcedLod = level;
    }
}

/// A flag of a quad on a pole, and a glass dome (alpha) over a glowing flower.
void MakeFlagAndDome() {
    Place(Shape::Cylinder, "FlagPole", Vec3(-1.2f, 0.9f, -2.2f), Vec3(0.08f, 0.9f, 0.08f),
          Lit(Math::Rgb(240, 236, 230)));
    // Centred 0.4 beside the pole at a width of 0.8, so its edge runs along the pole's axis. Its
    // upper edge at 1.75 stays just below the pole's top at 1.8.
    MeshRenderer& flag = Place(Shape::Quad, "Flag", Vec3(-0.8f, 1.5f, -2.2f), Vec3(0.8f, 0.5f, 1),
                               Lit(Math::Rgb(250, 170, 190), Math::Rgb(250, 170, 190), 0));
    // A quad has one face only and would vanish from behind. The material was made for this flag
    // alone, so nothing else changes with it.
    flag.SharedMaterial()->doubleSided = true;
    MeshRenderer& flower =
        Place(Shape::Sphere, "Flower", Vec3(-2.6f, 0.35f, 2.2f), Vec3(0.4f), Lit(Math::Rgb(255, 200, 230)));
    flower.SetColor("_EmissionColor", Math::Rgb(180, 60, 120));
    // A whole sphere of radius 0.65 centred at 0.45: its lowest part is under the grass, which
    // leaves a dome. The flower, of radius 0.2, fits inside and shows through the glass.
    Place(Shape::Sphere, "GlassDome", Vec3(-2.6f, 0.45f, 2.2f), Vec3(1.3f),
          Blended("Corvane/Unlit", Color(0.75f, 0.92f, 1, 0.4f), BlendMode::Alpha));
}

/// A dock with lanterns whose point lights warm the planks, most of all at night.
void MakeDockAndLanterns(RenderTestMood& mood) {
    auto plank = Lit(Math::Rgb(200, 158, 124), Math::Rgb(160, 120, 96));
    Place(Shape::Cube, "Dock", Vec3(-4.3f, 0.02f, -3.7f), Vec3(0.8f, 0.1f, 2.6f), plank)
        .Owner()
        .SetEuler(Vec3(0, -45, 0));
    const Vec3 posts[] = {Vec3(-3, 0, -1.8f), Vec3(-1.2f, 0, -3.4f), Vec3(0.6f, 0, -1), Vec3(-1.6f, 0, 1.4f)};
    auto post = Lit(Math::Rgb(120, 110, 140));
    // Posts share one material, while every lantern gets its own, so the lamps can differ in glow.
    for (const Vec3& at : posts) {
        Place(Shape::Cylinder, "LanternPost", at + Vec3(0, 0.35f, 0), Vec3(0.1f, 0.35f, 0.1f), post);
        MeshRenderer& lamp =
            Place(Shape::Sphere, "Lantern", at + Vec3(0, 0.8f, 0), Vec3(0.26f), Lit(Math::Rgb(255, 226, 170)));
        // The lighthouse's lamp was added before these, so lamps and pointLights don't match index
        // for index.
        mood.lamps.emplace_back(lamp);
        SceneObject& light = World::CreateObject("PointLight");
        // Above the lantern's sphere, which ends at 0.93, not inside it, where the sphere could
        // shadow its own light.
        light.SetPosition(at + Vec3(0, 1, 0));
        Light& point = light.AddComponent<Light>(Light::Type::Point);
        point.color = Math::Rgb(255, 176, 96);
        point.range = 3.5f;
        mood.pointLights.emplace_back(point);
    }
}

/// The route from the dock to the lighthouse, and a ring round the lighthouse lying on the grass.
void MakeLines() {
    // White for both lines, as their colours are set on the lines themselves.
    auto material = Blended("Corvane/Unlit", Color(1), BlendMode::Alpha);
    SceneObject& route = World::CreateObject("Route");
    auto& path = route.AddComponent<LineRenderer>();
    path.material = material;
    // Lifted 0.06 above the grass at 0, and the ring 0.05, so neither flickers against the ground
    // or, where they come close, against the other.
    path.SetPositions(
        {Vec3(-3.6f, 0.06f, -3), Vec3(-2, 0.06f, -2.2f), Vec3(-0.6f, 0.06f, -0.4f), Vec3(0.6f, 0.06f, 0.3f)});
    path.SetWidths(0.22f, 0.12f);
    path.SetColors(Math::Rgb(255, 250, 240, 230), Math::Rgb(255, 170, 120, 230));
    path.numCornerVertices = 3;
    path.numCapVertices = 3;

    SceneObject& ring = World::CreateObject("Ring");
    ring.SetPosition(Vec3(1.6f, 0.05f, 1.4f));
    // The points are made in the local xy plane; this turn lays that plane flat on the ground. It
    // works only together with useWorldSpace off, which makes the points follow the transform.
    ring.SetEuler(Vec3(90, 0, 0));
    auto& circle = ring.AddComponent<LineRenderer>();
    circle.material = material;
    circle.useWorldSpace = false;
    circle.loop = true;
    // The band faces along the object's own z axis instead of turning to the camera, so it lies on
    // the grass like paint.
    circle.alignment = LineRenderer::Alignment::TransformZ;
    std::vector<Vec3> points;
    for (int i = 0; i < RingPoints; ++i) {
        // Divided by the number of points, not one less, because loop closes the gap: the last of
        // 32 lies at 348.75 degrees. A point at 360 would double the first.
        const float angle = static_cast<float>(i) / RingPoints * 2 * Math::Pi;
        points.emplace_back(std::cos(angle) * RingRadius, std::sin(angle) * RingRadius, 0);
    }
    circle.SetPositions(points);
    circle.SetWidth(0.08f);
    circle.SetColors(Math::Rgb(120, 180, 255, 220), Math::Rgb(120, 180, 255, 220));
}

SceneObject& MakeBoat(RenderTestMood& mood) {
    SceneObject& boat = Group("Boat", Vec3(6.8f, 0, 0));
    Place(Shape::Capsule, "Hull", Vec3(0), Vec3(0.5f, 0.45f, 0.5f), Lit(Math::Rgb(250, 200, 150)), &boat)
        .Owner()
        .SetLocalEuler(Vec3(90, 0, 0));
    MeshRenderer& sail = Place(Shape::Quad, "Sail", Vec3(0), Vec3(0.7f, 0.8f, 1), Lit(Color(1)), &boat);
    sail.Owner().SetLocalPosition(Vec3(0, 0.65f, 0));
    sail.Owner().SetLocalEuler(Vec3(0, 90, 0));
    // The sail is seen from both sides as the boat turns, and a quad shows only one.
    sail.SharedMaterial()->doubleSided = true;
    // A child of the boat, so it moves along and the trail grows from its path; while the boat
    // stands still there is no wake.
    SceneObject& wake = boat.CreateChild("Wake");
    wake.SetLocalPosition(Vec3(0, 0.02f, -0.5f));
    auto& trail = wake.AddComponent<TrailRenderer>();
    trail.material = Blended("Corvane/Unlit", Color(1), BlendMode::Alpha);
    trail.time = 3;
    trail.widthMultiplier = 0.35f;
    // Multiplied by widthMultiplier: the wake goes from 0.35 wide at the boat to 0.035 at its end,
    // 3 seconds back, where its colour has faded out too.
    trail.widthCurve = Curve::Linear(1, 0.1f);
    trail.SetColors(Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0));
    mood.boat = boat;
    return boat;
}

/// Smoke from the house's chimney, drawn as soft discs that grow and fade.
void MakeSmoke(Vec3 chimney) {
    SceneObject& o = World::CreateObject("Smoke");
    o.SetPosition(chimney);
    // The cone sends particles along its z axis; this turn points it upwards.
    o.SetEuler(Vec3(-90, 0, 0));
    auto& smoke = o.AddComponent<ParticleSystem>();
    // A fixed seed, so the puffs come out alike in each run.
    smoke.SetSeed(3);
    smoke.startLifetime = RandomRange<float>(2.5f, 3.5f);
    smoke.startSpeed = RandomRange<float>(0.4f, 0.7f);
    smoke.startSize = RandomRange<float>(0.25f, 0.4f);
    smoke.startColor = RandomRange<Color>(Math::Rgb(250, 250, 255, 200), Math::Rgb(230, 230, 240, 170));
    // With lifetimes of 2.5 to 3.5 seconds, some 15 to 21 puffs are in the air at once.
    smoke.emission.rateOverTime = 6;
    smoke.shape.type = ParticleShape::Type::Cone;
    smoke.shape.radius = 0.05f;
    smoke.shape.angle = 12;
    // Puffs already released stay where they are in the world, even if the emitter is moved.
    smoke.simulationSpace = ParticleSystem::Space::World;
    smoke.sizeOverLifetime.enabled = true;
    smoke.sizeOverLifetime.size = Curve::Linear(1, 2.6f);
    smoke.colorOverLifetime.enabled = true;
    // Multiplies the start colour, so each puff keeps its own tint while its alpha runs down to
    // nothing.
    smoke.colorOverLifetime.color = Gradient::TwoColors(Color(1), Color(1, 1, 1, 0));
    smoke.rendering.material = Blended("Corvane/Unlit", Color(1), BlendMode::Alpha, SoftDisc());
}

void MakeFireflies(RenderTestMood& mood) {
    auto material = Blended("Corvane/Additive", Math::Rgb(200, 255, 150), BlendMode::Additive, SoftDisc());
    for (int i = 0; i < FireflyCount; ++i) {
        // Steps of 1.1 radians put the last of six at 5.5, short of a full turn of 6.28, so none
        // share a place. The heights repeat as 0.8, 1.05 and 1.3.
        const float angle = static_cast<float>(i) * 1.1f;
        SceneObject& o = World::CreateObject("Firefly");
        o.SetPosition(Vec3(std::cos(angle) * 2.6f, 0.8f + 0.25f * static_cast<float>(i % 3), std::sin(angle) * 2.6f));
        auto& sprite = o.AddComponent<BillboardRenderer>();
        sprite.material = material;
        sprite.size = Vec2(0.45f);
        mood.nightOnly.emplace_back(o);
    }
}

/// The second camera: the lighthouse seen from the sea, drawn into a texture for the board. Its kite flies
/// on a layer that only this camera draws.
std::shared_ptr<Texture> MakePreview(RenderTestMood& mood) {
    auto target = Texture::RenderTarget(RenderTestDiorama::PreviewWidth, RenderTestDiorama::PreviewHeight, "Preview");
    SceneObject& o = World::CreateObject("PreviewCamera");
    o.SetPosition(PreviewEye);
    o.LookAt(PreviewTarget);
    Camera& camera = o.AddComponent<Camera>();
    camera.fieldOfView = PreviewFieldOfView;
    camera.targetTexture = target;
    camera.depth = -1;
    // The mood gets a handle to this camera as well, besides the texture that goes back to the
    // caller.
    mood.previewCamera = camera;
    // The default layer and the kite's. Any object moved to another layer would be missing from
    // the preview.
    camera.cullingMask =
        RenderLayers::Mask(RenderLayers::Default) | RenderLayers::Mask(RenderTestDiorama::PreviewLayer);
    MeshRenderer& kite =
        Place(Shape::Cube, "Kite", Vec3(3.4f, 3.6f, 0.4f), Vec3(0.6f, 0.6f, 0.06f), Lit(Math::Rgb(255, 120, 150)));
    kite.Owner().SetEuler(Vec3(0, 70, 45));
    // Must be the same layer that MakeMainCamera masks out. Seen on the board but not in the main
    // view, the kite shows that both masks work.
    kite.Owner().SetLayer(RenderTestDiorama::PreviewLayer);
    return target;
}

}  // namespace

// Call it once for each scene: it adds objects to the current world and removes none. The mood has
// to exist before the makers that take it.
RenderTestDiorama::Built RenderTestDiorama::Build() {
    SceneObject& controls = World::CreateObject("Mood");
    RenderTestMood& mood = controls.AddComponent<RenderTestMood>();
    RenderTestPicker& picker = controls.AddComponent<RenderTestPicker>();
    mood.mainCamera = MakeMainCamera();
    mood.sun = MakeSun();
    // It draws after the main camera and nothing but its clear colour, so it never becomes the main one.
    SceneObject& backdrop = World::CreateObject("Backdrop");
    Camera& clear = backdrop.AddComponent<Camera>();
    clear.depth = 1;
    clear.cullingMask = 0;
    mood.backdrop = clear;
    MakeIslandAndSea();
    SceneObject& lighthouse = MakeLighthouse(mood);
    SceneObject& cottage =
        MakeHouse("Cottage", Vec3(-1.2f, 0, 2.4f), 20, Math::Rgb(250, 214, 196), Math::Rgb(190, 160, 220));
    SceneObject& barn =
        MakeHouse("Barn", Vec3(2.2f, 0, -1.8f), -30, Math::Rgb(220, 236, 250), Math::Rgb(150, 200, 190));
    // The building going up: cut off above the reveal height, with a glowing edge and a scan line below it.
    auto rising = Lit(Math::Rgb(255, 236, 200), Math::Rgb(240, 214, 180));
    // Switches on the shader's reveal; the heights and colours below belong to it.
    rising->EnableKeyword("_BUILD_REVEAL");
    // The walls reach 1 and the ridge 1.77, so the cut takes the top of the walls and the roof
    // above it. The scan line at 0.45 runs through the part that remains.
    rising->SetFloat("_RevealHeight", 0.85f);
    rising->SetColor("_RevealEdge", Math::Rgb(255, 180, 80));
    rising->SetFloat("_ScanHeight", 0.45f);
    rising->SetColor("_ScanColor", Math::Rgb(90, 220, 255));
    // Cut open, its inside shows; an outline shell would show there as a dark lid.
    rising->SetFloat("_OutlineWidth", 0);
    // Through the cut one looks at the inner faces of the walls, which would be missing if only
    // outer faces were drawn.
    rising->doubleSided = true;
    // The two white colours are only placeholders for the parameters, since rising is used for
    // walls and roof.
    SceneObject& site = MakeHouse("Site", Vec3(-0.4f, 0, -0.2f), 60, Color(1), Color(1), rising);
    MakeTrees();
    MakeDetailRow();
    MakeFlagAndDome();
    MakeDockAndLanterns(mood);
    MakeLines();
    SceneObject& boat = MakeBoat(mood);
    // Given in the cottage's own space, so the smoke's start takes in its place and its turn of 20
    // degrees. At x = 0.4 the roof is about 1.37 high, so 1.6 lies just above the slope.
    MakeSmoke(cottage.TransformPoint(Vec3(0.4f, 1.6f, 0)));
    MakeFireflies(mood);
    // Roots rather than single parts. The light beam, the halo and the smoke hang under none of
    // them and so belong to no entry.
    picker.pickables = {{lighthouse, "灯塔"}, {cottage, "小屋"}, {barn, "仓房"}, {site, "工地"}, {boat, "小船"}};
    // MakePreview runs here, as the last step, and still adds the camera and the kite to the
    // world. The two pointers lead to components of the Mood object and are valid only as long as
    // it lives.
    return Built{&mood, &picker, MakePreview(mood)};
}
