#pragma once

#include "engine/core/math.h"

#include <array>
#include <cstddef>
#include <string>

class HexArea;

/// Axial coordinate of a flat-topped hex tile: the key of the island's tiles, light sources, path fields and
/// every saved position. The third cube coordinate is s = -q - r. Positions are grid-local: x and z on the
/// ground, y up, a tile's centre at y = 0. The size taken by the conversions is a tile's outer radius.
struct HexCoord {
    int q = 0;
    int r = 0;

    constexpr HexCoord() = default;
    constexpr HexCoord(int qValue, int rValue) : q(qValue), r(rValue) {}

    /// The island centre, where the beacon stands.
    static const HexCoord Zero;
    static constexpr float Sqrt3 = 1.7320508f;
    /// The six neighbour offsets. Direction 0 lies at 30 degrees, and each next one 60 degrees further
    /// clockwise seen from above (atan2(z, x) falls by 60).
    static const std::array<HexCoord, 6> Directions;

    /// The neighbour in direction dir, 0..5; any other dir is taken modulo 6.
    HexCoord Neighbor(int dir) const;
    /// Number of hex steps between two tiles.
    static int Distance(HexCoord a, HexCoord b);

    /// The tile centre in grid-local space, at height 0.
    Vec3 ToWorld(float size) const;
    /// The tile containing a ground-plane point; its y is ignored. Size must be positive.
    static HexCoord FromWorld(Vec3 p, float size);
    /// Cube rounding of fractional axial coordinates. Halves round to even, and where two rounding errors
    /// tie, q is kept before r.
    static HexCoord Round(float qf, float rf);

    /// Every coordinate within radius steps of center, q ascending, then r ascending; nothing for a negative
    /// radius. Island generation draws its random numbers in this order, so the order must never change.
    static HexArea Area(HexCoord center, int radius);

    /// "(q, r)", as in "(3, -2)". Tile objects are named from it.
    std::string ToString() const;

    /// Saved as {"q": .., "r": ..}, through the records' field lists.
    template <typename Fields>
    void Describe(Fields& f) {
        f("q", q);
        f("r", r);
    }

    friend constexpr bool operator==(HexCoord a, HexCoord b) = default;
    friend constexpr HexCoord operator+(HexCoord a, HexCoord b) { return {a.q + b.q, a.r + b.r}; }
};

inline constexpr HexCoord HexCoord::Zero{0, 0};

template <>
struct std::hash<HexCoord> {
    std::size_t operator()(HexCoord c) const noexcept {
        // Unsigned, so a large q wraps instead of overflowing.
        return static_cast<std::size_t>((static_cast<unsigned>(c.q) * 397u) ^ static_cast<unsigned>(c.r));
    }
};
