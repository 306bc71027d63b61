#include "app/island_scene.h"

#include "app/scene_links.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "island/run/day_night_cycle.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/island_map.h"
#include "island/terrain/scenery_models.h"
#include "island/terrain/sea_surface.h"
#include "presentation/audio/sfx.h"
#include "presentation/camera/iso_camera_controller.h"
#include "presentation/camera/sea_reflection.h"
#include "presentation/quality/depth_of_field_volume.h"

#include <cmath>

namespace {

// The day's light. The clock takes these over once it runs; until then they hold the scene at mid-morning.
constexpr Color SunColor{1.0f, 0.95f, 0.86f, 1};
constexpr float SunIntensity = 0.72f;
constexpr Vec3 SunEuler{48.0f, -35.0f, 0};
constexpr Color Ambient{0.42f, 0.44f, 0.53f, 1};
constexpr Color FogColor{0.8f, 0.85f, 0.88f, 1};
constexpr float FogDensity = 0.0085f;
// The clock brightens the sun toward noon; the pastel island washes out to white well before its own peak.
constexpr float NoonIntensity = 1.05f;
constexpr float ShadowDistance = 70.0f;
constexpr float ShadowSoftness = 2.0f;

constexpr Color SeaColor{0.42f, 0.64f, 0.74f, 1};
// Shores sink into a paler shallow-water tint over this band above the sea.
constexpr Color ShallowColor{0.56f, 0.72f, 0.74f, 1};
constexpr float SeaFadeHeight = 0.32f;
constexpr Color FoamColor{1.0f, 1.0f, 1.0f, 0.85f};
// No wider than a water tile's apothem: wider bands from facing shores of a narrow inlet, or from the two
// sides of an inward corner, reach over each other and show as bright doubled streaks.
constexpr float FoamWidth = 0.85f;
constexpr float OutlineWidth = 1.0f;
// How far grass and leaves lean in the wind, per unit of height.
constexpr float FoliageSway = 0.06f;

// The camera looks at the island's middle from the south-west, high enough to read the terraces.
constexpr float CameraPitch = 46.0f;
constexpr float CameraYaw = 35.0f;
constexpr float CameraFieldOfView = 30.0f;
constexpr float RunCameraDistance = 44.0f;
constexpr float HarborCameraDistance = 56.0f;
// The near shore sits lower on screen than the far one, so the camera aims a little short of the centre.
constexpr float AimShort = 2.5f;
// An upright phone sees the island from shore to shore by a wider view at the same distance, so the fog lies
// on the island the same in both shapes.
constexpr float PortraitFieldOfView = 64.0f;
constexpr float PortraitDistanceScale = 1.0f;
constexpr float FocusRange = 14.0f;
constexpr float MaxBlur = 3.0f;

// The harbor's island: wide, low and walkable, with a few bluffs for relief.
constexpr float HarborBluffThreshold = 0.74f;

// The sea of the scene built last; it dies with its scene's renderer.
std::weak_ptr<Material> sceneSea;

std::shared_ptr<Texture> FoamTexture() {
    constexpr int Width = 8;
    constexpr int Height = 32;
    auto texture = std::make_shared<Texture>(Width, Height, "ShoreFoam");
    for (int y = 0; y < Height; ++y) {
        // v runs from the shore (0) out to sea (1): a bright lip at the shore, then a second, fainter line.
        const float v = static_cast<float>(y) / static_cast<float>(Height - 1);
        const float lip = 0.85f * std::pow(1.0f - v, 1.5f);
        const float line = std::exp(-std::pow((v - 0.42f) / 0.07f, 2.0f)) * 0.45f;
        const float alpha = std::min(1.0f, lip + line) * (1.0f - std::pow(v, 6.0f));
        for (int x = 0; x < Width; ++x) texture->SetPixel(x, y, Color(1, 1, 1, alpha));
    }
    texture->wrap = Texture::Wrap::Clamp;
    return texture;
}

struct IslandMaterials {
    std::shared_ptr<Material> tiles;
    std::shared_ptr<Material> foliage;
    std::shared_ptr<Material> props;
    std::shared_ptr<Material> leaves;
    std::shared_ptr<Material> foam;
    std::shared_ptr<Material> sea;
};

IslandMaterials MakeMaterials() {
    IslandMaterials m;
    m.tiles = std::make_shared<Material>("Corvane/StylizedLit", "IslandTiles");
    m.tiles->SetFloat("_SeaFade", 1);
    m.tiles->SetFloat("_OutlineWidth", OutlineWidth);
    m.foliage = std::make_shared<Material>("Corvane/StylizedLit", "IslandFoliage");
    m.foliage->doubleSided = true;
    m.foliage->SetFloat("_Sway", FoliageSway);
    m.props = std::make_shared<Material>("Corvane/StylizedLit", "IslandProps");
    m.props->SetFloat("_OutlineWidth", OutlineWidth);
    m.leaves = std::make_shared<Material>(*m.props);
    m.leaves->SetName("IslandLeaves");
    m.leaves->SetFloat("_Sway", FoliageSway);
    // Lit, so the foam dims with the sun at night instead of glowing.
    m.foam = std::make_shared<Material>("Corvane/StylizedLit", "ShoreFoam");
    m.foam->blend = BlendMode::Alpha;
    m.foam->renderQueue = Material::TransparentQueue;
    m.foam->SetColor("_BaseColor", FoamColor);
    m.foam->SetColor("_SideColor", FoamColor);
    m.foam->SetTexture("_MainTex", FoamTexture());
    m.sea = std::make_shared<Material>("Corvane/StylizedLit", "Sea");
    m.sea->SetColor("_BaseColor", SeaColor);
    m.sea->SetColor("_SideColor", SeaColor);
    m.sea->SetFloat("_Reflect", 1);
    return m;
}

void Surroundings(float cameraDistance) {
    RenderSettings& rs = RenderSettings::Current();
    rs.ambient = Ambient;
    rs.fogMode = FogMode::ExponentialSquared;
    rs.fogColor = FogColor;
    rs.fogDensity = FogDensity;
    rs.shadowDistance = ShadowDistance;
    rs.shadowSoftness = ShadowSoftness;
    Shader::SetGlobalFloat("_SeaLevel", IslandMap::SeaLevel);
    Shader::SetGlobalFloat("_SeaFadeHeight", SeaFadeHeight);
    Shader::SetGlobalColor("_SeaFadeColor", ShallowColor);

    SceneObject& sun = World::CreateObject("Sun");
    sun.SetEuler(SunEuler);
    auto& light = sun.AddComponent<Light>(Light::Type::Directional);
    light.color = SunColor;
    light.intensity = SunIntensity;
    rs.sun = Handle<Light>(light);

    // The rig stands on the ground point looked at; the camera hangs off it at the rig's pitch, yaw and
    // distance, and the rig moves the camera as the player pans, turns and zooms.
    SceneObject& rig = World::CreateObject("Camera Rig");
    const Vec3 aim = -IsoCameraController::GroundForward(CameraYaw) * AimShort;
    rig.SetPosition(aim);
    SceneObject& cameraObject = World::CreateObject("Main Camera");
    cameraObject.SetEuler({CameraPitch, CameraYaw, 0});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = CameraFieldOfView;
    camera.backgroundColor = FogColor;
    auto& blur = cameraObject.AddComponent<DepthOfFieldVolume>();
    blur.profile.focusRange = FocusRange;
    blur.profile.maxBlur = MaxBlur;
    blur.SetFocusDistance(cameraDistance);
    cameraObject.AddComponent<SeaReflection>();
    auto& controller = rig.AddComponent<IsoCameraController>();
    controller.cam = Handle<Camera>(camera);
    controller.volume = Handle<DepthOfFieldVolume>(blur);
    controller.pitch = CameraPitch;
    controller.yaw = CameraYaw;
    controller.distance = cameraDistance;
    controller.landscapeFov = CameraFieldOfView;
    controller.portraitFov = PortraitFieldOfView;
    controller.portraitDistanceScale = PortraitDistanceScale;

    World::CreateObject("Sound Effects").AddComponent<Sfx>();
}

HexGrid& BuildIsland(IslandSettings settings, float cameraDistance) {
    SceneLinks::WireIsland();
    IslandMaterials m = MakeMaterials();
    Surroundings(cameraDistance);
    SeaSurface::Create(m.sea);
    sceneSea = m.sea;
    SceneObject& object = World::CreateObject("Island");
    auto& grid = object.AddComponent<HexGrid>();
    grid.settings = settings;
    grid.settings.foamWidth = FoamWidth;
    grid.tileMaterial = m.tiles;
    grid.foliageMaterial = m.foliage;
    grid.foamMaterial = m.foam;
    grid.scenery = SceneryModels::Catalog(m.props, m.leaves);
    return grid;
}

}  // namespace

