/*
 * Searches water hexes cheapest first for a way from the dock to the open sea and turns it into a
 * curve that can be sampled by distance. Build picks a water hex beside the dock, searches outward
 * to the limit ring, then follows the parents back from there, so the points run from sea to
 * berth. It rounds the corners and fills along with the running length at each point. At uses
 * those lengths to turn a share of the route into a position. Until Build has found a route, At
 * returns the zero vector.
 */
#include "harbor/world/harbor_ship_route.h"

#include "island/hex/hex_coord.h"
#include "island/terrain/island_map.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_map>

namespace {

constexpr int DirectionCount = 6;

// Replaces each segment by the points at quarter and 1 - quarter along it, which cuts the corners.
// Both ends are kept, so the curve still meets the berth exactly. n points become 2n: 3 points
// give two per segment plus the ends, 6 in all.
std::vector<Vec3> Smooth(const std::vector<Vec3>& in, float quarter) {
    if (in.size() < 2) return in;
    std::vector<Vec3> out{in.front()};
    for (std::size_t i = 0; i + 1 < in.size(); ++i) {
        const Vec3 p = in[i];
        const Vec3 q = in[i + 1];
        out.push_back(p + quarter * (q - p));
        out.push_back(p + (1 - quarter) * (q - p));
    }
    out.push_back(in.back());
    return out;
}

}  // namespace

void HarborShipRoute::Build(const IslandMap& map, int mapRadius, Vec3 dock, Vec3 dockDir, Vec3 berth, float seaLevel) {
    // Cleared first, so the early returns below leave an empty route and not the previous one.
    points.clear();
    along.clear();
    length = 0;
    const float size = map.HexSize();
    const int limit = mapRadius + RimMargin;
    const HexCoord dockHex = HexCoord::FromWorld(dock, size);
    auto water = [&map, limit](HexCoord c) {
        // A hex without a tile counts as water, so this limit is what keeps the search finite.
        if (HexCoord::Distance(c, HexCoord::Zero) > limit) return false;
        const IslandTile* tile = map.Find(c);
        return tile == nullptr || tile->terrain == TerrainType::Water;
    };
    auto seaPoint = [size, seaLevel](HexCoord c) { return Math::WithY(c.ToWorld(size), seaLevel - SeaDepth); };
    auto landCount = [&map](HexCoord c) {
        int land = 0;
        for (int dir = 0; dir < DirectionCount; ++dir) {
            const IslandTile* tile = map.Find(c.Neighbor(dir));
            if (tile != nullptr && tile->terrain != TerrainType::Water) ++land;
        }
        return land;
    };

    std::optional<HexCoord> start;
    // Starting below every real value lets a water hex behind the dock, with a negative dot
    // product, still be taken when no better one exists. On a tie the lower direction stays.
    float bestFacing = -std::numeric_limits<float>::infinity();
    for (int dir = 0; dir < DirectionCount; ++dir) {
        const HexCoord n = dockHex.Neighbor(dir);
        if (!water(n)) continue;
        const float facing = glm::dot(Math::Normalize(seaPoint(n) - dock), dockDir);
        if (facing > bestFacing) {
            bestFacing = facing;
            start = n;
        }
    }
    if (!start) return;

    // Cheapest first; the open list keeps its order, so ties go to the hex that joined first.
    std::unordered_map<HexCoord, float> cost{{*start, 0.0f}};
    std::unordered_map<HexCoord, HexCoord> parent;
    std::vector<HexCoord> open{*start};
    std::optional<HexCoord> goal;
    while (!open.empty()) {
        auto cheapest = std::ranges::min_element(open, {}, [&cost](HexCoord c) { return cost[c]; });
        const HexCoord at = *cheapest;
        open.erase(cheapest);
        // Tested when a hex leaves the open list, not when it is first reached, because its cost
        // is final only then.
        if (HexCoord::Distance(at, HexCoord::Zero) >= limit) {
            goal = at;
            break;
        }
        for (int dir = 0; dir < DirectionCount; ++dir) {
            const HexCoord n = at.Neighbor(dir);
            if (!water(n)) continue;
            // A hex in open water costs 1, one beside two land tiles 1 + 2.5 * 2 = 6, so five open
            // hexes are still cheaper than that one.
            const float next = cost[at] + 1 + ShorePenalty * static_cast<float>(landCount(n));
            auto known = cost.find(n);
            if (known != cost.end() && next >= known->second) continue;
            cost[n] = next;
            parent[n] = at;
            // A hex whose cost dropped while it waits is not added twice; min_element reads its
            // new cost from the map.
            if (std::ranges::find(open, n) == open.end()) open.push_back(n);
        }
    }
    if (!goal) return;

    std::vector<Vec3> raw;
    const Vec3 goalPoint = seaPoint(*goal);
    const Vec3 centre = seaPoint(HexCoord::Zero);
    const Vec3 outward = Math::Normalize(Vec3(goalPoint.x - centre.x, 0, goalPoint.z - centre.z));
    raw.push_back(goalPoint + outward * OpenSeaRun);
    // The start has no parent, since its cost of 0 cannot be undercut, and that ends the walk.
    for (HexCoord c = *goal;;) {
        raw.push_back(seaPoint(c));
        auto up = parent.find(c);
        if (up == parent.end()) break;
        c = up->second;
    }
    raw.push_back(berth);
    // Each pass doubles the count: 5 raw points become 10, then 20.
    for (int pass = 0; pass < SmoothPasses; ++pass) raw = Smooth(raw, Quarter);

    points = std::move(raw);
    along.push_back(0);
    for (std::size_t i = 1; i < points.size(); ++i)
        along.push_back(along.back() + glm::distance(points[i - 1], points[i]));
    length = along.back();
}

Vec3 HarborShipRoute::At(float k) const {
    if (points.empty()) return Vec3(0);
    const float target = Math::Clamp01(k) * length;
    // Finds the first point whose running length reaches target. With along 0, 4, 10 and k 0.7,
    // target is 7, which lies in the segment from 4 to 10 at t 0.5. MinSegment keeps two
    // coinciding points from causing a division by zero.
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (along[i] < target) continue;
        const float t = Math::Clamp01((target - along[i - 1]) / std::max(MinSegment, along[i] - along[i - 1]));
        return points[i - 1] + (points[i] - points[i - 1]) * t;
    }
    return points.back();
}

float HarborShipRoute::SailSeconds(float routeLength) {
    // At pace 5 a route of 50 takes 10 seconds; one of 20 would take 4 and is raised to 6, one of
    // 100 would take 20 and is cut to 14.
    return std::clamp(routeLength / SailPace, MinSailSeconds, MaxSailSeconds);
}
