/*
 * Registers a scene that builds the run's island, adds a day-night clock with very long phases and
 * hands that clock to the board that draws the HUD.
 */
#include "scene/hud_sheet_scene.h"

#include "app/island_scene.h"
#include "app/scene_links.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "island/run/day_night_cycle.h"
#include "scene/hud_sheet_board.h"
#include "ui/kit/ui_tap_runner.h"

namespace {
// The sheet's clock never turns by itself; N turns it.
constexpr float EndlessPhase = 1e6f;
}  // namespace

void HudSheetScene::Register() {
    World::RegisterScene(Name, [] {
        IslandScene::BuildRun();
        auto& cycle = World::CreateObject("Day Night Cycle").AddComponent<DayNightCycle>();
        IslandScene::TuneDay(cycle);
        // Set after TuneDay, so the endless durations win over whatever it gives the clock.
        cycle.dayDuration = EndlessPhase;
        cycle.nightDuration = EndlessPhase;
        SceneLinks::WireClock(cycle);
        auto& board = World::CreateObject("HudSheet").AddComponent<HudSheetBoard>();
        board.cycle = &cycle;
        UiTapRunner::Create();
    });
}
