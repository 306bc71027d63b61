/*
 * Builds a night scene from the run's own parts and leaves the staging to a component. Register
 * only ties the scene's name to Build. Build makes the grid, the clock and the bank before the
 * placer and the stage, because those two are given pointers to the earlier objects.
 */
#include "scene/tower_night_scene.h"

#include "app/island_scene.h"
#include "app/scene_links.h"
#include "defence/towers/tower_wiring.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "island/buildings/building_placer.h"
#include "island/run/day_night_cycle.h"
#include "island/run/resource_bank.h"
#include "island/terrain/hex_grid.h"
#include "presentation/audio/hit_stop.h"
#include "presentation/effects/fx_materials.h"
#include "presentation/models/model_library.h"
#include "scene/tower_night_stage.h"

namespace {

constexpr int StageNight = 3;
/// Long enough that no script waits out the night.
constexpr float NightSeconds = 900;

void Build() {
    ModelLibrary::Register();
    HexGrid& grid = IslandScene::BuildRun();
    // A constant seed, so that one run's island can be compared with the next.
    grid.settings.seed = 20261229;

    auto& cycle = World::CreateObject("Day Night Cycle").AddComponent<DayNightCycle>();
    IslandScene::TuneDay(cycle);
    SceneLinks::WireClock(cycle);
    // The run starts straight in night 3, with no day before it.
    cycle.RestoreRun(StageNight, DayPhase::Night, NightSeconds);

    auto& bank = World::CreateObject("Resources").AddComponent<ResourceBank>();
    TowerWiring::Wire();
    World::CreateObject("Hit Stop").AddComponent<HitStop>();

    SceneObject& run = World::CreateObject("Building Placer");
    auto& placer = run.AddComponent<BuildingPlacer>();
    placer.grid = &grid;
    placer.bank = &bank;
    placer.cycle = &cycle;
    placer.buildingMaterial = std::make_shared<Material>();
    placer.dustMaterial = Resources::Load<Material>(FxMaterials::Dust);
    placer.glowMaterial = Resources::Load<Material>(FxMaterials::Glow);

    // The stage gets no grid here: it asks HexGrid::Current() for it when it starts and again on
    // each update.
    auto& stage = World::CreateObject("Tower Night").AddComponent<TowerNightStage>();
    stage.placer = &placer;
    stage.cycle = &cycle;
    stage.bank = &bank;
}

}  // namespace

void TowerNightScene::Register() {
    World::RegisterScene(Name, Build);
}
