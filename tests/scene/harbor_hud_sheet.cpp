/*
 * Builds the normal harbor scene with its first run switched off, then adds one object whose
 * component turns digit keys into calls that open a panel by its name.
 */
#include "scene/harbor_hud_sheet.h"

#include "app/harbor_scene.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "harbor/world/harbor_game.h"
#include "harbor_ui/hud/harbor_hud_screen.h"

#include <array>
#include <utility>

namespace {

class PanelKeys : public Component {
private:
    void OnUpdate() override {
        constexpr std::array<std::pair<const char*, const char*>, 8> Keys = {{{"1", "expedition"},
                                                                              {"2", "settings"},
                                                                              {"3", "refit"},
                                                                              {"4", "quests"},
                                                                              {"5", "tech"},
                                                                              {"6", "trade"},
                                                                              {"7", "warehouse"},
                                                                              {"0", ""}}};
        // The table is walked once per frame without stopping at a match, so two keys pressed in
        // the same frame both take effect, in table order, with 0 last.
        for (const auto& [key, panel] : Keys)
            if (Input::KeyDown(key)) HarborHudScreen::TestOpen(panel);
    }
};

}  // namespace

void HarborHudSheet::Register() {
    World::RegisterScene(Name, [] {
        // This has to be set before the build, so that anything reading the flag while the scene
        // is made already sees it.
        HarborGame::SkipFirstRun = true;
        HarborScene::Build();
        World::CreateObject("Panel Keys").AddComponent<PanelKeys>();
    });
}
