#include "scene/codex_sheet_scene.h"

#include "app/island_scene.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "meta/codex/codex_overlay.h"
#include "scene/sheet_look.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap_runner.h"

namespace {

const SheetLook Night{.sky = Math::Rgb(18, 28, 60),
                      .ambient = Math::Rgb(44, 54, 96),
                      .sun = Math::Rgb(150, 170, 255),
                      .sunIntensity = 0.25f,
                      .fog = FogMode::ExponentialSquared,
                      .fogColor = Math::Rgb(18, 28, 60),
                      .fogDensity = 0.004f};

/// Stands in for a HUD: opens the codex, draws it at the end of each pass, and turns the night on N.
class CodexSheetBoard : public Component {
private:
    void OnStart() override { CodexOverlay::Open(std::nullopt); }

    void OnUpdate() override {
        if (!Input::KeyDown("N")) return;
        night = !night;
        if (night) Night.Apply(Camera::Main(), RenderSettings::Current().sun.Get());
    }

    void OnGui() override {
        UiSkin::Ensure();
        UiSkin::SetNight(night ? 1.0f : 0.0f, false);
        CodexOverlay::Draw(Gui::ScreenWidth(), Gui::ScreenHeight(), 0, 0);
    }

    bool night = false;
};

}  // namespace

void CodexSheetScene::Register() {
    World::RegisterScene(Name, [] {
        IslandScene::BuildHarbor();
        World::CreateObject("Codex Sheet").AddComponent<CodexSheetBoard>();
        UiTapRunner::Create();
    });
}
