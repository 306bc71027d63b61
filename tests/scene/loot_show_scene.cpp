#include "scene/loot_show_scene.h"

#include "app/run_scene.h"
#include "defence/rewards/loot.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "island/hex/hex_coord.h"
#include "island/run/game_session.h"
#include "island/terrain/hex_grid.h"

namespace {

// After the island has risen and the view has settled.
constexpr float ShowerAt = 3;
constexpr HexCoord BossTile{2, -1};
constexpr HexCoord EliteTile{-2, 2};

Vec3 OnTile(HexCoord coord) {
    const HexGrid* grid = HexGrid::Current();
    if (grid == nullptr) return Vec3(0);
    Vec3 at = grid->Owner().TransformPoint(coord.ToWorld(grid->settings.hexSize));
    at.y = grid->GroundHeightAt(at);
    return at;
}

class LootShower : public Component {
    void OnUpdate() override {
        // The run waits in its camp until the script starts it; the shower counts from the start of play.
        const GameSession* session = GameSession::Current();
        if (session == nullptr || session->State() != SessionState::Playing) return;
        waited += Time::Delta();
        if (done || waited < ShowerAt) return;
        done = true;
        Loot::BossDown("雾王", OnTile(BossTile));
        Loot::OnKill(true, OnTile(EliteTile));
    }
    float waited = 0;
    bool done = false;
};

}  // namespace

void LootShowScene::Register() {
    World::RegisterScene(Name, [] {
        RunScene::Build();
        World::CreateObject("Loot Shower").AddComponent<LootShower>();
    });
}
