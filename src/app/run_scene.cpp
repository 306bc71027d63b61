#include "app/run_scene.h"

#include "app/island_scene.h"
#include "app/game_data.h"
#include "app/scene_links.h"
#include "defence/defence_catalogs.h"
#include "defence/relics/relic_inventory.h"
#include "defence/waves/wave_director.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "island/buildings/building_placer.h"
#include "island/run/day_night_cycle.h"
#include "island/run/game_session.h"
#include "island/run/resource_bank.h"
#include "island/terrain/hex_grid.h"
#include "presentation/audio/hit_stop.h"
#include "presentation/effects/fx_materials.h"
#include "ui/kit/floating_text.h"

#include <memory>

namespace {

// The lit material of the grey-box models and the production piles; the code-built templates bring their
// own. Outlines as thin as the island's.
constexpr float ModelOutline = 1.0f;
// The beacon tower lights its first rings; until it stands in the scene this light stands in for it, keyed
// by its own object, so the island can be built on from the first day.
constexpr int BeaconRings = 3;

std::shared_ptr<Material> LitMaterial(const char* name) {
    auto material = std::make_shared<Material>("Corvane/StylizedLit", name);
    material->SetFloat("_OutlineWidth", ModelOutline);
    return material;
}

}  // namespace

// The run, in the order its parts run. The build tool and the beacon start before the session: the tool sets
// the starting stock and the beacon its health, and the session's talent grants, supplies and health bonus
// add to both. Later parts (the chest, upgrades, survivors, meta progression, the screens) join after the
// waves, in the order of the run's root list.
void RunScene::Build() {
    HexGrid& grid = IslandScene::BuildRun();
    const DefenceCatalogs* night = &GameData::Defence();

    auto& cycle = World::CreateObject("Day Night Cycle").AddComponent<DayNightCycle>();
    IslandScene::TuneDay(cycle);
    SceneLinks::WireClock(cycle);

    auto& bank = World::CreateObject("Resources").AddComponent<ResourceBank>();
    auto& texts = World::CreateObject("Floating Text").AddComponent<FloatingText>();
    const std::shared_ptr<Material> dust = Resources::Load<Material>(FxMaterials::Dust);
    const std::shared_ptr<Material> glow = Resources::Load<Material>(FxMaterials::Glow);

    auto& placer = World::CreateObject("Build Mode").AddComponent<BuildingPlacer>();
    placer.grid = &grid;
    placer.bank = &bank;
    placer.cycle = &cycle;
    placer.floatingText = &texts;
    placer.catalog = &GameData::Buildings();
    placer.buildingMaterial = LitMaterial("RunBuildings");
    placer.dustMaterial = dust;
    placer.glowMaterial = glow;

    SceneObject& beacon = World::CreateObject("Beacon Light");
    grid.SetLightSource(&beacon, HexCoord::Zero, BeaconRings);

    auto& session = World::CreateObject("Game Session").AddComponent<GameSession>();
    session.cycle = &cycle;
    session.bank = &bank;
    // No camp screen is in the scene yet, so the run starts at once instead of waiting in a camp.
    session.showCamp = false;

    auto& waves = World::CreateObject("Wave Director").AddComponent<WaveDirector>();
    if (night != nullptr) {
        waves.tuning = night->waves;
        waves.kinds = night->monsters.Kinds();
    }
    waves.endless = GameSession::BeginsEndless();
    waves.grid = &grid;
    waves.cycle = &cycle;
    waves.bank = &bank;
    waves.floatingText = &texts;
    waves.bodyMaterial = LitMaterial("Monsters");
    waves.glowMaterial = glow;
    waves.dustMaterial = dust;

    auto& relics = World::CreateObject("Relics").AddComponent<RelicInventory>();
    relics.catalog = night != nullptr ? &night->relics : nullptr;
    relics.bankGrant = [stock = Handle<ResourceBank>(bank)](ResourceType type, int amount) {
        if (ResourceBank* b = stock.Get()) b->Add(type, amount);
    };

    auto& hitStop = World::CreateObject("Hit Stop").AddComponent<HitStop>();
    hitStop.SetNightQuery([clock = Handle<DayNightCycle>(cycle)] {
        const DayNightCycle* c = clock.Get();
        return c != nullptr && c->Phase() == DayPhase::Night;
    });

    SceneLinks::WireRun(session, placer, waves, cycle);
}
