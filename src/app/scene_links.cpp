/*
 * Fills the callback slots through which the island, clock, models, waves, enemies and buildings
 * reach the HUD, input, graphics quality, checkpoint and one another. Wiring itself only stores
 * functions; the work happens later, when the owning system calls them, so they look up the
 * current objects at that moment or go through handles. Several wiring functions share one struct:
 * the clock's links are filled by WireClock and WireRun, the building hooks by WireRun,
 * WireSurvivors and WireChoices. Each therefore assigns single fields and must not replace the
 * whole struct.
 */
#include "app/scene_links.h"

#include "app/island_scene.h"
#include "defence/beacon/corvane_tower.h"
#include "defence/monsters/enemy.h"
#include "defence/monsters/enemy_links.h"
#include "defence/rewards/dawn_chest.h"
#include "defence/rewards/upgrade_manager.h"
#include "defence/waves/wave_director.h"
#include "defence/waves/wave_links.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "harbor_ui/models/harbor_model_catalog.h"
#include "island/analytics/game_analytics.h"
#include "island/buildings/building.h"
#include "island/buildings/building_definition.h"
#include "island/buildings/building_hooks.h"
#include "island/buildings/building_placer.h"
#include "island/checkpoint/run_checkpoint.h"
#include "island/run/day_night_cycle.h"
#include "island/run/game_session.h"
#include "island/survivors/survivor.h"
#include "island/survivors/survivor_catalog.h"
#include "island/survivors/survivor_manager.h"
#include "island/terrain/island_links.h"
#include "presentation/audio/sfx.h"
#include "presentation/camera/camera_shake.h"
#include "presentation/effects/building_effect.h"
#include "presentation/effects/impact_fx.h"
#include "presentation/effects/particle_fx.h"
#include "presentation/models/building_fx.h"
#include "presentation/models/model_library.h"
#include "presentation/models/model_services.h"
#include "presentation/models/model_template.h"
#include "presentation/quality/graphics_quality.h"
#include "ui/state/codex_view.h"
#include "ui/state/game_hud.h"

namespace {

// The ring a tile leaves where its top breaks the sea, a little above the water so it is not hidden by it.
constexpr float SplashRingHeight = 0.17f;
// A share of the tile's hex size, so the ring scales with the grid: a hex size of 2 passes 1.9 to
// the ring.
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
// The divisors are floats on purpose, since the integer division 95 / 255 would give 0 and turn
// the colour black.
constexpr Color ShoutGood{95.0f / 255.0f, 154.0f / 255.0f, 78.0f / 255.0f, 1};

// A sinking tile leaves only the ring. The ring takes just x and z from the point and sits at its
// fixed height, while the particles start at the point itself.
void Splash(Vec3 point, bool rising, float hexSize) {
    ImpactFx::Ring({point.x, SplashRingHeight, point.z}, hexSize * SplashRingShare, SplashRingColor,
                   rising ? SplashRingRising : SplashRingSinking, SplashRingWidth);
    if (!rising) return;
    // Without a shared material only the particles are left out; the shake and the sound still
    // follow.
    if (ImpactFx::material) ParticleFx::Burst(BuildingEffect::Splash, point, ImpactFx::material);
    CameraShake::Add(SplashShake);
    if (Random::Value() < SplashSoundChance) Sfx::Play(SfxId::Hit, SplashVolume, SplashPitchVariance);
}

// Spreads one lighting state over every place that holds a part of it: render settings, sun,
// camera, shader globals and the sea. The sun and the main camera may be absent, and then only
// their part is skipped.
void ApplyLighting(const SceneLighting& lighting) {
    RenderSettings& rs = RenderSettings::Current();
    rs.ambient = lighting.ambient;
    // The density only has its meaning together with this mode: visibility falls as exp(-(density
    // * distance)^2), so 0.01 at distance 100 leaves about 37 percent of an object's own colour.
    rs.fogMode = FogMode::ExponentialSquared;
    rs.fogColor = lighting.fogColor;
    rs.fogDensity = lighting.fogDensity;
    if (Light* sun = rs.sun.Get()) {
        sun->Owner().SetRotation(lighting.sunRotation);
        sun->color = lighting.sunColor;
        sun->intensity = lighting.sunIntensity;
    }
    // The background matches the fog, so distant shapes fade into the same colour that stands
    // behind them.
    if (Camera* camera = Camera::Main()) camera->backgroundColor = lighting.fogColor;
    // Globals are matched by name, so these strings must stay equal to the names the shaders
    // declare.
    Shader::SetGlobalColor("_SeaFadeColor", lighting.seaColor);
    Shader::SetGlobalFloat("_SeaLevel", lighting.seaLevel);
    Shader::SetGlobalFloat("_SeaFadeHeight", lighting.seaFadeHeight);
    IslandScene::TintSea(lighting);
}

// The model catalogue's pile item for a resource, as a template the pile can copy.
std::shared_ptr<ModelTemplate> PileModel(ResourceType resource) {
    // Held in a local until the function returns, so the catalogue stays alive while the raw model
    // pointer is in use.
    const std::shared_ptr<const HarborModelCatalog> catalog = HarborModelCatalog::Current();
    const HarborModel* model = catalog != nullptr ? catalog->Pile(resource) : nullptr;
    // Null is returned in three cases: no catalogue, no entry for the resource, or an entry that
    // tests as empty.
    if (model == nullptr || !*model) return nullptr;
    return std::make_shared<ModelTemplate>(model->name, model->build);
}

// Adds a component on every call without looking for an existing one, so it belongs to a single
// moment in a building's life.
void ConstructionEffects(Building& building) {
    building.Owner().AddComponent<BuildingFx>().Init(&building, building.Renderers());
}

void DestructionEffects(Building& building) {
    if (BuildingFx* fx = building.Owner().GetComponent<BuildingFx>()) fx->OnDestroyed();
}

// Builds a fresh list of raw health pointers on each call, good for immediate use rather than for
// keeping. The flag marks buildings that give light: a radius of 4 sets it, while a radius of 0 or
// a missing definition leaves it false.
std::vector<EnemyTarget> BuildingTargets() {
    std::vector<EnemyTarget> targets;
    for (Building* building : Building::Active()) {
        Health* health = building->HealthOf();
        if (health == nullptr) continue;
        const BuildingDefinition* def = building->Definition();
        targets.push_back({health, def != nullptr && def->lightRadius > 0});
    }
    return targets;
}

// The links a run scene filled go with it, so the next scene never calls into this one's parts.
void ClearRunLinksOnUnload() {
    // The flag lasts for the whole process, so wiring a second run does not connect a second
    // handler.
    static bool connected = false;
    if (connected) return;
    connected = true;
    // Assigning a default struct empties every building hook at once, whichever wiring function
    // set it, and releases what the hooks captured.
    World::SceneUnloading.Connect([] { BuildingHooks::Scene() = BuildingHooks{}; });
}

}  // namespace

