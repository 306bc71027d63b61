#pragma once

#include "harbor_ui/actors/harbor_walk_ground.h"

class HarborLayout;
class HexGrid;

/// The harbor island as the avatar walks it: the grid's tiles and heights, and the layout's buildings and
/// old beacon in the way. Both must outlive it.
class HarborGridGround : public HarborWalkGround {
public:
    HarborGridGround(const HexGrid& grid, const HarborLayout& layout);

    float HexSize() const override;
    Vec3 ToLocal(Vec3 world) const override;
    std::optional<Tile> TileAt(HexCoord coord) const override;
    bool Gentle() const override;
    bool CanStep(HexCoord from, HexCoord to) const override;
    float GroundAt(Vec3 world) const override;
    bool BlocksWalking(HexCoord coord) const override;

private:
    const HexGrid& grid;
    const HarborLayout& layout;
};
