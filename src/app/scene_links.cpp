#include "app/scene_links.h"

#include "app/island_scene.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "island/buildings/building.h"
#include "island/buildings/building_hooks.h"
#include "island/run/day_night_cycle.h"
#include "island/survivors/survivor.h"
#include "island/survivors/survivor_catalog.h"
#include "island/survivors/survivor_manager.h"
#include "island/terrain/island_links.h"
#include "presentation/audio/sfx.h"
#include "presentation/camera/camera_shake.h"
#include "presentation/effects/building_effect.h"
#include "presentation/effects/impact_fx.h"
#include "presentation/effects/particle_fx.h"
#include "presentation/quality/graphics_quality.h"
#include "ui/state/codex_view.h"
#include "ui/state/game_hud.h"

namespace {

// The ring a tile leaves where its top breaks the sea, a little above the water so it is not hidden by it.
constexpr float SplashRingHeight = 0.17f;
constexpr float SplashRingShare = 0.95f;
constexpr Color SplashRingColor{0.9f, 0.96f, 1.0f, 0.8f};
constexpr float SplashRingRising = 0.55f;
constexpr float SplashRingSinking = 0.45f;
constexpr float SplashRingWidth = 0.07f;
// Every rising tile shakes the view a touch; only some of them make a sound, or a whole ring would roar.
constexpr float SplashShake = 0.012f;
constexpr float SplashSoundChance = 0.18f;
constexpr float SplashVolume = 0.12f;
constexpr float SplashPitchVariance = 0.3f;

// The skin's warning and positive colours by day, until the interface kit hands its own to the HUD.
constexpr Color ShoutCoral{200.0f / 255.0f, 64.0f / 255.0f, 47.0f / 255.0f, 1};
constexpr Color ShoutGood{95.0f / 255.0f, 154.0f / 255.0f, 78.0f / 255.0f, 1};

void Splash(Vec3 point, bool rising, float hexSize) {
    ImpactFx::Ring({point.x, SplashRingHeight, point.z}, hexSize * SplashRingShare, SplashRingColor,
                   rising ? SplashRingRising : SplashRingSinking, SplashRingWidth);
    if (!rising) return;
    if (ImpactFx::material) ParticleFx::Burst(BuildingEffect::Splash, point, ImpactFx::material);
    CameraShake::Add(SplashShake);
    if (Random::Value() < SplashSoundChance) Sfx::Play(SfxId::Hit, SplashVolume, SplashPitchVariance);
}

void ApplyLighting(const SceneLighting& lighting) {
    RenderSettings& rs = RenderSettings::Current();
    rs.ambient = lighting.ambient;
    rs.fogMode = FogMode::ExponentialSquared;
    rs.fogColor = lighting.fogColor;
    rs.fogDensity = lighting.fogDensity;
    if (Light* sun = rs.sun.Get()) {
        sun->Owner().SetRotation(lighting.sunRotation);
        sun->color = lighting.sunColor;
        sun->intensity = lighting.sunIntensity;
    }
    if (Camera* camera = Camera::Main()) camera->backgroundColor = lighting.fogColor;
    Shader::SetGlobalColor("_SeaFadeColor", lighting.seaColor);
    Shader::SetGlobalFloat("_SeaLevel", lighting.seaLevel);
    Shader::SetGlobalFloat("_SeaFadeHeight", lighting.seaFadeHeight);
    IslandScene::TintSea(lighting);
}

}  // namespace

void SceneLinks::WireIsland() {
    IslandLinks& links = IslandLinks::Current();
    links.worldKeysBlocked = [] { return GameHUD::ModalOpen() || CodexView::IsOpen(); };
    links.clutterShown = [] { return GraphicsQuality::Current() > QualityTier::Low; };
    links.applyDetail = [](SceneObject& model) { GraphicsQuality::ApplyTo(&model); };
    links.splash = Splash;
    // Buildings hang from the grid object rather than from their tiles, so the island is told where they stand.
    links.standingObjects = [](std::vector<SceneObject*>& out) {
        for (Building* building : Building::Active()) out.push_back(&building->Owner());
        if (const SurvivorManager* people = SurvivorManager::Current())
            for (Survivor* survivor : people->Survivors()) out.push_back(&survivor->Owner());
    };
}

void SceneLinks::WireClock(DayNightCycle& cycle) {
    DayNightLinks& links = cycle.links;
    links.keys = [] {
        ClockKeys keys;
        keys.pause = Input::KeyDown("Space");
        keys.fastForward = Input::KeyDown("Tab");
        keys.endPhase = Input::KeyDown("N");
        return keys;
    };
    links.keysBlocked = [] { return GameHUD::ReadingPanel() || CodexView::IsOpen(); };
    links.shout = [](const std::string& text, ShoutTone tone, float size, const std::string& line) {
        GameHUD::Shout(text, tone == ShoutTone::Good ? ShoutGood : ShoutCoral, size, line);
    };
    links.applyLighting = ApplyLighting;
}

void SceneLinks::WireSurvivors(SurvivorManager& manager) {
    BuildingHooks& hooks = BuildingHooks::Scene();
    // A building that falls takes its worker off the job through the manager, so both ends let go.
    hooks.unassignWorker = [](Building& building) {
        SurvivorManager* people = SurvivorManager::Current();
        auto* worker = dynamic_cast<Survivor*>(building.Worker());
        if (people != nullptr && worker != nullptr)
            people->Unassign(worker);
        else
            building.SetWorker(nullptr);
    };
    hooks.mannedSpeed = [catalog = manager.catalog] {
        return catalog != nullptr ? catalog->mannedSpeed : SurvivorCatalog{}.mannedSpeed;
    };
    hooks.choiceOpen = [] { return SurvivorManager::IsChoosing() || SurvivorManager::IsAssigning(); };
    GameHUD::SetOpenChoices({SurvivorManager::IsChoosing});
}
