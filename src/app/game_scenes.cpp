#include "app/game_scenes.h"

#include "engine/core/world.h"

// Each builder lists its objects and components in the order they run, so the order is visible here.
// Both are still empty: the harbor and the island add their objects as they are built.

void GameScenes::Register() {
    World::RegisterScene("Harbor", [] {});
    World::RegisterScene("Graybox", [] {});
}
