/*
 * Works out the cost from every reachable tile to a goal with Dijkstra's algorithm, run outward
 * from the goal, and reads routes from the result by stepping to ever cheaper neighbours. Get
 * keeps one finished field per goal for a single island at a time, and Build does the search. The
 * cache and the climb switch are shared by all callers, so a change of either the island or the
 * switch drops the cached fields.
 */
#include "island/terrain/path_field.h"

#include "island/terrain/island_map.h"

#include <cstdint>
#include <limits>
#include <set>
#include <tuple>
#include <unordered_map>

namespace {

constexpr float ForestCost = 1.0f / PathField::ForestSpeed;
// A climb of one full terrace (0.7) adds 0.35 to the step onto it.
constexpr float ClimbUnit = 0.7f;
constexpr float ClimbCostPerUnit = 0.35f;
// Route points float just above the ground so the lines drawn along them are not buried in it.
constexpr float RouteLift = 0.12f;

struct Cache {
    std::uint64_t mapId = 0;
    std::unordered_map<HexCoord, std::shared_ptr<const CostField>> fields;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// The inverse of SpeedOn, so costs measure walking time. A step costs the mean of its two tiles:
// plain to forest is (1 + 3.33) / 2, about 2.17.
float StandCost(TerrainType terrain) {
    return terrain == TerrainType::Forest ? ForestCost : 1.0f;
}

Vec3 TileWorldPosition(const Mat4& gridToWorld, HexCoord coord, float hexSize) {
    return Vec3(gridToWorld * Vec4(coord.ToWorld(hexSize), 1.0f));
}

}  // namespace

float PathField::SpeedOn(TerrainType terrain) {
    return terrain == TerrainType::Forest ? ForestSpeed : 1.0f;
}

bool PathField::Passable(TerrainType terrain) {
    return terrain != TerrainType::Rock;
}

float PathField::Climb(const IslandTile& from, const IslandTile& onto) {
    const float rise = onto.topHeight - from.topHeight;
    // A rise of exactly FreeClimb is free, but beyond it the whole rise counts, not just the
    // excess: 0.4 returns 0.4. Going down returns 0.
    return climbRules && rise > FreeClimb ? rise : 0.0f;
}

void PathField::SetClimbRules(bool on) {
    if (climbRules == on) return;
    climbRules = on;
    Clear();
}

std::shared_ptr<const CostField> PathField::Get(const IslandMap& map, HexCoord goal) {
    Cache& cache = TheCache();
    // The id changes whenever a tile is added or replaced, so fields from before such a change are
    // not served.
    if (cache.mapId != map.Id()) {
        cache.mapId = map.Id();
        cache.fields.clear();
    }
    auto& slot = cache.fields[goal];
    // A goal without a tile gets an empty field, which is cached like any other.
    if (!slot) slot = std::make_shared<const CostField>(Build(map, goal));
    return slot;
}

CostField PathField::Build(const IslandMap& map, HexCoord goal) {
    CostField field;
    if (map.Find(goal) == nullptr) return field;
    // The goal's own terrain is not tested, so a goal on rock still gets a field leading to it.
    field.Set(goal, 0.0f);
    // Ordered by cost, then q, then r, so equal costs settle in a fixed order. A tile has at most one entry:
    // a cheaper cost replaces its old one.
    std::set<std::tuple<float, int, int>> open;
    open.emplace(0.0f, goal.q, goal.r);
    while (!open.empty()) {
        const auto [cost, q, r] = *open.begin();
        open.erase(open.begin());
        const HexCoord c(q, r);
        // Neither this lookup nor the tile lookup below can be null: a coordinate is queued only
        // after its tile was found and its cost set.
        const float known = *field.Find(c);
        if (known < cost) continue;
        const IslandTile& here = *map.Find(c);
        for (int d = 0; d < 6; ++d) {
            const HexCoord n = c.Neighbor(d);
            const IslandTile* there = map.Find(n);
            if (there == nullptr || !Passable(there->terrain)) continue;
            // Monsters walk from n onto c, so the climb counts upward toward the goal only.
            const float step = (StandCost(there->terrain) + StandCost(here.terrain)) * 0.5f +
                               Climb(*there, here) / ClimbUnit * ClimbCostPerUnit;
            // From plain ground onto a plain tile 0.7 higher, the step is 1 + 0.7 / 0.7 * 0.35 =
            // 1.35; the way back down costs 1.
            const float candidate = known + step;
            const float* old = field.Find(n);
            if (old != nullptr && !(candidate < *old)) continue;
            // Must come before Set: the queue entry is found by its exact old cost, which Set
            // overwrites.
            if (old != nullptr) open.erase({*old, n.q, n.r});
            field.Set(n, candidate);
            open.emplace(candidate, n.q, n.r);
        }
    }
    return field;
}

void PathField::Clear() {
    Cache& cache = TheCache();
    cache.fields.clear();
    cache.mapId = 0;
}

bool PathField::NextStep(const CostField& field, HexCoord from, HexCoord& next) {
    next = from;
    const float* own = field.Find(from);
    if (own == nullptr) return false;
    // Starting from the tile's own cost admits only strictly cheaper neighbours, so repeated steps
    // cannot circle.
    float best = *own;
    for (int d = 0; d < 6; ++d) {
        const HexCoord n = from.Neighbor(d);
        if (const float* cost = field.Find(n); cost != nullptr && *cost < best) {
            next = n;
            best = *cost;
        }
    }
    return !(next == from);
}

bool PathField::NearestEntry(const IslandMap& map, const CostField& field, Vec3 worldPoint, HexCoord& entry,
                             const Mat4& gridToWorld) {
    entry = HexCoord::Zero;
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (const auto& [coord, cost] : field.Entries()) {
        // A field can outlive the island state it was built for, so its tiles may be gone from
        // this map.
        if (map.Find(coord) == nullptr) continue;
        const Vec3 offset = TileWorldPosition(gridToWorld, coord, map.HexSize()) - worldPoint;
        // Squared distance gives the same order as distance and needs no root.
        const float d = glm::dot(offset, offset);
        if (d < best) {
            entry = coord;
            best = d;
            found = true;
        }
    }
    return found;
}

std::vector<Vec3> PathField::Trace(const IslandMap& map, const CostField& field, HexCoord start, int maxSteps,
                                   const Mat4& gridToWorld) {
    std::vector<Vec3> points;
    // maxSteps counts points, the start included: 1 gives just the start, and 0 or less gives
    // none.
    for (int step = 0; step < maxSteps; ++step) {
        if (const IslandTile* tile = map.Find(start))
            points.push_back(TileWorldPosition(gridToWorld, start, map.HexSize()) +
                             Vec3(0.0f, tile->topHeight + RouteLift, 0.0f));
        HexCoord next;
        // The current tile's point is already stored, so stopping at the goal still leaves the
        // goal as the last point.
        if (!NextStep(field, start, next)) break;
        start = next;
    }
    return points;
}
