#pragma once

#include "defence/defence_catalogs.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "island/buildings/building_catalog.h"

#include <memory>

class BuildingPlacer;
class DayNightCycle;
class Health;
class HexGrid;
class Material;
class ResourceBank;

/// Sets the night's stage once the island exists: the beacon with its light at the centre, the eight towers
/// on the ring of tiles round it (a few with perks, so their auras and volleys show), and a steady stream
/// of monsters from the sea, never more than maxAlive at once. The benchmark's busy night uses it too.
class TowerNightStage : public Component {
public:
    Handle<BuildingPlacer> placer;
    Handle<DayNightCycle> cycle;
    Handle<ResourceBank> bank;
    /// Towers of the eight kinds in turn; the first eight spread round the ring two tiles out.
    int towerCount = 8;
    int maxAlive = 40;
    float spawnEvery = 0.45f;
    /// Monsters spawned at most in one frame.
    int spawnBurst = 1;

    int Spawned() const { return spawned; }
    bool Ready() const { return ready; }

private:
    void OnStart() override;
    void OnUpdate() override;

    void PlaceBeacon(HexGrid& grid);
    void PlaceTowers(HexGrid& grid);
    void SpawnOne(HexGrid& grid);

    BuildingCatalog buildings;
    DefenceCatalogs defence;
    bool ready = false;
    Handle<Health> beacon;
    std::shared_ptr<Material> bodyMaterial;
    float nextSpawn = 0;
    int spawned = 0;
};
