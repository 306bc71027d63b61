/*
 * Answers where a building kind may stand, whether it is a support tower and what it yields, from
 * its own fields and the map.
 */
#include "island/buildings/building_definition.h"

#include "engine/core/numbers.h"
#include "island/terrain/island_map.h"

#include <algorithm>

bool BuildingDefinition::IsSupportTower() const {
    return tower == TowerType::Burn || tower == TowerType::Slow || tower == TowerType::Windmill ||
           tower == TowerType::Flare;
}

bool BuildingDefinition::AllowsTerrain(TerrainType terrain) const {
    return std::find(allowedTerrain.begin(), allowedTerrain.end(), terrain) != allowedTerrain.end();
}

// With baseAmount 2, bonusPerTile 1 and three matching neighbours the result is 5. Extreme data
// stops at the integer limit instead of overflowing.
int BuildingDefinition::ProductionAt(const IslandMap& map, HexCoord coord) const {
    if (!produces) return 0;
    const int neighbours = map.CountNeighbors(coord, bonusTerrain);
    return Numbers::AddSaturating(baseAmount, Numbers::MultiplySaturating(bonusPerTile, neighbours));
}
