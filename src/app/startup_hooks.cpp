#include "app/startup_hooks.h"

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "platform/display/display_settings.h"
#include "platform/gate/start_gate_screen.h"

namespace {

bool connected = false;

}  // namespace

void StartupHooks::Connect() {
    if (connected) return;
    connected = true;
    // The parts of the game that need a start-up hook connect it here, in the order they must run.
    // The window takes its stored shape before the gate, which then stands in front of the first scene.
    Lifecycle::BeforeFirstScene.Connect([] {
        DisplaySettings::Create();
        StartGateScreen::Create();
    });
    Lifecycle::AfterFirstScene.Connect([] { Log::Info("Started in scene {}", World::SceneName()); });
}
