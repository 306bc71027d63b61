/*
 * Answers whether two tiles are connected by road and finds the way between them. Both questions
 * start from Ends, which turns a tile into the road tiles where a walk can begin or finish.
 * FindPieces labels each connected stretch once, so Joined can rule out many pairs cheaply before
 * FindPath searches for one. Nothing is cached here, so pieces must be found again after the roads
 * change.
 */
#include "harbor/logistics/harbor_road_paths.h"

#include "harbor/world/harbor_layout.h"
#include "island/terrain/island_map.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <unordered_set>

namespace {
constexpr int DirectionCount = 6;
}

HarborRoadPaths::HarborRoadPaths(const HarborLayout& l, const IslandMap& m) : layout(l), map(m) {}

// A building's tile is usually no road itself, so its steppable road neighbours stand in for it.
// An empty result means no walk can touch the tile.
std::vector<HexCoord> HarborRoadPaths::Ends(HexCoord at) const {
    std::vector<HexCoord> found;
    if (layout.IsRoad(at)) found.push_back(at);
    for (int dir = 0; dir < DirectionCount; ++dir) {
        const HexCoord n = at.Neighbor(dir);
        if (layout.IsRoad(n) && map.CanStep(at, n)) found.push_back(n);
    }
    return found;
}

HarborRoadPaths::Pieces HarborRoadPaths::FindPieces() const {
    Pieces pieces;
    int next = 0;
    for (HexCoord start : layout.Roads()) {
        // The insertion doubles as the visited test: a tile that already has a number belongs to
        // an earlier stretch. Two separate roads get 0 and 1.
        if (!pieces.emplace(start, next).second) continue;
        std::deque<HexCoord> queue{start};
        while (!queue.empty()) {
            const HexCoord at = queue.front();
            queue.pop_front();
            for (int dir = 0; dir < DirectionCount; ++dir) {
                const HexCoord n = at.Neighbor(dir);
                if (layout.IsRoad(n) && map.CanStep(at, n) && pieces.emplace(n, next).second) queue.push_back(n);
            }
        }
        ++next;
    }
    return pieces;
}

bool HarborRoadPaths::Joined(const Pieces& pieces, HexCoord from, HexCoord to) const {
    const std::vector<HexCoord> starts = Ends(from);
    const std::vector<HexCoord> goals = Ends(to);
    for (HexCoord a : starts)
        for (HexCoord b : goals) {
            auto pa = pieces.find(a);
            auto pb = pieces.find(b);
            if (pa != pieces.end() && pb != pieces.end() && pa->second == pb->second) return true;
        }
    return false;
}

std::optional<std::vector<HexCoord>> HarborRoadPaths::FindPath(HexCoord from, HexCoord to) const {
    const std::vector<HexCoord> goalList = Ends(to);
    if (goalList.empty()) return std::nullopt;
    const std::unordered_set<HexCoord> goals(goalList.begin(), goalList.end());

    std::unordered_map<HexCoord, HexCoord> cameFrom;
    std::unordered_set<HexCoord> seen;
    std::deque<HexCoord> queue;
    // All starting tiles enter the queue together, so the breadth-first search finds the path with
    // the fewest tiles from whichever start is best.
    for (HexCoord root : Ends(from))
        if (seen.insert(root).second) queue.push_back(root);
    while (!queue.empty()) {
        const HexCoord at = queue.front();
        queue.pop_front();
        if (goals.count(at) > 0) {
            std::vector<HexCoord> path{at};
            // Starting tiles have no entry in cameFrom, which ends the walk back. It collects D,
            // C, B, A, and the reversal gives A to D.
            for (auto step = cameFrom.find(at); step != cameFrom.end(); step = cameFrom.find(step->second))
                path.push_back(step->second);
            std::reverse(path.begin(), path.end());
            return path;
        }
        for (int dir = 0; dir < DirectionCount; ++dir) {
            const HexCoord n = at.Neighbor(dir);
            if (!layout.IsRoad(n) || !map.CanStep(at, n) || !seen.insert(n).second) continue;
            cameFrom[n] = at;
            queue.push_back(n);
        }
    }
    return std::nullopt;
}
