#pragma once

#include "engine/core/math.h"
#include "harbor/logistics/harbor_job.h"
#include "island/hex/hex_coord.h"

#include <optional>
#include <vector>

class HarborBuildingState;
class IslandMap;

/// One porter as the dispatcher sees it: what it is doing, its home, the tile it last reached, its job and
/// its walk over the island in the grid's own space. The scene's porter model follows it; the porter itself
/// only walks, and reports when a walk ends. Runs on scaled time.
class HarborPorter {
public:
    enum class State { Idle, ToPickup, ToDrop, Returning };
    /// Porters stop this far from the last road tile toward the building they serve.
    static constexpr float TargetShare = 0.55f;
    /// A horse cart walks this much faster than a hand cart.
    static constexpr float WagonPace = 1.5f;

    /// Stands on its home's tile top; a null home stands at the dock with no place of its own.
    HarborPorter(int id, HarborBuildingState* home, HexCoord at, Vec3 position, float speed);

    int Id() const { return id; }
    State Current() const { return state; }
    /// Walking toward a waypoint, as opposed to standing.
    bool Walking() const { return state != State::Idle && index < points.size(); }

    /// Starts a walk along road tiles toward the target tile: a waypoint on each tile's top, then one part of
    /// the way to the target, so that the porter stops at the edge of the building's tile. Tiles off the
    /// island are left out.
    void Walk(const std::vector<HexCoord>& path, HexCoord target, const IslandMap& map, State next);
    /// Stands still; the idle time keeps counting from the last walk.
    void SetIdle();
    /// Moves for dt seconds; true on the frame the last waypoint is reached.
    bool Step(float dt, const IslandMap& map);

    HarborBuildingState* home = nullptr;
    HexCoord at;
    std::optional<HarborJob> job;
    float idleTime = 0;
    float speed = 0;
    bool wagon = false;
    /// Grid-local position and the horizontal walking direction.
    Vec3 position{0};
    Vec3 heading{0, 0, 1};
    /// How far it moved in the last step, for the cart's wheels.
    float moved = 0;

private:
    static constexpr float HeightEase = 25;
    static constexpr float MinTurn = 0.0001f;

    int id;
    State state = State::Idle;
    std::vector<Vec3> points;
    std::vector<HexCoord> coords;
    std::size_t index = 0;
};
