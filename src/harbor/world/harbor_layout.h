#pragma once

#include "harbor/world/harbor_world_view.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class HarborIsland;
struct HarborBuildingDef;
struct HarborCatalog;
struct HarborSave;

/// The harbor as it stands on the island: the live buildings in placement order, one to a tile, and the road
/// tiles in paving order. A tile is a building, a road or free, never two of them. It answers the rules'
/// questions about the network: a building is connected when it stands next to the dock or next to a road
/// that a chain of joinable road steps links to the dock.
class HarborLayout : public HarborWorldView {
public:
    /// What a rebuild from the save found.
    struct Rebuilt {
        std::optional<HexCoord> dock;
        std::optional<HexCoord> records;
        std::optional<HexCoord> shipyard;
        /// Stored buildings and roads that were dropped: unknown kind, missing tile or a taken tile.
        int skipped = 0;
    };

    /// The island must outlive the layout.
    explicit HarborLayout(const HarborIsland& island);
    ~HarborLayout() override;
    HarborLayout(const HarborLayout&) = delete;
    HarborLayout& operator=(const HarborLayout&) = delete;

    /// Places a building on a free tile; the caller has checked the tile. The definition must outlive it.
    HarborBuildingState& AddBuilding(const HarborBuildingDef& def, HexCoord at);
    /// Takes the building off its tile and hands it over; null when none stands there.
    std::unique_ptr<HarborBuildingState> TakeBuilding(HexCoord at);
    HarborBuildingState* BuildingAt(HexCoord at) const;
    bool IsRoad(HexCoord at) const { return roadSet.count(at) > 0; }
    /// Paves a free tile; the caller has checked the tile.
    void AddRoad(HexCoord at);
    /// False when there was no road.
    bool RemoveRoad(HexCoord at);
    const std::vector<HexCoord>& Roads() const { return roads; }
    /// A building stands there, or it is the old beacon's tile.
    bool BlocksWalking(HexCoord at) const;
    /// Live buildings that are not fixed.
    int CountBuilt() const;
    HexCoord DockCoord() const { return dockCoord; }
    /// A free walkable neighbour of c that is not `avoid`, nearest to the dock first; c itself when none
    /// is free, none when c is off the island.
    std::optional<HexCoord> FreeNeighbor(HexCoord c, std::optional<HexCoord> avoid = std::nullopt) const;

    /// Replaces everything with the save's buildings (their state restored, counts repaired) and roads.
    Rebuilt Rebuild(const HarborSave& save, const HarborCatalog& catalog);

    std::span<HarborBuildingState* const> Buildings() const override { return pointers; }
    int RoadCount() const override { return static_cast<int>(roads.size()); }
    bool TouchesNetwork(HexCoord tile) const override;

private:
    void ComputeReach() const;

    const HarborIsland& island;
    std::vector<std::unique_ptr<HarborBuildingState>> owned;
    std::vector<HarborBuildingState*> pointers;
    std::unordered_map<HexCoord, HarborBuildingState*> byTile;
    std::vector<HexCoord> roads;
    std::unordered_set<HexCoord> roadSet;
    HexCoord dockCoord{0, 0};
    // Roads linked to the dock; recomputed on the first question after a change.
    mutable std::unordered_set<HexCoord> reached;
    mutable bool reachDirty = true;
};
