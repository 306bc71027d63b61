#include "app/game_scenes.h"

#include "app/island_scene.h"
#include "engine/core/world.h"

// Each builder lists its objects and components in the order they run, so the order is visible here.

void GameScenes::Register() {
    World::RegisterScene("Harbor", [] { IslandScene::BuildHarbor(); });
    World::RegisterScene("Graybox", [] { IslandScene::BuildRun(); });
}
