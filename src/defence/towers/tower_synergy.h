#pragma once

#include "defence/towers/synergy_site.h"
#include "defence/towers/tower_bonus.h"

#include <optional>
#include <string>
#include <vector>

struct IslandTile;

/// Where a tower or a house stands matters: high ground reaches further, some neighbours on the six
/// surrounding tiles add speed, range, damage or burning hits, and neighbouring houses add beds. A switch
/// read once at start turns the bonuses off (the path field's climb cost obeys it too); the high-ground test
/// and the build preview's hint answer either way.
class TowerSynergy {
public:
    static constexpr std::string_view SwitchKey = "debug_rules_off";
    /// The most beds that neighbouring houses add.
    static constexpr int MaxHousingBonus = 2;

    static bool RulesOn() { return rulesOn; }
    /// Reads the switch from the preferences; runs once before the first scene loads.
    static void ReadSwitch();

    /// A land tile whose top is at most 0.05 below the central plateau. False for a missing tile.
    static bool IsHighGround(const IslandTile* tile, float centerHeight);

    /// The bonus of a tower of this kind at a coordinate, among the given sites (self left out). The tile
    /// at that coordinate decides the high ground; it may be null. Empty for a non-tower or with the rules
    /// off.
    static TowerBonus For(TowerType kind, HexCoord at, const IslandTile* tile, float centerHeight,
                          const std::vector<SynergySite>& sites, const void* self);
    /// The beds that neighbouring houses add to a house with these beds: 0 for a non-house or with the
    /// rules off, else one for each neighbouring house, at most MaxHousingBonus.
    static int HousingBonus(int housing, HexCoord at, const std::vector<SynergySite>& sites, const void* self);
    /// The build preview's hint of what a new building of this kind would gain beside its neighbours;
    /// nothing when it would gain nothing.
    static std::optional<std::string> GivesTo(TowerType kind, int housing, float supportSpeed, HexCoord at,
                                              const std::vector<SynergySite>& sites);

    /// The living sites at distance one from a coordinate, in list order, self left out.
    static std::vector<const SynergySite*> Neighbors(HexCoord at, const std::vector<SynergySite>& sites,
                                                     const void* self);

private:
    static inline bool rulesOn = true;
};
