#pragma once

#include "engine/core/math.h"
#include "island/hex/hex_coord.h"
#include "island/terrain/terrain_type.h"

#include <functional>
#include <optional>
#include <string>

class Building;
class BuildingPlacer;
class BuildingWorker;
class HexGrid;
struct TooltipFrame;

/// The tip of the tile under the mouse: a building's level, state, health, worker and output, or an empty
/// tile's terrain, light and whether it may be built on. Only drawn when no widget chose a tip in the pass.
class TooltipTile {
public:
    /// What the tip reads beyond the grid and the build tool; each may be missing.
    struct Links {
        HexGrid* grid = nullptr;
        BuildingPlacer* placer = nullptr;
        /// The level of the beacon on the centre tile; 0 without a beacon.
        int beaconLevel = 0;
        /// A survivor is being sent to work, or the dawn chest, an arrival or a perk choice is choosing.
        bool assigningOrChoosing = false;
        /// The worker's name. Empty: none shown.
        std::function<std::string(const BuildingWorker&)> workerName;
        /// The building can take a worker. Empty: none can.
        std::function<bool(const Building&)> canEmploy;
        /// A tower's day and night reach. Empty: its definition's.
        std::function<std::optional<Vec2>(const Building&)> towerRanges;
    };

    /// An empty tile as the tip sees it.
    struct Ground {
        HexCoord coord;
        TerrainType terrain = TerrainType::Grass;
        bool lit = false;
        bool buildable = false;
    };

    static constexpr Vec2 Offset{20, 20};

    /// Draws the tip of the hovered tile, unless a widget set its own, a kind is being placed, the
    /// pointer is over the interface, a choice or an assignment is under way, or it is an empty tile
    /// touched while building is not allowed.
    static void Draw(TooltipFrame& frame, const Links& links);
    static std::string GroundText(const Ground& ground, const Links& links);
    static std::string BuildingText(const Building& building, const Links& links);
};
