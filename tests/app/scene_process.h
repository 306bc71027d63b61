#pragma once

#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render_settings.h"
#include "harbor/expedition/expedition_bridge.h"
#include "island/input/pointer_input.h"
#include "island/terrain/island_links.h"
#include "presentation/camera/camera_shake.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/effects/fx_materials.h"
#include "presentation/effects/impact_fx.h"
#include "presentation/quality/graphics_quality.h"
#include "ui/state/codex_view.h"
#include "ui/state/game_hud.h"
#include "ui/state/run_tutorial.h"

/// Puts back the process state that a loaded scene leaves behind (the world, the clock, input, the shared
/// resources and effects, the quality, the HUD's, the guide's and the island's statics, and the expedition
/// crossing between the scenes), so the next scene starts as the first one did. The tests and the bot run
/// scene after scene in one process.
inline void ResetSceneProcess() {
    World::Clear();
    Time::Reset();
    Input::Reset();
    PointerInput::Reset();
    Resources::Clear();
    FxMaterials::Register();
    FxKit::Reload();
    ImpactFx::material = nullptr;
    GraphicsQuality::Reset();
    RenderSettings::Reset();
    GameHUD::Reset();
    CodexView::SetOpen(false);
    CameraShake::Reset();
    IslandLinks::Current() = IslandLinks{};
    RunTutorial::Reset();
    ExpeditionBridge::Reset();
}
