#pragma once

#include "engine/core/math.h"
#include "harbor/catalog/harbor_deposit.h"
#include "harbor/save/harbor_stored_building.h"
#include "island/hex/hex_coord.h"
#include "island/terrain/terrain_type.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class IslandMap;
struct HarborSave;
struct IslandTile;

/// What the harbor lays on its island before anything is built: the land queries every placement rule
/// uses, the ore deposits (the same for the same seed at every start, so they are never saved), the tiles of
/// the dock, the records house and the shipyard of a new harbor, and the repair that keeps the shipyard near
/// the dock. Reads the island only; every query answers for coordinates off the island.
class HarborIsland {
public:
    static constexpr std::string_view DockId = "dock";
    static constexpr std::string_view RecordsId = "records";
    static constexpr std::string_view ShipyardId = "shipyard";
    static constexpr HexCoord Centre{0, 0};
    /// The goal a new harbor starts with.
    static constexpr std::string_view FirstGoal = "跟着「引导」一步步把港口拾掇起来";

    /// The map must outlive this.
    explicit HarborIsland(const IslandMap& map);

    const IslandMap& Map() const { return map; }
    /// Every tile that is not water, by q and then r, both ascending.
    std::vector<const IslandTile*> LandTiles() const;
    /// Some neighbour is water or lies off the island.
    bool Coastal(HexCoord c) const;
    /// Neighbours that exist and have the terrain.
    int CountAdjacent(HexCoord c, TerrainType type) const;
    /// The tile exists and is neither water nor rock.
    bool Walkable(HexCoord c) const;
    /// The tile's grid-local centre.
    Vec3 Position(HexCoord c) const;

    /// Places the ore deposits from the island's seed; called once per start, before buildings are restored.
    void GenerateDeposits();
    HarborDeposit DepositAt(HexCoord c) const;
    const std::unordered_map<HexCoord, HarborDeposit>& Deposits() const { return deposits; }
    /// "铁矿", "煤", "黏土", "金矿"; empty for anything else.
    static std::string_view DepositName(HarborDeposit deposit);

    /// Dock, records house and shipyard of this island, in that order, with only id and tile set. Empty
    /// when the island has no land.
    std::vector<HarborStoredBuilding> PresetBuildings() const;
    /// The best shipyard tile for a dock: on the coast, 2 to 4 steps away, off the dock's land path to the
    /// centre. None when no tile qualifies.
    std::optional<HexCoord> PickShipyard(HexCoord dock, const std::unordered_set<HexCoord>* taken) const;
    /// A walk over walkable tiles from `from` to the centre that never enters `avoid` exists.
    bool LandPathAvoiding(HexCoord from, HexCoord avoid) const;
    /// Moves a stored shipyard that stands too far from the dock or cuts its path inland; its stock moves
    /// with it. Returns whether it moved.
    bool MoveShipyardNearDock(HarborSave& save) const;
    /// Lays out a save that was never set up: the presets, the starting stock and the first goal.
    void FirstTimeSetup(HarborSave& save) const;

private:
    bool Candidate(const IslandTile& tile) const;
    std::unordered_set<HexCoord> InlandPath(HexCoord dock) const;

    const IslandMap& map;
    std::unordered_map<HexCoord, HarborDeposit> deposits;
};
