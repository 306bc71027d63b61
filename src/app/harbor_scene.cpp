#include "app/harbor_scene.h"

#include "app/game_data.h"
#include "app/island_scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/storage_error.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/expedition/expedition_bridge.h"
#include "harbor/world/harbor_day_lock.h"
#include "harbor/world/harbor_game.h"
#include "harbor/world/harbor_guide_arrow.h"
#include "harbor_ui/build_tool/harbor_placer.h"
#include "harbor_ui/hud/harbor_hud_screen.h"
#include "harbor_ui/models/harbor_model_catalog.h"
#include "harbor_ui/models/harbor_model_services.h"
#include "harbor_ui/models/harbor_model_templates.h"
#include "harbor_ui/models/harbor_visuals.h"
#include "island/analytics/game_analytics.h"
#include "island/buildings/building_catalog.h"
#include "island/buildings/building_definition.h"
#include "island/checkpoint/run_checkpoint.h"
#include "island/run/day_night_cycle.h"
#include "island/survivors/survivor_appearance.h"
#include "island/terrain/hex_grid.h"
#include "meta/progression/meta_progression.h"
#include "presentation/camera/iso_camera_controller.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/models/building_visual_factory.h"
#include "presentation/models/model_template.h"
#include "presentation/quality/graphics_quality.h"
#include "ui/kit/floating_text.h"
#include "ui/kit/screen_transition.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The four harbor shapes that wear the run's own models, by the run building they borrow.
struct SharedShape {
    HarborShape shape;
    std::string_view runBuilding;
};
constexpr SharedShape SharedShapes[] = {{HarborShape::House, "bld_house"},
                                        {HarborShape::Lumber, "bld_lumbermill"},
                                        {HarborShape::Quarry, "bld_quarry"},
                                        {HarborShape::Fishery, "bld_fishery"}};

// The run's model of a building under the parent, tinted as the run tints it; false when the run has none.
bool RunModelOf(std::string_view id, SceneObject& parent) {
    const BuildingDefinition* def = GameData::Buildings().Find(id);
    if (def == nullptr) return false;
    ModelParts parts;
    SceneObject& model = BuildingVisualFactory::CreateVisual(*def, HarborVisuals::Mat(Color(1)), nullptr, parts);
    model.SetParent(&parent, false);
    model.SetLocalScale(Vec3(def->visualScale));
    for (const ModelPart& part : parts)
        if (MeshRenderer* renderer = part.renderer.Get()) renderer->SetColor("_BaseColor", part.color);
    return true;
}

// What the harbor's models borrow from the kits beside them.
void WireModelServices() {
    HarborModelServices::glow = FxKit::Glow;
    HarborModelServices::star = FxKit::Star;
    HarborModelServices::sparks = FxKit::Sparks;
    HarborModelServices::smoke = FxKit::Smoke;
    HarborModelServices::applyQuality = [](SceneObject& root) { GraphicsQuality::ApplyTo(&root); };
    HarborModelServices::runModel = [](HarborShape shape, SceneObject& root) {
        for (const SharedShape& shared : SharedShapes)
            if (shared.shape == shape) return RunModelOf(shared.runBuilding, root);
        return false;
    };
    // The harbor's people are the run's survivor models, recoloured through their appearance.
    HarborModelServices::instantiate = [](std::string_view path, SceneObject& parent) -> SceneObject* {
        const std::shared_ptr<ModelTemplate> model = ModelTemplate::Find(path);
        return model ? &model->Instantiate(&parent) : nullptr;
    };
    HarborModelServices::setColors = [](SceneObject& model, Color hair, Color top, Color bottom) {
        SurvivorAppearance::SetColors(model, hair, top, bottom);
    };
}

// The harbor's screens: the HUD, then the build tool, which reads the HUD's open panels in the same frame.
void AddScreens(HarborGame& game, HexGrid& grid) {
    World::CreateObject("Guide").AddComponent<HarborGuideArrow>().game = &game;
    auto& hud = World::CreateObject("Harbor HUD").AddComponent<HarborHudScreen>();
    hud.game = &game;
    hud.wipe.curtainBusy = [] { return ScreenTransition::Busy(); };
    // A checkpoint that could not be deleted fails the wipe like any other save.
    hud.wipe.deleteRunCheckpoint = [] {
        if (std::optional<std::string> failure = RunCheckpoint::Delete()) throw StorageError(*failure);
    };
    hud.checkpoint.waiting = []() -> std::optional<std::string> {
        const std::optional<RunSave>& waiting = RunCheckpoint::Available();
        if (!waiting) return std::nullopt;
        return RunCheckpoint::Description(waiting);
    };
    hud.checkpoint.resume = [] { return RunCheckpoint::Resume(); };
    hud.checkpoint.abandon = [] { RunCheckpoint::Delete(); };
    hud.wipe.files = {game.savePath, MetaProgression::SavePath()};
    hud.wipe.clearSession = [] {
        ExpeditionBridge::ClearForWipe();
        Time::SetScale(1);
        GameAnalytics::Event("save_reset");
    };
    hud.wipe.restart = [] { ScreenTransition::Play([] { World::LoadScene("Harbor"); }, SaveReset::Caption); };
    auto& placer = World::CreateObject("Harbor Placer").AddComponent<HarborPlacer>();
    placer.game = &game;
    placer.grid = &grid;
    hud.placer = &placer;
}

}  // namespace

// The harbor in the order it runs: the island with its camera and sounds, the models' catalogue and
// hooks, the root, the screens, then the halted clock and the lock that halts it.
void HarborScene::Build() {
    HexGrid& grid = IslandScene::BuildHarbor();
    HarborModelTemplates::Register();
    WireModelServices();

    SceneObject& root = World::CreateObject("Harbor");
    auto& game = root.AddComponent<HarborGame>();
    game.catalog = GameData::Harbor();
    game.people = &GameData::Survivors();
    game.grid = &grid;
    game.cameraRig = World::FindFirst<IsoCameraController>(true);
    game.borrowVisual = RunModelOf;
    game.checkpointWaiting = [] { return RunCheckpoint::Available().has_value(); };
    game.oldCorvaneModel = HarborModelTemplates::OldBeacon();
    root.AddComponent<FloatingText>();

    AddScreens(game, grid);
    World::CreateObject("Day Night Cycle").AddComponent<DayNightCycle>();
    World::CreateObject("Day Lock").AddComponent<HarborDayLock>();
}
