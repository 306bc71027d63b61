#pragma once

#include "island/hex/hex_coord.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

/// Where each tile of a table stands in it, found from the tile's coordinate with one read. It keeps a
/// rectangle of axial coordinates around every coordinate set so far, a slot for each; an island is compact,
/// so few slots go unused, and the whole index of one fits in a few cache lines where a hash table spreads
/// its buckets and nodes over the heap.
class HexIndex {
public:
    /// The position set for coord, or nothing.
    std::optional<std::size_t> Find(HexCoord coord) const {
        const std::optional<std::size_t> slot = SlotOf(coord);
        if (!slot || slots[*slot] == Empty) return std::nullopt;
        return slots[*slot];
    }
    /// Sets or replaces the position of coord, widening the rectangle to take it in.
    void Set(HexCoord coord, std::size_t position);
    void Clear();

private:
    static constexpr std::uint32_t Empty = UINT32_MAX;

    std::optional<std::size_t> SlotOf(HexCoord coord) const {
        const std::int64_t q = std::int64_t{coord.q} - qMin;
        const std::int64_t r = std::int64_t{coord.r} - rMin;
        if (q < 0 || r < 0 || q >= width || r >= height) return std::nullopt;
        const auto slot = static_cast<std::size_t>(r * width + q);
        // A table moved from keeps its bounds but no slots.
        if (slot >= slots.size()) return std::nullopt;
        return slot;
    }

    std::int64_t qMin = 0;
    std::int64_t rMin = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::vector<std::uint32_t> slots;
};
