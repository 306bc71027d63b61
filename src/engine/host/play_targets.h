#pragma once

#include "engine/core/math.h"

#include <functional>
#include <optional>

/// What the play-test driver can aim at besides texts and pixels. The game fills these in when it wires
/// its scenes; an empty one means there is nothing of that kind to aim at.
class PlayTargets {
public:
    /// The tile at axial coordinates q, r as a point in pixels from the top left of the framebuffer, or
    /// nothing when there is no such tile or it is off screen.
    static inline std::function<std::optional<Vec2>(int q, int r)> Tile;
    /// Where a finger goes, in the same pixels, for a building being placed to land on tile q, r: a touch
    /// screen aims a little above the fingertip. Nothing when that point is off screen.
    static inline std::function<std::optional<Vec2>(int q, int r)> FingerForTile;
};
