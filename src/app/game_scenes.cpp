#include "app/game_scenes.h"

#include "app/harbor_scene.h"
#include "app/run_scene.h"
#include "app/scene_links.h"
#include "engine/core/world.h"
#include "engine/host/play_targets.h"
#include "engine/input/device_info.h"
#include "engine/render/camera.h"
#include "island/input/pointer_input.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"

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

// The fingertip sits below the tile by the lift the placer adds to a finger while a building is aimed.
std::optional<Vec2> FingerForTile(int q, int r) {
    const std::optional<Vec2> tile = TileOnScreen(q, r);
    if (!tile) return std::nullopt;
    const float height = static_cast<float>(DeviceInfo::Current().screenHeight);
    const Vec2 point = PointerInput::FingerForAim(*tile, height);
    if (point.y >= height) return std::nullopt;
    return point;
}

}  // namespace

// Each builder lists its objects and components in the order they run, so the order is visible here.

void GameScenes::Register() {
    SceneLinks::WireModels();
    World::RegisterScene("Harbor", HarborScene::Build);
    World::RegisterScene("Graybox", RunScene::Build);
    PlayTargets::Tile = TileOnScreen;
    PlayTargets::FingerForTile = FingerForTile;
}
