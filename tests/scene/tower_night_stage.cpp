/*
 * Loads two catalogues, sets up a beacon and towers, then brings monsters in over time. OnStart
 * does the staging once and sets ready last, so OnUpdate stays idle if the data had errors or
 * there was no grid. The beacon's health, kept by PlaceBeacon, is handed to each monster that
 * SpawnOne makes. Spawning is held back by both a due time and the number of monsters alive.
 */
#include "scene/tower_night_stage.h"

#include "defence/monsters/enemy.h"
#include "defence/towers/perk_catalog.h"
#include "defence/towers/tower.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/storage/content_folder.h"
#include "island/buildings/building.h"
#include "island/buildings/building_placer.h"
#include "island/run/health.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "presentation/effects/fx_materials.h"
#include "presentation/models/beacon_model.h"
#include "presentation/models/model_template.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int BeaconLight = 3;
constexpr float BeaconHealth = 1e6f;
constexpr float BeaconRadius = 0.9f;
/// Monsters come ashore from this far beyond the outermost tile.
constexpr float SeaMargin = 1.5f;
constexpr float FirstSpawn = 0.2f;

// Dealt out by index modulo the list's length, so with the default eight towers this is also their
// order round the ring.
constexpr const char* TowerOrder[] = {"twr_crossbow", "twr_brazier",  "twr_fogbell",  "twr_harpoon",
                                      "twr_lens",     "twr_catapult", "twr_windmill", "twr_flare"};

struct Showcase {
    const char* tower;
    const char* perk;
    PerkTier tier;
};
// A few perks so that a volley, an aura of each tier and the lens's split beam are on show.
constexpr Showcase Perks[] = {
    {"twr_crossbow", "多重箭", PerkTier::Gold},
    {"twr_lens", "分光", PerkTier::Rainbow},
    {"twr_catapult", "火油弹", PerkTier::Silver},
};

// Bearing round the island's centre on the ground plane, from -pi to pi. Height plays no part.
float Angle(Vec3 p) {
    return std::atan2(p.z, p.x);
}

}  // namespace

void TowerNightStage::OnStart() {
    std::vector<DataError> errors = BuildingCatalog::Load(ContentFolder::Of("run"), buildings);
    const std::vector<DataError> more = DefenceCatalogs::Load(ContentFolder::Of("defence"), defence);
    // Both catalogues are loaded before any check, so one run logs the errors of both.
    errors.insert(errors.end(), more.begin(), more.end());
    for (const DataError& e : errors) Log::Error("{}", e.ToString());
    HexGrid* grid = HexGrid::Current();
    // A single bad entry is enough to stop here: ready stays false and no beacon, tower or monster
    // appears.
    if (!errors.empty() || grid == nullptr) return;
    bodyMaterial = std::make_shared<Material>();
    PlaceBeacon(*grid);
    PlaceTowers(*grid);
    nextSpawn = Time::Now() + FirstSpawn;
    ready = true;
}

void TowerNightStage::PlaceBeacon(HexGrid& grid) {
    SceneObject& object = World::CreateObject("Corvane");
    object.SetPosition(Vec3(0, grid.CenterHeight(), 0));
    // The model is optional. Without it the beacon still has its health and its light.
    if (auto model = ModelTemplate::Find(BeaconModel::Path)) model->Instantiate(&object);
    auto& health = object.AddComponent<Health>();
    health.Init(BeaconHealth, BeaconRadius, BeaconModel::Height);
    beacon = &health;
    grid.SetLightSource(this, HexCoord::Zero, BeaconLight);
}

