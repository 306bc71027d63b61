#include "app/run_scene.h"

#include "app/island_scene.h"
#include "app/rise_at_start.h"
#include "app/scene_links.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "island/run/day_night_cycle.h"
#include "island/run/resource_bank.h"
#include "presentation/audio/hit_stop.h"
#include "presentation/audio/music.h"
#include "ui/hud/game_hud_screen.h"

// The run's island with what a run needs of it so far: the HUD, the clock turning day into night, the
// stock, the heavy moments' freeze and the rise out of the sea. The session and the checkpoint join later.
void RunScene::Build() {
    IslandScene::BuildRun();

    // The HUD's frame comes before the clock's, so that a panel closed this frame has given the time back
    // before the clock reads its keys.
    auto& hud = World::CreateObject("Game HUD").AddComponent<GameHudScreen>();
    auto& cycle = World::CreateObject("Day Night Cycle").AddComponent<DayNightCycle>();
    IslandScene::TuneDay(cycle);
    SceneLinks::WireClock(cycle);
    cycle.PhaseChanged.Connect(
        [](DayPhase phase) { Music::Play(phase == DayPhase::Night ? MusicTrack::Night : MusicTrack::Day); });

    auto& bank = World::CreateObject("Resources").AddComponent<ResourceBank>();

    auto& hitStop = World::CreateObject("Hit Stop").AddComponent<HitStop>();
    hitStop.SetNightQuery([clock = Handle<DayNightCycle>(cycle)] {
        const DayNightCycle* c = clock.Get();
        return c != nullptr && c->Phase() == DayPhase::Night;
    });

    hud.sources.cycle = &cycle;
    hud.sources.bank = &bank;

    World::CreateObject("Island Rise").AddComponent<RiseAtStart>();
    Music::Play(MusicTrack::Day);
}
