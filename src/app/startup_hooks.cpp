#include "app/startup_hooks.h"

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

bool connected = false;

}  // namespace

void StartupHooks::Connect() {
    if (connected) return;
    connected = true;
    // The parts of the game that need a start-up hook connect it here, in the order they must run.
    Lifecycle::AfterFirstScene.Connect([] { Log::Info("Started in scene {}", World::SceneName()); });
}
