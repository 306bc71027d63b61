#include "app/run_scene.h"

#include "app/island_scene.h"
#include "app/rise_at_start.h"
#include "app/scene_links.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/storage/content_folder.h"
#include "island/run/day_night_cycle.h"
#include "island/run/resource_bank.h"
#include "island/survivors/survivor_catalog.h"
#include "island/survivors/survivor_manager.h"
#include "island/terrain/hex_grid.h"
#include "presentation/audio/hit_stop.h"
#include "presentation/audio/music.h"
#include "presentation/effects/fx_materials.h"
#include "presentation/models/model_kit.h"
#include "ui/kit/floating_text.h"

namespace {

// The survivor catalog is read once for the whole process. A fault in it stops the game at start, with the
// file, the place in it and the reason in the log.
const SurvivorCatalog* Survivors() {
    static SurvivorCatalog catalog;
    static const bool ready = [] {
        const std::vector<DataError> errors = SurvivorCatalog::Load(ContentFolder::Of("run"), catalog);
        for (const DataError& error : errors) Log::Error("{}", error.ToString());
        if (!errors.empty()) Lifecycle::RequestQuit();
        return errors.empty();
    }();
    return ready ? &catalog : nullptr;
}

}  // namespace

// The run's island with what a run needs of it so far: the clock turning day into night, the stock, the
// people who land, work and eat, the heavy moments' freeze and the rise out of the sea. The session, the HUD and the
// checkpoint join later.
void RunScene::Build() {
    HexGrid& grid = IslandScene::BuildRun();

    auto& cycle = World::CreateObject("Day Night Cycle").AddComponent<DayNightCycle>();
    IslandScene::TuneDay(cycle);
    SceneLinks::WireClock(cycle);
    cycle.PhaseChanged.Connect(
        [](DayPhase phase) { Music::Play(phase == DayPhase::Night ? MusicTrack::Night : MusicTrack::Day); });

    auto& bank = World::CreateObject("Resources").AddComponent<ResourceBank>();
    auto& texts = World::CreateObject("Floating Text").AddComponent<FloatingText>();

    auto& survivors = World::CreateObject("Survivors").AddComponent<SurvivorManager>();
    survivors.catalog = Survivors();
    survivors.grid = &grid;
    survivors.cycle = &cycle;
    survivors.bank = &bank;
    survivors.floatingText = &texts;
    survivors.bodyMaterial = ModelKit::Lit(Color(1));
    survivors.dustMaterial = Resources::Load<Material>(FxMaterials::Dust);
    SceneLinks::WireSurvivors(survivors);

    auto& hitStop = World::CreateObject("Hit Stop").AddComponent<HitStop>();
    hitStop.SetNightQuery([clock = Handle<DayNightCycle>(cycle)] {
        const DayNightCycle* c = clock.Get();
        return c != nullptr && c->Phase() == DayPhase::Night;
    });

    World::CreateObject("Island Rise").AddComponent<RiseAtStart>();
    Music::Play(MusicTrack::Day);
}
