/*
 * Plans a road with a breadth-first search from the first tile aimed at to the latest one. Aim
 * filters the tile, fixes the start once and reruns Search, which rebuilds the list from nothing.
 * Clear has to come between two roads, or the next would still grow from the old start.
 */
#include "harbor_ui/build_tool/harbor_road_stroke.h"

#include "harbor/world/harbor_island.h"
#include "harbor/world/harbor_layout.h"
#include "island/terrain/island_map.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace {
constexpr int DirectionCount = 6;
}  // namespace

bool HarborRoadStroke::Passable(HexCoord tile, const HarborIsland& island, const HarborLayout& layout) {
    const IslandTile* found = island.Map().Find(tile);
    if (found == nullptr) return false;
    if (found->terrain == TerrainType::Water || found->terrain == TerrainType::Rock || found->steep) return false;
    return tile != HarborIsland::Centre && layout.BuildingAt(tile) == nullptr;
}

bool HarborRoadStroke::Aim(HexCoord tile, const HarborIsland& island, const HarborLayout& layout) {
    if (end == tile) return false;
    if (!Passable(tile, island, layout)) return false;
    if (!start) start = tile;
    end = tile;
    Search(island, layout);
    return true;
}

void HarborRoadStroke::Search(const HarborIsland& island, const HarborLayout& layout) {
    tiles.clear();
    const HexCoord from = *start;
    const HexCoord target = *end;
    // Parents of every tile reached; the start is its own parent.
    std::unordered_map<HexCoord, HexCoord> parents{{from, from}};
    std::deque<HexCoord> open{from};
    bool reached = from == target;
    while (!open.empty() && !reached) {
        const HexCoord at = open.front();
        open.pop_front();
        for (int dir = 0; dir < DirectionCount && !reached; ++dir) {
            const HexCoord next = at.Neighbor(dir);
            // A tile enters parents when it is queued, so it is never queued twice; as every step
            // counts the same, its first parent lies on a shortest walk.
            if (parents.count(next) > 0 || !Passable(next, island, layout) || !island.Map().CanStep(at, next)) continue;
            parents.emplace(next, at);
            open.push_back(next);
            reached = next == target;
        }
    }
    if (!reached) return;
    // Runs from the end back to the start. With start A, an existing road B and end C it collects
    // C, A, which the reversal turns into A, C.
    for (HexCoord at = target;; at = parents.at(at)) {
        if (!layout.IsRoad(at)) tiles.push_back(at);
        if (at == from) break;
    }
    std::reverse(tiles.begin(), tiles.end());
}

void HarborRoadStroke::Clear() {
    start.reset();
    end.reset();
    tiles.clear();
}
