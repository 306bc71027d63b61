#include "app/run_scene.h"

#include "app/beacon_scene.h"
#include "app/island_scene.h"
#include "app/rise_at_start.h"
#include "app/scene_links.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "island/run/day_night_cycle.h"
#include "island/run/resource_bank.h"
#include "presentation/audio/hit_stop.h"
#include "presentation/audio/music.h"
#include "ui/kit/floating_text.h"

// The run's island with what a run needs of it so far: the clock turning day into night, the stock, the
// beacon at the centre, the heavy moments' freeze and the rise out of the sea. The session, the HUD and the
// checkpoint join later; the session after the beacon.
void RunScene::Build() {
    HexGrid& grid = IslandScene::BuildRun();

    auto& cycle = World::CreateObject("Day Night Cycle").AddComponent<DayNightCycle>();
    IslandScene::TuneDay(cycle);
    SceneLinks::WireClock(cycle);
    cycle.PhaseChanged.Connect(
        [](DayPhase phase) { Music::Play(phase == DayPhase::Night ? MusicTrack::Night : MusicTrack::Day); });

    auto& bank = World::CreateObject("Resources").AddComponent<ResourceBank>();
    auto& texts = World::CreateObject("Floating Text").AddComponent<FloatingText>();

    BeaconScene::Place(grid, cycle, bank, &texts);
    BeaconScene::WireSouls();

    auto& hitStop = World::CreateObject("Hit Stop").AddComponent<HitStop>();
    hitStop.SetNightQuery([clock = Handle<DayNightCycle>(cycle)] {
        const DayNightCycle* c = clock.Get();
        return c != nullptr && c->Phase() == DayPhase::Night;
    });

    World::CreateObject("Island Rise").AddComponent<RiseAtStart>();
    Music::Play(MusicTrack::Day);
}
