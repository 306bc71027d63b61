#include "app/game.h"

#include "app/game_data.h"
#include "app/game_scenes.h"
#include "app/startup_hooks.h"
#include "engine/core/world.h"
#include "engine/host/host.h"

std::string Game::Start(std::string_view scene) {
    GameScenes::Register();
    StartupHooks::Connect();
    if (!World::HasScene(scene)) return "There is no scene named \"" + std::string(scene) + "\"";
    // A fault in the data would surface only once its scene is built; better to refuse at once, naming each.
    if (std::string problems = GameData::Problems(); !problems.empty()) return problems;
    Host::StartFirstScene(scene);
    return {};
}
