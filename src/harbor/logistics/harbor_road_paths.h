#pragma once

#include "island/hex/hex_coord.h"

#include <optional>
#include <vector>

class HarborLayout;
class IslandMap;

/// The shortest walk over the harbor's roads, as porters take it. A path runs from the road next to the
/// start (or the start's own road) to the road next to the target (or the target's own road); the porter
/// covers the last stretch itself. Every step is one the island allows. Searched on demand only.
class HarborRoadPaths {
public:
    /// Both must outlive the paths.
    HarborRoadPaths(const HarborLayout& layout, const IslandMap& map);

    /// The road tiles of the walk, both ends included; none when the roads do not join the two tiles.
    /// Among equally short walks the one found first by direction order wins.
    std::optional<std::vector<HexCoord>> FindPath(HexCoord from, HexCoord to) const;

private:
    const HarborLayout& layout;
    const IslandMap& map;
};