void SceneLinks::WireIsland() {
    IslandLinks& links = IslandLinks::Current();
    links.worldKeysBlocked = [] { return GameHUD::ModalOpen() || CodexView::IsOpen(); };
    // Relies on Low being the lowest tier in the enum's order; every tier above it shows clutter.
    links.clutterShown = [] { return GraphicsQuality::Current() > QualityTier::Low; };
    links.applyDetail = [](SceneObject& model) { GraphicsQuality::ApplyTo(&model); };
    links.splash = Splash;
    // A resumed run grows the island of its checkpoint again, since the checkpoint keeps tiles by coordinate.
    links.pendingRunSeed = []() -> std::optional<int> {
        // Read when the island asks, not at wiring, so the checkpoint must still be pending at
        // that moment. No value means that no seed is imposed.
        if (RunCheckpoint::Pending) return RunCheckpoint::Pending->seed;
        return std::nullopt;
    };
    // Buildings hang from the grid object rather than from their tiles, so the island is told where they stand.
    links.standingObjects = [](std::vector<SceneObject*>& out) {
        // Appends without clearing, so whatever the caller already put in the list stays.
        for (Building* building : Building::Active()) out.push_back(&building->Owner());
        if (CorvaneTower* beacon = CorvaneTower::Current()) out.push_back(&beacon->Owner());
        if (const SurvivorManager* people = SurvivorManager::Current())
            for (Survivor* survivor : people->Survivors()) out.push_back(&survivor->Owner());
    };
}

// Covers input, messages and lighting, which need nothing from the run; WireRun adds the links
// that depend on its session, waves and buildings.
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
        // Any tone other than Good is shown in coral, including one added later.
        GameHUD::Shout(text, tone == ShoutTone::Good ? ShoutGood : ShoutCoral, size, line);
    };
    links.applyLighting = ApplyLighting;
}

void SceneLinks::WireModels() {
    ModelServices::applyQuality = [](SceneObject& model) { GraphicsQuality::ApplyTo(&model); };
    ModelServices::burst = ParticleFx::Burst;
    ModelServices::pileModel = PileModel;
    // Comes after the three services are set, so they are already in place for whatever
    // registration does.
    ModelLibrary::Register();
}

