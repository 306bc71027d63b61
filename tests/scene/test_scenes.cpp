/*
 * Passes one registration call on to each of the thirteen play-test scenes.
 */
#include "scene/test_scenes.h"

#include "scene/card_sheet_scene.h"
#include "scene/codex_sheet_scene.h"
#include "scene/driver_check_scene.h"
#include "scene/fx_sheet_scene.h"
#include "scene/harbor_hud_sheet.h"
#include "scene/harbor_model_sheet.h"
#include "scene/hud_sheet_scene.h"
#include "scene/kit_sheet_scene.h"
#include "scene/loot_show_scene.h"
#include "scene/model_sheet_scene.h"
#include "scene/render_test_scene.h"
#include "scene/survivor_stage.h"
#include "scene/tower_night_scene.h"

// A new scene needs both its include above and its line here; without the line this call does not
// register it. TowerNightScene, for one, only hands World a name and a build function, so nothing
// is staged yet.
void TestScenes::Register() {
    RenderTestScene::Register();
    ModelSheetScene::Register();
    DriverCheckScene::Register();
    FxSheetScene::Register();
    KitSheetScene::Register();
    HarborModelSheet::Register();
    CodexSheetScene::Register();
    HarborHudSheet::Register();
    LootShowScene::Register();
    CardSheetScene::Register();
    SurvivorStage::Register();
    TowerNightScene::Register();
    HudSheetScene::Register();
}
