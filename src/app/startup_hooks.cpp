#include "app/startup_hooks.h"

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "platform/display/display_settings.h"
#include "platform/gate/start_gate_screen.h"
#include "presentation/effects/fx_materials.h"
#include "presentation/quality/graphics_quality.h"

namespace {

bool connected = false;

}  // namespace

void StartupHooks::Connect() {
    if (connected) return;
    connected = true;
    // The parts of the game that need a start-up hook connect it here, in the order they must run.
    // Without the effect materials every effect of the first scene would find the kit off.
    Lifecycle::BeforeFirstScene.Connect([] { FxMaterials::Register(); });
    // The window takes its stored shape before the gate, which then stands in front of the first scene.
    Lifecycle::BeforeFirstScene.Connect([] {
        DisplaySettings::Create();
        StartGateScreen::Create();
    });
    // Every scene the game enters is logged, so a log tells the road a player took between harbor and run.
    World::SceneLoaded.Connect([](const std::string& name) { Log::Info("Entered scene {}", name); });
    // The tier needs the scene's camera, reflection and blur to apply to; it re-applies after every later load.
    Lifecycle::AfterFirstScene.Connect([] { GraphicsQuality::Init(); });
}
