#include "app/game_scenes.h"

#include "app/island_scene.h"
#include "app/rise_at_start.h"
#include "app/scene_links.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/host/play_targets.h"
#include "engine/render/camera.h"
#include "island/run/day_night_cycle.h"
#include "island/run/resource_bank.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "presentation/audio/hit_stop.h"
#include "presentation/audio/music.h"

namespace {

// The top centre of a tile on screen, from the top left, for play scripts that aim at tiles.
std::optional<Vec2> TileOnScreen(int q, int r) {
    const HexGrid* grid = HexGrid::Current();
    const Camera* camera = Camera::Main();
    if (grid == nullptr || camera == nullptr) return std::nullopt;
    const HexTile* tile = grid->TryGetTile({q, r});
    if (tile == nullptr) return std::nullopt;
    const Vec3 top = tile->Owner().Position() + Vec3(0, tile->TopHeight(), 0);
    const Vec3 screen = camera->WorldToScreenPoint(top);
    const float height = static_cast<float>(camera->PixelHeight());
    if (screen.z <= 0 || screen.x < 0 || screen.y < 0 || screen.x >= static_cast<float>(camera->PixelWidth()) ||
        screen.y >= height)
        return std::nullopt;
    return Vec2(screen.x, height - screen.y);
}

void BuildHarbor() {
    IslandScene::BuildHarbor();
    Music::Play(MusicTrack::Harbor);
}

// The run's island with what a run needs of it so far: the clock turning day into night, the stock, the
// heavy moments' freeze and the rise out of the sea. The session, the HUD and the checkpoint join later.
void BuildRun() {
    IslandScene::BuildRun();

    auto& cycle = World::CreateObject("Day Night Cycle").AddComponent<DayNightCycle>();
    IslandScene::TuneDay(cycle);
    SceneLinks::WireClock(cycle);
    cycle.PhaseChanged.Connect(
        [](DayPhase phase) { Music::Play(phase == DayPhase::Night ? MusicTrack::Night : MusicTrack::Day); });

    World::CreateObject("Resources").AddComponent<ResourceBank>();

    auto& hitStop = World::CreateObject("Hit Stop").AddComponent<HitStop>();
    hitStop.SetNightQuery([clock = Handle<DayNightCycle>(cycle)] {
        const DayNightCycle* c = clock.Get();
        return c != nullptr && c->Phase() == DayPhase::Night;
    });

    World::CreateObject("Island Rise").AddComponent<RiseAtStart>();
    Music::Play(MusicTrack::Day);
}

}  // namespace

// Each builder lists its objects and components in the order they run, so the order is visible here.

void GameScenes::Register() {
    World::RegisterScene("Harbor", BuildHarbor);
    World::RegisterScene("Graybox", BuildRun);
    PlayTargets::Tile = TileOnScreen;
}