// The callbacks capture handles instead of the references passed in, and test them on every call,
// because the link structs live outside these objects and may be called after one is gone.
void SceneLinks::WireRun(GameSession& session, BuildingPlacer& placer, WaveDirector& waves, DayNightCycle& cycle) {
    ClearRunLinksOnUnload();
    const Handle<GameSession> run(session);
    const Handle<BuildingPlacer> builder(placer);
    const Handle<WaveDirector> director(waves);

    BuildingHooks& hooks = BuildingHooks::Scene();
    hooks.sessionNotPlaying = [run] {
        const GameSession* s = run.Get();
        // A missing session answers false, the same as a playing one, so this is not the plain
        // opposite of "playing".
        return s != nullptr && s->State() != SessionState::Playing;
    };
    hooks.endlessRun = [run] {
        const GameSession* s = run.Get();
        return s != nullptr && s->Endless();
    };
    hooks.recordBuild = [run] {
        if (GameSession* s = run.Get()) s->RecordBuild();
    };
    hooks.codexOpen = [] { return CodexView::IsOpen(); };
    hooks.construct = ConstructionEffects;
    hooks.destroyed = DestructionEffects;

    EnemyLinks& enemies = EnemyLinks::Current();
    enemies.buildings = BuildingTargets;
    enemies.recordKill = [run] {
        if (GameSession* s = run.Get()) s->RecordKill();
    };

    WaveLinks& wavesLinks = WaveLinks::Current();
    wavesLinks.checkpointPending = [] { return RunCheckpoint::Pending.has_value(); };
    wavesLinks.requestCheckpoint = [] { RunCheckpoint::Request(); };
    wavesLinks.checkpointSafe = [] { return RunCheckpoint::Safe(); };
    wavesLinks.saveCheckpoint = [] { RunCheckpoint::TrySave(); };

    DayNightLinks& clock = cycle.links;
    clock.enemiesLeft = [director] {
        const WaveDirector* d = director.Get();
        const WaveRounds* rounds = d != nullptr ? d->Rounds() : nullptr;
        // Counts enemies on the field plus those still to come: 7 active and 5 unspawned give 12,
        // so a pause between spawns does not read as a cleared wave. Without a director or rounds,
        // only the active ones count.
        return static_cast<int>(Enemy::Active().size()) + (rounds != nullptr ? rounds->RemainingToSpawn() : 0);
    };
    clock.towerCount = [builder]() -> std::optional<int> {
        const BuildingPlacer* p = builder.Get();
        // No value tells the clock that there is no placer, which differs from a placer with 0
        // towers.
        if (p == nullptr) return std::nullopt;
        return p->TowerCount();
    };
    clock.report = [](std::string_view name, const std::vector<std::pair<std::string_view, int>>& figures) {
        AnalyticsProps props;
        for (const auto& [key, value] : figures) props.Set(std::string(key), value);
        GameAnalytics::Event(name, props);
    };
    clock.compensateDay = [](float seconds) {
        for (Building* building : Building::Active()) building->CompensateDay(seconds);
    };
    clock.requestCheckpoint = [] { RunCheckpoint::Request(); };
}

void SceneLinks::WireSurvivors(SurvivorManager& manager) {
    BuildingHooks& hooks = BuildingHooks::Scene();
    // A building that falls takes its worker off the job through the manager, so both ends let go.
    hooks.unassignWorker = [](Building& building) {
        SurvivorManager* people = SurvivorManager::Current();
        // The cast gives null both for an empty post and for a worker that is not a Survivor;
        // then, or without a manager, only the building's own side is cleared.
        auto* worker = dynamic_cast<Survivor*>(building.Worker());
        if (people != nullptr && worker != nullptr)
            people->Unassign(worker);
        else
            building.SetWorker(nullptr);
    };
    // The catalogue is captured as it stands at wiring, so one assigned to the manager later is
    // not seen here. Without one, the speed comes from a default-built catalogue.
    hooks.mannedSpeed = [catalog = manager.catalog] {
        return catalog != nullptr ? catalog->mannedSpeed : SurvivorCatalog{}.mannedSpeed;
    };
    WireChoices();
}

void SceneLinks::WireChoices() {
    // The HUD gets only the three open choices; giving a survivor a job and input taken this frame
    // count for the build tool alone.
    GameHUD::SetOpenChoices({[] { return SurvivorManager::IsChoosing(); }, [] { return DawnChest::IsChoosing(); },
                             [] { return UpgradeManager::IsChoosing(); }});
    // A perk key or a map click the upgrades took this frame is not the build tool's too, nor is the map
    // while a survivor is being given a job.
    BuildingHooks::Scene().choiceOpen = [] {
        return SurvivorManager::IsChoosing() || SurvivorManager::IsAssigning() || DawnChest::IsChoosing() ||
               UpgradeManager::IsChoosing() || UpgradeManager::TookInputThisFrame();
    };
}
