#pragma once

#include "island/hex/hex_coord.h"
#include "island/hex/hex_index.h"

#include <cstddef>
#include <utility>
#include <vector>

/// The cost of walking from each tile to one goal; the goal holds 0 and tiles that cannot reach it are
/// absent. Entries keep the order in which the tiles were first reached.
class CostField {
public:
    using Entry = std::pair<HexCoord, float>;

    /// The cost from a tile, or null when the tile cannot reach the goal.
    const float* Find(HexCoord coord) const;
    bool Contains(HexCoord coord) const { return index.Find(coord).has_value(); }
    std::size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    const std::vector<Entry>& Entries() const { return entries; }

    /// Sets a tile's cost; a tile new to the field goes last in the order.
    void Set(HexCoord coord, float cost);

private:
    std::vector<Entry> entries;
    HexIndex index;
};
