#pragma once

#include "island/hex/hex_coord.h"

#include <optional>
#include <unordered_map>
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

    /// The pieces the roads fall into: every road tile with the number of its piece. Valid until the roads
    /// change.
    using Pieces = std::unordered_map<HexCoord, int>;
    Pieces FindPieces() const;
    /// Whether FindPath would find a walk, answered from the pieces without searching.
    bool Joined(const Pieces& pieces, HexCoord from, HexCoord to) const;

private:
    /// The road tiles a walk may start or end on: the tile itself when it is a road, and the roads one may
    /// step to from it.
    std::vector<HexCoord> Ends(HexCoord at) const;

    const HarborLayout& layout;
    const IslandMap& map;
};
