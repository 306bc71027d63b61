#pragma once

#include "island/hex/hex_coord.h"

#include <optional>
#include <vector>

class HarborIsland;
class HarborLayout;

/// One stroke of the road tool: the tile where it began, the tile the pointer last reached, and the tiles
/// that a road between them would pave, found as a shortest walk over tiles that can carry a road.
/// Existing roads on the walk are crossed but not listed, so only new tiles are previewed and paid for.
/// It only plans; the build tool paves.
class HarborRoadStroke {
public:
    /// Aims the stroke at a tile: the first tile aimed at starts it, every later one becomes its end and
    /// the walk is searched again. A tile that cannot carry a road, the current end and a tile off the
    /// island change nothing, and false is returned. An end the search cannot reach leaves the walk empty
    /// while the start stays. The island and the layout are read, never kept.
    bool Aim(HexCoord tile, const HarborIsland& island, const HarborLayout& layout);
    /// Forgets start, end and walk.
    void Clear();

    std::optional<HexCoord> Start() const { return start; }
    std::optional<HexCoord> End() const { return end; }
    /// The new road tiles from start to end.
    const std::vector<HexCoord>& Tiles() const { return tiles; }

    /// A tile a road may run over: on the island, neither water nor rock nor steep, without a building and
    /// not the old beacon's.
    static bool Passable(HexCoord tile, const HarborIsland& island, const HarborLayout& layout);

private:
    void Search(const HarborIsland& island, const HarborLayout& layout);

    std::optional<HexCoord> start;
    std::optional<HexCoord> end;
    std::vector<HexCoord> tiles;
};