void TowerNightStage::PlaceTowers(HexGrid& grid) {
    BuildingPlacer* p = placer.Get();
    if (p == nullptr) return;
    std::vector<HexTile*> rings[3];
    for (HexTile* tile : grid.TileList()) {
        const int d = HexCoord::Distance(tile->Coord(), HexCoord::Zero);
        // Index 0 to 2 holds the tiles at distance 1 to 3. The centre tile belongs to the beacon,
        // and water takes no tower.
        if (d >= 1 && d <= 3 && tile->Terrain() != TerrainType::Water) rings[d - 1].push_back(tile);
    }
    // Sorted by bearing, so that stepping through a ring's list means walking round the ring.
    for (auto& ring : rings)
        std::stable_sort(ring.begin(), ring.end(), [](const HexTile* a, const HexTile* b) {
            return Angle(a->Owner().Position()) < Angle(b->Owner().Position());
        });
    // A few towers spread evenly round the ring two tiles out; more fill it, then the rings beyond and within.
    const std::vector<HexTile*>& middle = rings[1];
    std::vector<HexTile*> tiles;
    // A negative count is raised to 0 first; cast as it is, -1 would become a huge unsigned
    // number.
    const auto wanted = static_cast<std::size_t>(std::max(0, towerCount));
    if (wanted <= middle.size()) {
        // Multiplying before dividing spreads the picks: 8 towers on 12 tiles take indexes 0, 1,
        // 3, 4, 6, 7, 9 and 10. No index repeats, as wanted is at most the ring's size, and with 0
        // wanted the division is never reached.
        for (std::size_t i = 0; i < wanted; ++i) tiles.push_back(middle[i * middle.size() / wanted]);
    } else {
        // Ring indexes, not distances: two tiles out, then three, then one. If the tiles run out,
        // fewer towers stand than were wanted.
        for (int r : {1, 2, 0})
            for (HexTile* tile : rings[r])
                if (tiles.size() < wanted) tiles.push_back(tile);
    }
    const std::size_t kinds = std::size(TowerOrder);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        HexTile* tile = tiles[i];
        const BuildingDefinition* def = buildings.Find(TowerOrder[i % kinds]);
        // A skipped tile still uses up its turn, so the kinds after it keep their places.
        if (def == nullptr || tile->Occupant() != nullptr) continue;
        Building& b = p->Place(*def, *tile, true);
        Tower* tower = b.Owner().GetComponent<Tower>();
        if (tower == nullptr) continue;
        // Only the first round of kinds gets perks: the crossbow at index 0 does, the one at index
        // 8 does not.
        for (const Showcase& s : Perks)
            if (def->id == s.tower && i < kinds)
                if (const PerkDef* perk = defence.perks.Find(def->tower, s.perk)) tower->AddPerk({perk, s.tier});
    }
}

void TowerNightStage::SpawnOne(HexGrid& grid) {
    const std::vector<const EnemyDefinition*> kinds = defence.monsters.Kinds();
    if (kinds.empty()) return;
    // Measured afresh from the farthest tile, so the spawn circle fits an island of whatever size.
    float reach = 0;
    for (const HexTile* tile : grid.TileList())
        reach = std::max(reach, Math::DistanceXZ(tile->Owner().Position(), Vec3(0)));
    const float angle = Random::Range(0.0f, 2 * Math::Pi);
    const int pick = Random::Range(0, static_cast<int>(kinds.size()));
    const Vec3 at((reach + SeaMargin) * std::cos(angle), 0.12f, (reach + SeaMargin) * std::sin(angle));
    SceneObject& object = World::CreateObject(kinds[static_cast<std::size_t>(pick)]->displayName);
    object.SetPosition(at);
    auto& enemy = object.AddComponent<Enemy>();
    enemy.Init(*kinds[static_cast<std::size_t>(pick)], &grid, beacon.Get(), bank.Get(), nullptr, bodyMaterial,
               Resources::Load<Material>(FxMaterials::Glow), Resources::Load<Material>(FxMaterials::Dust));
    ++spawned;
}

void TowerNightStage::OnUpdate() {
    HexGrid* grid = HexGrid::Current();
    if (!ready || grid == nullptr) return;
    // While the stage is full, nextSpawn is left in the past, so a monster comes on the first
    // update with room.
    if (Time::Now() < nextSpawn || static_cast<int>(Enemy::Active().size()) >= maxAlive) return;
    // Counted from now and not from the missed due time, so a long frame is not followed by a rush
    // of late spawns.
    nextSpawn = Time::Now() + spawnEvery;
    for (int i = 0; i < spawnBurst && static_cast<int>(Enemy::Active().size()) < maxAlive; ++i) SpawnOne(*grid);
}
