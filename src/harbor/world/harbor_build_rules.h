#pragma once

#include "island/hex/hex_coord.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class HarborBuildingState;
class HarborIsland;
class HarborLayout;
class HarborRules;
struct HarborBuildingDef;
struct HarborResident;

/// How the player changes the harbor: building, paving, undoing and demolishing, and putting residents to
/// work. Each change first asks its check, which returns the player's refusal text; a refused change leaves
/// everything as it was and says why through the outbox. An allowed change cannot fail. A tile is given as
/// a coordinate; none, or one off the island, is "no tile".
class HarborBuildRules {
public:
    /// Everything must outlive the rules.
    HarborBuildRules(HarborRules& rules, HarborLayout& layout, const HarborIsland& island);

    /// The first rule the tile breaks for this kind, or none. Without checkCost the price is not asked.
    std::optional<std::string> Validate(const HarborBuildingDef& def, std::optional<HexCoord> tile,
                                        bool checkCost) const;
    /// Pays and places the building; null, with a toast and a sound, when refused.
    HarborBuildingState* Build(const HarborBuildingDef& def, std::optional<HexCoord> tile);

    std::optional<std::string> ValidateRoad(std::optional<HexCoord> tile) const;
    /// A road here could be stepped to from some neighbouring road or building, or has no such neighbour.
    bool RoadCanJoin(HexCoord tile) const;
    /// Paves one tile. The save is not asked to be written: a stroke of roads is written once, when the
    /// build tool confirms it.
    bool BuildRoad(std::optional<HexCoord> tile, bool quiet);
    /// Takes back the given roads with the full price; tiles without a road are skipped.
    void UndoRoads(std::span<const HexCoord> tiles);

    /// Removes a road (half its wood back) or a building that is not fixed (half its price back, and
    /// everything inside it and at its door goes to the dock). False with a toast otherwise.
    bool Demolish(std::optional<HexCoord> tile);

    /// Residents who work in no live building, in save order.
    std::vector<HarborResident> FreeResidents() const;
    /// Puts the named resident to work in the building, taking them out of any other.
    void AssignResident(HarborBuildingState& building, std::string_view name);
    void UnassignResident(HarborBuildingState& building);

    /// Told just before a demolished building is destroyed, so the porters drop its jobs and its model
    /// collapses.
    std::function<void(HarborBuildingState&)> onRemoving;

private:
    void RemoveBuilding(HexCoord at);
    void Refuse(const std::string& text);

    HarborRules& rules;
    HarborLayout& layout;
    const HarborIsland& island;
};
