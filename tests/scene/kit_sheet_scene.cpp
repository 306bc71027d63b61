/*
 * Registers a scene of two parts: the board that draws the sheet and the kit's tap runner.
 */
#include "scene/kit_sheet_scene.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "scene/kit_sheet_board.h"
#include "ui/kit/ui_tap_runner.h"

void KitSheetScene::Register() {
    World::RegisterScene(Name, [] {
        World::CreateObject("KitSheet").AddComponent<KitSheetBoard>();
        UiTapRunner::Create();
    });
}