HexGrid& IslandScene::BuildHarbor() {
    IslandSettings s;
    s.gentleTerrain = true;
    s.inlandLakes = true;
    s.mountainRange = true;
    s.allowRegenerate = false;
    s.gentleBluffs = true;
    s.bluffThreshold = HarborBluffThreshold;
    s.mapRadius = HarborRadius;
    s.seed = HarborSeed;
    return BuildIsland(s, HarborCameraDistance);
}

HexGrid& IslandScene::BuildRun() {
    return BuildIsland(IslandSettings{}, RunCameraDistance);
}

void IslandScene::TuneDay(DayNightCycle& cycle) {
    cycle.dayAmbient = Ambient;
    cycle.noonIntensity = NoonIntensity;
    cycle.dayFog = FogColor;
    cycle.dayFogDensity = FogDensity;
    cycle.daySea = ShallowColor;
    cycle.seaLevel = IslandMap::SeaLevel;
    cycle.seaFadeHeight = SeaFadeHeight;
}

void IslandScene::TintSea(const SceneLighting& lighting) {
    const std::shared_ptr<Material> sea = sceneSea.lock();
    if (!sea) return;
    // The clock darkens the shallows for the night; open water darkens by the same share, or without a
    // mirror image of the dark sky the moonlit sea would shine brighter than the island.
    auto share = [](float now, float day) { return day > 0 ? now / day : 1.0f; };
    const Color c(SeaColor.r * share(lighting.seaColor.r, ShallowColor.r),
                  SeaColor.g * share(lighting.seaColor.g, ShallowColor.g),
                  SeaColor.b * share(lighting.seaColor.b, ShallowColor.b), SeaColor.a);
    sea->SetColor("_BaseColor", c);
    sea->SetColor("_SideColor", c);
}
