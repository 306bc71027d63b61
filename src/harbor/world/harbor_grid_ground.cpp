/*
 * Answers the walker's ground questions by passing each one on: terrain, heights and steps come
 * from the grid, obstacles from the layout. It keeps no copy, so a change in either shows at the
 * next call.
 */
#include "harbor/world/harbor_grid_ground.h"

#include "engine/core/scene_object.h"
#include "harbor/world/harbor_layout.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/island_map.h"

HarborGridGround::HarborGridGround(const HexGrid& g, const HarborLayout& l) : grid(g), layout(l) {}

float HarborGridGround::HexSize() const {
    return grid.Map().HexSize();
}

Vec3 HarborGridGround::ToLocal(Vec3 world) const {
    return grid.Owner().InverseTransformPoint(world);
}

// Nullopt means no tile exists there, which differs from a water tile.
std::optional<HarborWalkGround::Tile> HarborGridGround::TileAt(HexCoord coord) const {
    const IslandTile* tile = grid.Map().Find(coord);
    if (tile == nullptr) return std::nullopt;
    return Tile{tile->terrain == TerrainType::Water, tile->topHeight};
}

bool HarborGridGround::Gentle() const {
    return grid.settings.gentleTerrain;
}

// The layout is not asked here; buildings count only through BlocksWalking.
bool HarborGridGround::CanStep(HexCoord from, HexCoord to) const {
    return grid.CanStep(from, to);
}

float HarborGridGround::GroundAt(Vec3 world) const {
    return grid.SmoothGroundHeightAt(world);
}

bool HarborGridGround::BlocksWalking(HexCoord coord) const {
    return layout.BlocksWalking(coord);
}
