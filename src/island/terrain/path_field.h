#pragma once

#include "engine/core/math.h"
#include "island/terrain/cost_field.h"
#include "island/terrain/terrain_type.h"

#include <memory>
#include <vector>

class IslandMap;
struct IslandTile;

/// Monsters do not search a path each: they walk down a cost-to-goal field, one per goal, built once per
/// island and shared by every monster heading there. Forest slows them, rock blocks them, water carries
/// them, and with the tower rules on a steep climb toward the goal costs extra. Main thread only.
class PathField {
public:
    /// A monster's speed on forest, as a share of its own.
    static constexpr float ForestSpeed = 0.3f;
    /// Rises up to this much cost nothing extra.
    static constexpr float FreeClimb = 0.3f;

    /// The monsters' speed factor on a terrain.
    static float SpeedOn(TerrainType terrain);
    /// Everything but rock can be entered.
    static bool Passable(TerrainType terrain);
    /// The rise when stepping from one tile onto another, when the climb rules are on and it exceeds the free
    /// climb; otherwise 0.
    static float Climb(const IslandTile& from, const IslandTile& onto);

    /// The scene hands the tower rules' switch down at start; climbs are free while it is off. Changing it
    /// empties the cache, since every field's costs depend on it.
    static void SetClimbRules(bool on);
    static bool ClimbRules() { return climbRules; }

    /// The cached field of a goal on this island, built on first request. A request for another island empties
    /// the cache first. The field stays valid for whoever holds it, even after the cache lets it go.
    static std::shared_ptr<const CostField> Get(const IslandMap& map, HexCoord goal);
    /// A new field for the goal: empty when the goal has no tile.
    static CostField Build(const IslandMap& map, HexCoord goal);
    /// Forgets every field; a newly generated island starts without any.
    static void Clear();

    /// The cheapest neighbour strictly below from, the lowest direction winning ties. False, with next = from,
    /// at the goal and for a tile off the field.
    static bool NextStep(const CostField& field, HexCoord from, HexCoord& next);
    /// The field's tile whose centre lies nearest to a world point (a monster still out at sea or off the
    /// field). False only for an empty field.
    static bool NearestEntry(const IslandMap& map, const CostField& field, Vec3 worldPoint, HexCoord& entry,
                             const Mat4& gridToWorld = Mat4(1.0f));
    /// The route from start down the field as world points, each just above its tile's top, at most maxSteps
    /// of them. A route from a field tile ends on the goal.
    static std::vector<Vec3> Trace(const IslandMap& map, const CostField& field, HexCoord start, int maxSteps,
                                   const Mat4& gridToWorld = Mat4(1.0f));

private:
    static inline bool climbRules = true;
};
