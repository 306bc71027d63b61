#pragma once

#include "engine/core/math.h"
#include "island/hex/hex_coord.h"

#include <optional>

/// The ground the avatar walks on, as the harbor island answers for it: its tiles, their heights, where the
/// terrain ramps, and where buildings stand. The harbor root hands one to the avatar; tests use a small one.
class HarborWalkGround {
public:
    struct Tile {
        bool water = false;
        float topHeight = 0;
    };

    virtual ~HarborWalkGround() = default;

    virtual float HexSize() const = 0;
    /// A world point in the grid's own space.
    virtual Vec3 ToLocal(Vec3 world) const = 0;
    /// Nothing where the island has no tile.
    virtual std::optional<Tile> TileAt(HexCoord coord) const = 0;
    /// An island whose neighbouring tiles differ little in height, so that only some steps are allowed.
    virtual bool Gentle() const = 0;
    /// On a gentle island: whether one may walk between the two neighbouring tiles.
    virtual bool CanStep(HexCoord from, HexCoord to) const = 0;
    /// The height of the ground under a world point, ramped between tiles of small height differences.
    virtual float GroundAt(Vec3 world) const = 0;
    /// A building stands on the tile, or it is the island centre.
    virtual bool BlocksWalking(HexCoord coord) const = 0;
};
