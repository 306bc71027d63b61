#pragma once

#include "island/buildings/tower_type.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

class Building;
class BuildingPlacer;
class HexGrid;
class HexTile;
class ResourceBank;
class SurvivorManager;
class UpgradeManager;
struct BuildingDefinition;

/// A player at the keyboard of a run scene, one frame at a time. It answers every choice that opens (the
/// boat, the dawn chest, the perk cards, the first-run guide's cards and skip buttons) and, by day, builds
/// and upgrades through the build tool's and the upgrade manager's own checks, paying what a player pays.
/// It reads only what the screen shows a player: the stock, the lit tiles, the lane posts, the buildings.
class BotPlayer {
public:
    enum class Policy {
        /// Economy first, then towers around the beacon along the lanes, houses when beds run short, and
        /// upgrades with what is left.
        Sensible,
        /// Answers the choices and builds nothing.
        Nothing,
    };

    /// A player's taste in towers: one kind built first whenever it may be, or one kind never built.
    struct TowerTaste {
        std::optional<TowerType> prefer;
        std::optional<TowerType> without;
    };

    /// Game seconds between two looks at the island by day: a player does not build every frame.
    static constexpr float ThinkSeconds = 0.5f;

    explicit BotPlayer(Policy chosen, TowerTaste towers = {}, bool traced = false)
        : policy(chosen), taste(towers), trace(traced) {}

    /// Called before each frame of the scene.
    void Act();

    /// Towers placed by the bot, by kind.
    const std::array<int, TowerTypeCount>& TowersBuilt() const { return towersBuilt; }

private:
    void AnswerChoices();
    void AnswerGuide();
    void Flash() const;
    void Think();
    void Trace(const std::string& line) const;
    bool Build(BuildingPlacer& placer, const BuildingDefinition& def);
    HexTile* BestTile(const BuildingPlacer& placer, const BuildingDefinition& def) const;
    float TowerScore(const BuildingPlacer& placer, const BuildingDefinition& def, const HexTile& tile) const;
    /// Hex steps from the beacon at which a tower of this kind stands best.
    static float RingOf(const BuildingDefinition& def, const BuildingPlacer& placer);
    /// The tiles still dark that a tower of this kind would light from that tile.
    static int DarkTilesLit(const HexGrid& grid, const BuildingDefinition& def, const HexTile& tile);
    const BuildingDefinition* NextTower(const BuildingPlacer& placer) const;
    bool Upgrade(BuildingPlacer& placer, UpgradeManager& upgrades, const ResourceBank& bank);
    void AssignIdle(SurvivorManager& people, const BuildingPlacer& placer) const;

    Policy policy;
    TowerTaste taste;
    /// Prints each building, upgrade and pick as it is made.
    bool trace = false;
    float nextThink = 0;
    std::array<int, TowerTypeCount> towersBuilt{};
};
