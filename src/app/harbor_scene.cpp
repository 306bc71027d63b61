#include "app/harbor_scene.h"

#include "app/island_scene.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/content_folder.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/world/harbor_day_lock.h"
#include "harbor/world/harbor_game.h"
#include "harbor_ui/models/harbor_model_catalog.h"
#include "harbor_ui/models/harbor_model_services.h"
#include "harbor_ui/models/harbor_model_templates.h"
#include "harbor_ui/models/harbor_visuals.h"
#include "island/buildings/building_catalog.h"
#include "island/buildings/building_definition.h"
#include "island/run/day_night_cycle.h"
#include "island/terrain/hex_grid.h"
#include "presentation/camera/iso_camera_controller.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/models/building_visual_factory.h"
#include "presentation/quality/graphics_quality.h"
#include "ui/kit/floating_text.h"

#include <memory>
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

// Catalogues are read once per process: the harbor is entered after every run.
template <typename Catalog>
std::shared_ptr<const Catalog> LoadOnce(std::string_view folder, std::shared_ptr<const Catalog>& cache) {
    if (cache) return cache;
    auto loaded = std::make_shared<Catalog>();
    const std::vector<DataError> faults = Catalog::Load(ContentFolder::Of(folder), *loaded);
    for (const DataError& fault : faults) Log::Error("{}", fault.ToString());
    if (faults.empty()) cache = loaded;
    return cache;
}

std::shared_ptr<const HarborCatalog> harborCatalog;
std::shared_ptr<const BuildingCatalog> runBuildings;

// The run's model of a building under the parent, tinted as the run tints it; false when the run has none.
bool RunModelOf(std::string_view id, SceneObject& parent) {
    const BuildingDefinition* def = runBuildings ? runBuildings->Find(id) : nullptr;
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
}

// The harbor HUD, its build tool and its expedition panel are not in the scene yet. Until they are, the
// harbor answers as if they were closed: HarborHUD::TradeOpen() reads false, so the docked ship keeps its
// time; HarborPlayer::Joystick, TextFocus and InputBlocked stay at rest, so the avatar walks by keys;
// nobody calls HarborGame::Build, Demolish, BuildRoad or UndoRoads (the build tool's calls), nor
// LaunchExpedition or LaunchEndless (the expedition panel's sail buttons), nor reads ToastText, the
// expedition card or the session's counts (the HUD's bars, toasts and reward card). Each screen joins here,
// after the root, when it is built.
void AddScreensToCome(HarborGame&) {}

}  // namespace

// The harbor in the order it runs: the island with its camera and sounds, the models' catalogue and
// hooks, the root, the halted clock and the lock that halts it, then the screens.
void HarborScene::Build() {
    HexGrid& grid = IslandScene::BuildHarbor();
    HarborModelTemplates::Register();
    WireModelServices();
    runBuildings = LoadOnce<BuildingCatalog>("run", runBuildings);

    SceneObject& root = World::CreateObject("Harbor");
    auto& game = root.AddComponent<HarborGame>();
    game.catalog = LoadOnce<HarborCatalog>("harbor", harborCatalog);
    game.grid = &grid;
    game.cameraRig = World::FindFirst<IsoCameraController>(true);
    game.borrowVisual = RunModelOf;
    if (auto models = HarborModelCatalog::Current())
        if (const HarborModelEntry* beacon = models->Find(HarborShape::CorvaneModel))
            game.oldCorvaneModel = beacon->model;
    root.AddComponent<FloatingText>();

    World::CreateObject("Day Night Cycle").AddComponent<DayNightCycle>();
    World::CreateObject("Day Lock").AddComponent<HarborDayLock>();
    AddScreensToCome(game);
}
