#pragma once

#include "harbor/harbor_fixture.h"
#include "harbor/world/harbor_build_rules.h"
#include "harbor/world/harbor_island.h"
#include "harbor/world/harbor_layout.h"
#include "island/hex/hex_area.h"
#include "island/terrain/island_map.h"

/// A round island of radius 4 inside a ring of sea: a sand shore on ring 4, grass inside, a rock and a
/// forest tile on the east side.
inline IslandMap RoundIsland(int seed = 7) {
    IslandMap map(1.0f, 0.3f);
    map.SetSeed(seed);
    for (HexCoord c : HexCoord::Area(HexCoord::Zero, 5)) {
        const int ring = HexCoord::Distance(c, HexCoord::Zero);
        const TerrainType terrain = ring == 5 ? TerrainType::Water : ring == 4 ? TerrainType::Sand : TerrainType::Grass;
        map.Add({c, terrain, terrain == TerrainType::Water ? 0.1f : 1.2f, false, false});
    }
    map.Add({{2, 0}, TerrainType::Rock, 1.2f, false, false});
    map.Add({{2, -2}, TerrainType::Forest, 1.2f, false, false});
    return map;
}

inline HarborStoredBuilding Stored(const char* id, int q, int r) {
    HarborStoredBuilding b;
    b.id = id;
    b.q = q;
    b.r = r;
    return b;
}

/// SmallCatalog with the other two fixed buildings and kinds that need forest, water and an iron deposit.
inline HarborCatalog WorldCatalog() {
    HarborCatalog catalog = SmallCatalog();
    auto add = [&catalog](const char* id, auto setup) {
        HarborBuildingDef def;
        def.id = id;
        def.name = id;
        setup(def);
        catalog.buildings.push_back(def);
    };
    auto fixed = [](HarborBuildingDef& d) {
        d.fixedBuilding = true;
        d.workers = 0;
    };
    add("records", fixed);
    add("shipyard", fixed);
    add("lumber", [](HarborBuildingDef& d) {
        d.need = HarborNeed::Forest;
        d.cost = {{HarborGood::Wood, 5}};
        d.gold = 3;
    });
    add("pier", [](HarborBuildingDef& d) { d.need = HarborNeed::Water; });
    add("ironmine", [](HarborBuildingDef& d) {
        d.need = HarborNeed::Deposit;
        d.deposit = HarborDeposit::Iron;
    });
    add("smelter", [](HarborBuildingDef& d) {
        d.produces = true;
        d.output = HarborGood::Iron;
    });
    return catalog;
}

/// A whole harbor without a scene: the island, its layout, the rules and the build rules over one save.
struct HarborWorld {
    explicit HarborWorld(IslandMap islandMap = RoundIsland()) : map(std::move(islandMap)) { island.GenerateDeposits(); }

    IslandMap map;
    HarborCatalog catalog = WorldCatalog();
    HarborSave save;
    HarborIsland island{map};
    HarborLayout layout{island};
    HarborRules rules{save, catalog, layout};
    HarborBuildRules build{rules, layout, island};
};
