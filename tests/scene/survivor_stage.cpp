/*
 * Puts a small populated settlement on top of the run scene. The registered callback builds the
 * run and adds a component that waits in its update until the island is still, then stages
 * everything in one go. The order there matters: the light comes first, since building sites must
 * be lit, then the beacon and the placer, then the buildings, and last the people, who are
 * assigned to what was built.
 */
#include "scene/survivor_stage.h"

#include "app/run_scene.h"
#include "engine/core/component.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/storage/content_folder.h"
#include "island/buildings/building.h"
#include "island/buildings/building_catalog.h"
#include "island/buildings/building_definition.h"
#include "island/buildings/building_placer.h"
#include "island/hex/hex_area.h"
#include "island/run/day_night_cycle.h"
#include "island/run/resource_bank.h"
#include "island/survivors/survivor.h"
#include "island/survivors/survivor_catalog.h"
#include "island/survivors/survivor_manager.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "island/terrain/island_motion.h"
#include "presentation/effects/fx_materials.h"
#include "presentation/models/beacon_model.h"
#include "presentation/models/model_kit.h"
#include "presentation/models/model_template.h"
#include "ui/kit/floating_text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int LitRadius = 4;
constexpr float BeaconScale = 0.45f;
constexpr float BeaconLightRange = 6;
constexpr float BeaconLightIntensity = 1.6f;
const Color BeaconLightColor{1, 0.85f, 0.6f, 1};

struct Person {
    const char* name;
    const char* trait;
    const char* job;  // a building id, or none to wander
    bool hungry;
};

const Person People[] = {
    {"铁锚", "trt_woodsman", "bld_lumbermill", false}, {"阿汐", "trt_nightowl", "bld_quarry", false},
    {"小渔", "trt_fisher", "bld_fishery", false},      {"老周", "trt_veteran", "bld_lumbermill", false},
    {"老船长", "trt_glutton", nullptr, true},          {"珊瑚", "trt_diligent", nullptr, false},
};

const char* const Sites[] = {"bld_lumbermill", "bld_quarry", "bld_fishery", "bld_house"};

// Loads the catalogue on the first call only, through the static initialiser; later calls return
// the same object.
const BuildingCatalog& Buildings() {
    static BuildingCatalog catalog;
    static const bool loaded = BuildingCatalog::Load(ContentFolder::Of("run"), catalog).empty();
    static_cast<void>(loaded);
    return catalog;
}

/// Waits for the island to rise, then lights it, raises the beacon, builds and brings the people.
class Stager : public Component {
    void OnUpdate() override {
        if (staged || IslandMotion::Busy() || Time::UnscaledNow() < 0.5f) return;
        // Set before the null checks, so staging is tried once: if the grid or the manager is
        // absent now, nothing is retried later.
        staged = true;
        HexGrid* grid = HexGrid::Current();
        SurvivorManager* people = SurvivorManager::Current();
        if (grid == nullptr || people == nullptr) return;
        grid->SetLightSource(this, HexCoord::Zero, LitRadius);

        const HexTile* centre = grid->TryGetTile(HexCoord::Zero);
        SceneObject& beacon = ModelTemplate::Find(BeaconModel::Path)->Instantiate();
        beacon.SetPosition(Vec3(0, centre != nullptr ? centre->TopHeight() : 0, 0));
        beacon.SetLocalScale(Vec3(BeaconScale));
        auto& lamp = beacon.Find("Lamp")->AddComponent<Light>(Light::Type::Point);
        lamp.color = BeaconLightColor;
        lamp.range = BeaconLightRange;
        lamp.intensity = BeaconLightIntensity;
        people->corvane = &beacon;
        // The first day's boat has come, so the stage is not paused for a choice nobody can draw yet.
        people->SetLastArrivalDay(1);

        auto& placer = Owner().AddComponent<BuildingPlacer>();
        placer.grid = grid;
        placer.bank = World::FindFirst<ResourceBank>();
        placer.cycle = World::FindFirst<DayNightCycle>();
        placer.floatingText = World::FindFirst<FloatingText>();
        placer.buildingMaterial = ModelKit::Lit(Color(1));
        placer.dustMaterial = Resources::Load<Material>(FxMaterials::Dust);
        placer.glowMaterial = placer.dustMaterial;
        people->placer = &placer;

        // Sites that got no building are left out, so the job search below never meets a null.
        std::vector<Building*> built;
        for (const char* id : Sites)
            if (Building* b = Build(placer, *grid, id)) built.push_back(b);

        const Vec3 beach = people->BeachPoint();
        float offset = 0;
        for (const Person& p : People) {
            std::vector<TraitDefinition> traits;
            if (const TraitDefinition* t = people->catalog->FindTrait(p.trait)) traits.push_back(*t);
            // Each person starts 0.25 further along x and 0.075 along z than the last, so the
            // sixth stands 1.25 and 0.375 from the beach point.
            Survivor& s = people->Spawn(p.name, traits, beach + Vec3(offset, 0, 0.3f * offset));
            offset += 0.25f;
            s.SetHunger(p.hungry, p.hungry ? 1 : 0);
            // Keeps a null job out of the id comparison below.
            if (p.job == nullptr) continue;
            // Takes the first matching building without a worker. Two people name the lumber mill
            // and at most one is built, so whoever finds it staffed stays unassigned.
            for (Building* b : built)
                if (b->Definition()->id == p.job && b->Worker() == nullptr) {
                    people->Assign(&s, b);
                    break;
                }
        }
    }

    // Places the building on the first tile, in the area's order, that is free, lit and of a
    // terrain the definition allows; null when the id is unknown or no tile fits.
    Building* Build(BuildingPlacer& placer, HexGrid& grid, const std::string& id) {
        const auto& list = Buildings().buildings;
        const auto def =
            std::find_if(list.begin(), list.end(), [&id](const BuildingDefinition& d) { return d.id == id; });
        if (def == list.end()) return nullptr;
        // Searches radius 3, one ring inside the lit radius of 4.
        for (HexCoord c : HexCoord::Area(HexCoord::Zero, LitRadius - 1)) {
            HexTile* tile = grid.TryGetTile(c);
            // The beacon was set at the centre by position alone, so the centre is ruled out by
            // its coordinate.
            if (tile == nullptr || c == HexCoord::Zero || tile->Occupant() != nullptr || !tile->IsLit()) continue;
            if (std::find(def->allowedTerrain.begin(), def->allowedTerrain.end(), tile->Terrain()) ==
                def->allowedTerrain.end())
                continue;
            return &placer.Place(*def, *tile, true);
        }
        return nullptr;
    }

    bool staged = false;
};

}  // namespace

void SurvivorStage::Register() {
    World::RegisterScene(Name, [] {
        RunScene::Build();
        // The stager looks up the current grid and survivor manager, which must exist by the time
        // its wait ends.
        World::CreateObject("Stage").AddComponent<Stager>();
    });
}
