/*
 * Moves one porter along a list of waypoints and reports when the last is reached. Walk fills
 * points and coords in step, so one index serves both, and Step advances it by at most one
 * waypoint per call. The owner must react to the true that Step returns, because later calls on
 * the finished walk return false.
 */
#include "harbor/logistics/harbor_porter.h"

#include "island/terrain/island_map.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {
std::optional<Vec3> TopOf(const IslandMap& map, HexCoord c) {
    const IslandTile* tile = map.Find(c);
    if (tile == nullptr) return std::nullopt;
    return c.ToWorld(map.HexSize()) + Vec3(0, tile->topHeight, 0);
}
}  // namespace

HarborPorter::HarborPorter(int porterId, HarborBuildingState* homeBuilding, HexCoord tile, Vec3 standing,
                           float walkSpeed)
    : home(homeBuilding), at(tile), speed(walkSpeed), position(standing), id(porterId) {}

void HarborPorter::Walk(const std::vector<HexCoord>& path, HexCoord target, const IslandMap& map, State next) {
    state = next;
    idleTime = 0;
    points.clear();
    coords.clear();
    for (HexCoord c : path) {
        if (std::optional<Vec3> top = TopOf(map, c)) {
            points.push_back(*top);
            coords.push_back(c);
        }
    }
    const std::optional<Vec3> goal = TopOf(map, target);
    const std::optional<Vec3> last = path.empty() ? std::nullopt : TopOf(map, path.back());
    // The last waypoint lies 55% of the way from the final road tile to the target's centre, yet
    // it is recorded as the target tile. After arrival the porter therefore counts as being at the
    // building.
    if (goal && last) {
        points.push_back(*last + (*goal - *last) * TargetShare);
        coords.push_back(target);
    }
    index = 0;
}

void HarborPorter::SetIdle() {
    state = State::Idle;
    points.clear();
    coords.clear();
    index = 0;
}

bool HarborPorter::Step(float dt, const IslandMap& map) {
    moved = 0;
    if (state == State::Idle) {
        idleTime += dt;
        return false;
    }
    if (index >= points.size()) return false;
    const float step = dt * speed * (wagon ? WagonPace : 1.0f);
    const Vec3 target = points[index];
    Vec3 flat(target.x - position.x, 0, target.z - position.z);
    const float distance = glm::length(flat);
    const Vec3 before = position;
    // Also covers a distance of zero, which the division below could not take. Any step left over
    // is dropped.
    if (step >= distance) {
        position.x = target.x;
        position.z = target.z;
        at = coords[index];
        ++index;
    } else {
        position += flat / distance * step;
    }
    const float ground = map.SmoothGroundHeightAt(Vec3(position.x, 0, position.z));
    // Height eases toward the ground instead of jumping: in 0.04 s it closes about 63% of the gap.
    position.y += (ground - position.y) * Math::Clamp01(1 - std::exp(-HeightEase * dt));
    if (distance * distance > MinTurn) heading = flat / distance;
    moved = Math::DistanceXZ(position, before);
    return index >= points.size();
}
