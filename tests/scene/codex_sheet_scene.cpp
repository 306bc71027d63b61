#include "scene/codex_sheet_scene.h"

#include "app/island_scene.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/gui/gui.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "meta/codex/codex_overlay.h"
#include "scene/sheet_look.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap_runner.h"
#include "ui/state/game_hud.h"

namespace {

const SheetLook Night{.sky = Math::Rgb(18, 28, 60),
                      .ambient = Math::Rgb(44, 54, 96),
                      .sun = Math::Rgb(150, 170, 255),
                      .sunIntensity = 0.25f,
                      .fog = FogMode::ExponentialSquared,
                      .fogColor = Math::Rgb(18, 28, 60),
                      .fogDensity = 0.004f};

/// Stands in for a HUD: opens the codex, draws it at the end of each pass inside the HUDs' UI scale, and
/// turns the night on N (unless N is being typed into the search).
class CodexSheetBoard : public Component {
private:
    void OnStart() override { CodexOverlay::Open(std::nullopt); }

    void OnUpdate() override {
        if (Gui::KeyboardControl() != 0 || !Input::KeyDown("N")) return;
        night = !night;
        if (night) Night.Apply(Camera::Main(), RenderSettings::Current().sun.Get());
    }

    void OnGui() override {
        UiSkin::Ensure();
        UiSkin::SetNight(night ? 1.0f : 0.0f, false);
        // As both HUDs draw it: in GUI units of the shared UI scale, so a phone shows it at its real size.
        const DeviceInfo& device = DeviceInfo::Current();
        const float scale = GameHUD::UiScale();
        Gui::matrix = glm::scale(Mat4(1), Vec3(scale, scale, 1));
        CodexOverlay::Draw(static_cast<float>(device.screenWidth) / scale,
                           static_cast<float>(device.screenHeight) / scale, 0, 0);
        Gui::matrix = Mat4(1);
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
