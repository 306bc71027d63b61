/*
 * Registers a scene whose builder unlocks every tower, then puts bank, day cycle, placer and board
 * on one object and links them by pointer. The placer and board use the same bank and cycle, so
 * what one changes the other sees. The tap runner is created last.
 */
#include "scene/card_sheet_scene.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/storage/content_folder.h"
#include "harbor/save/harbor_save.h"
#include "harbor/save/tower_unlocks.h"
#include "island/buildings/building_catalog.h"
#include "island/buildings/building_placer.h"
#include "island/run/day_night_cycle.h"
#include "island/run/resource_bank.h"
#include "scene/card_sheet_board.h"
#include "ui/kit/ui_tap_runner.h"

namespace {

// Read once for the process: the placer and the board point into them.
const BuildingCatalog& Buildings() {
    static const BuildingCatalog catalog = [] {
        BuildingCatalog c;
        for (const auto& fault : BuildingCatalog::Load(ContentFolder::Of("run"), c)) Log::Error("{}", fault.ToString());
        return c;
    }();
    return catalog;
}

}  // namespace

void CardSheetScene::Register() {
    World::RegisterScene(Name, [] {
        // Every tower of the catalogue is offered, as after the harbor has researched them all.
        static HarborSave save;
        // The save is static because TowerUnlocks is given its address, which has to outlive this
        // builder. Being static, it also keeps its ids between builds, so without the clear a
        // second build would list each tower twice.
        save.unlockedTowers.clear();
        for (const auto& def : Buildings().buildings)
            if (def.IsTower()) save.unlockedTowers.push_back(def.id);
        TowerUnlocks::SetLive(&save);

        SceneObject& run = World::CreateObject("CardSheet");
        auto& bank = run.AddComponent<ResourceBank>();
        auto& cycle = run.AddComponent<DayNightCycle>();
        auto& placer = run.AddComponent<BuildingPlacer>();
        placer.catalog = &Buildings();
        placer.bank = &bank;
        placer.cycle = &cycle;
        auto& board = run.AddComponent<CardSheetBoard>();
        board.placer = &placer;
        board.bank = &bank;
        board.cycle = &cycle;
        UiTapRunner::Create();
    });
}
