#pragma once

#include "harbor/logistics/harbor_logistics.h"
#include "harbor/world/harbor_world_fixture.h"

#include <initializer_list>

/// A harbor on the round island with a dock on the south shore at (0, 4) and its porters. Lay puts the
/// buildings and roads down as a save would, connects them and lets the porters sync; Run plays frames of
/// the network, production and the porters the way a harbor session does.
struct LogisticsWorld : HarborWorld {
    static constexpr float Step = 1.0f / 60.0f;
    static constexpr HexCoord Dock{0, 4};

    explicit LogisticsWorld(IslandMap shore = RoundIsland()) : HarborWorld(std::move(shore)) {
        // Nothing is made unless a test asks for it, so the goods on the island stay what the test put there.
        for (HarborBuildingDef& def : catalog.buildings)
            if (def.produces) def.interval = 1e6f;
        build.onRemoving = [this](HarborBuildingState& b) { logistics.OnBuildingRemoved(b); };
    }

    void Lay(std::initializer_list<HarborStoredBuilding> placed, std::initializer_list<HexCoord> roadTiles) {
        save.buildings = {Stored("dock", Dock.q, Dock.r)};
        save.buildings.insert(save.buildings.end(), placed.begin(), placed.end());
        save.roads.clear();
        for (HexCoord c : roadTiles) save.roads.emplace_back("road", c);
        layout.Rebuild(save, catalog);
        rules.economy.RecomputeNetwork();
        logistics.Sync();
    }

    HarborBuildingState& At(HexCoord c) { return *layout.BuildingAt(c); }

    void Run(float seconds) {
        for (float t = 0; t < seconds; t += Step) {
            rules.Produce(Step);
            if (rules.NetworkRecomputed()) {
                logistics.Sync();
                logistics.OnRoadsChanged();
            }
            logistics.Update(Step);
        }
    }

    /// Every unit of the good wherever it is: the dock, doors, stores and carts.
    int Everywhere(HarborGood good) const {
        int total = save.Goods(good);
        for (const HarborBuildingState* b : layout.Buildings()) {
            total += b->Stock(good);
            if (b->Def().produces && b->Def().output == good) total += b->output;
        }
        for (const auto& p : logistics.Porters())
            if (p->job && p->job->picked && p->job->good == good) total += p->job->amount;
        return total;
    }

    /// A fresh porter standing on the tile, for scoring jobs from there.
    HarborPorter Porter(HexCoord at) const { return HarborPorter(0, nullptr, at, Vec3(0), catalog.carrierSpeed); }

    HarborLogistics logistics{rules, layout, map};
};
