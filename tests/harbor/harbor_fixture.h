/*
 * Gives harbor tests a world and a catalogue made without any data files or map. A test takes a
 * definition from `SmallCatalog`, puts it down with `FixtureWorld::Place`, and hands the world to
 * the rules, which see it through the `HarborWorldView` interface. Roads are a bare number and
 * connection is a set of tiles, so neither follows from where buildings stand.
 */
#pragma once

#include "harbor/catalog/harbor_catalog.h"
#include "harbor/save/harbor_save.h"
#include "harbor/world/harbor_building_state.h"
#include "harbor/world/harbor_rules.h"
#include "harbor/world/harbor_world_view.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

/// A world of hand-placed buildings: a building is connected when its tile is in `reached`.
class FixtureWorld : public HarborWorldView {
public:
    // The span looks into `pointers`, so a later `Place` can leave it dangling; ask again after
    // placing.
    std::span<HarborBuildingState* const> Buildings() const override { return pointers; }
    int RoadCount() const override { return roads; }
    bool TouchesNetwork(HexCoord tile) const override { return reached.count({tile.q, tile.r}) > 0; }

    // The returned reference stays valid while more buildings are placed, because each state has
    // its own heap allocation and only the pointers move. Passing false for `connected` just skips
    // the insert: a tile that is already in `reached` stays connected.
    HarborBuildingState& Place(const HarborBuildingDef& def, HexCoord at, bool connected = true) {
        owned.push_back(std::make_unique<HarborBuildingState>(def, at));
        pointers.push_back(owned.back().get());
        if (connected) reached.insert({at.q, at.r});
        return *owned.back();
    }

    int roads = 0;
    std::set<std::pair<int, int>> reached;

private:
    std::vector<std::unique_ptr<HarborBuildingState>> owned;
    std::vector<HarborBuildingState*> pointers;
};

/// A small catalogue made in code: a dock, a house, a garden, a fishery, a bakery and two worker kinds.
inline HarborCatalog SmallCatalog() {
    HarborCatalog catalog;
    // The id doubles as the name, and `setup` runs last, so it can override both. Fields it leaves
    // alone keep the defaults of `HarborBuildingDef`, as the bakery's output amount does.
    auto add = [&catalog](const char* id, auto setup) {
        HarborBuildingDef def;
        def.id = id;
        def.name = id;
        setup(def);
        catalog.buildings.push_back(def);
    };
    add("dock", [](HarborBuildingDef& d) {
        d.fixedBuilding = true;
        d.workers = 0;
        d.housing = 4;
        d.carriers = 2;
        d.category = HarborCategory::Special;
    });
    add("house", [](HarborBuildingDef& d) {
        d.workers = 0;
        d.housing = 4;
        d.foodConsumer = true;
        d.cost = {{HarborGood::Wood, 5}};
    });
    add("garden", [](HarborBuildingDef& d) { d.workers = 0; });
    add("fishery", [](HarborBuildingDef& d) {
        d.produces = true;
        d.output = HarborGood::Fish;
        d.outputAmount = 1;
        d.interval = 10;
    });
    add("bakery", [](HarborBuildingDef& d) {
        d.produces = true;
        d.output = HarborGood::Bread;
        d.inputs = {{HarborGood::Wheat, 2}};
        d.interval = 10;
    });
    add("porters", [](HarborBuildingDef& d) {
        d.workers = 4;
        d.carriers = 3;
    });
    add("workshop", [](HarborBuildingDef& d) { d.workers = 2; });
    add("clocktower", [](HarborBuildingDef& d) { d.workers = 0; });
    // The one technology in the catalogue, with a price of 2.
    HarborTechDef smoking;
    smoking.id = "smoking";
    smoking.name = "熏鱼";
    smoking.cost = 2;
    catalog.techs.push_back(smoking);
    return catalog;
}
