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

std::optional<std::vector<HexCoord>> HarborRoadPaths::FindPath(HexCoord from, HexCoord to) const {
    // The road tiles a walk may start or end on: the tile itself when it is a road, and the roads one may
    // step to from it.
    auto ends = [this](HexCoord at) {
        std::vector<HexCoord> found;
        if (layout.IsRoad(at)) found.push_back(at);
        for (int dir = 0; dir < DirectionCount; ++dir) {
            const HexCoord n = at.Neighbor(dir);
            if (layout.IsRoad(n) && map.CanStep(at, n)) found.push_back(n);
        }
        return found;
    };
    const std::vector<HexCoord> goalList = ends(to);
    if (goalList.empty()) return std::nullopt;
    const std::unordered_set<HexCoord> goals(goalList.begin(), goalList.end());

    std::unordered_map<HexCoord, HexCoord> cameFrom;
    std::unordered_set<HexCoord> seen;
    std::deque<HexCoord> queue;
    for (HexCoord root : ends(from))
        if (seen.insert(root).second) queue.push_back(root);
    while (!queue.empty()) {
        const HexCoord at = queue.front();
        queue.pop_front();
        if (goals.count(at) > 0) {
            std::vector<HexCoord> path{at};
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
