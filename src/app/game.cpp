#include "app/game.h"

#include "app/game_scenes.h"
#include "app/run_content.h"
#include "app/startup_hooks.h"
#include "engine/core/world.h"
#include "engine/host/host.h"

std::string Game::Start(std::string_view scene) {
    GameScenes::Register();
    StartupHooks::Connect();
    if (!World::HasScene(scene)) return "There is no scene named \"" + std::string(scene) + "\"";
    // A fault in the run's data would surface only once a run starts; better to refuse at once, naming it.
    if (std::string problems = RunContent::Problems(); !problems.empty()) return problems;
    Host::StartFirstScene(scene);
    return {};
}
