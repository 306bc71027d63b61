/*
 * Stores the tiles in the order they were added, with an index from coordinate to position, and
 * answers questions about steps, ground height, picking and light. Add, copying, moving and
 * assigning give the map a new id, so a holder of an old id can tell that the tiles may differ.
 * Changes of light set the tiles' lit flags and report the changed coordinates but leave the id
 * alone. Points and rays are in the island's local space.
 */
#include "island/terrain/island_map.h"

#include "engine/core/numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// Two tops this close are one picking level.
constexpr float PickLevelMerge = 0.01f;
// A ray's hit on a level belongs to a tile whose top lies this close to it.
constexpr float PickTolerance = 0.05f;
// Absorbs the rounding of heights built from float sums, so a step of exactly one road step joins.
constexpr float StepMargin = 0.001f;
// Walkers start ramping after this share of the way from the centre to a side.
constexpr float RampStart = 0.35f;
// Half the square root of 3: the distance from a hexagon's centre to the middle of a side, for a
// corner radius of 1.
constexpr float Apothem = 0.8660254f;

// Ids start at 1, so 0 is never handed out.
std::uint64_t NextMapId() {
    static std::uint64_t next = 1;
    return next++;
}

// Side e of a tile lies across this direction. Derived from the directions themselves rather than typed in,
// so the two can never disagree.
const std::array<int, 6>& EdgeToDirection() {
    static const std::array<int, 6> table = [] {
        std::array<int, 6> sides{};
        for (int d = 0; d < 6; ++d) {
            const Vec3 p = HexCoord::Zero.Neighbor(d).ToWorld(1.0f);
            const float angle = std::atan2(p.z, p.x) * Math::Rad2Deg;
            // Side k has its middle at 30 + 60k degrees. A direction at -30 degrees gives -1, and
            // since % keeps the sign in C++, 6 is added before the second % to reach side 5.
            const int side = ((Numbers::RoundToEven((angle - 30.0f) / 60.0f) % 6) + 6) % 6;
            sides[static_cast<std::size_t>(side)] = d;
        }
        return sides;
    }();
    return table;
}

}  // namespace

IslandMap::IslandMap(float size, float roadStep) : id(NextMapId()), hexSize(size), maxRoadStep(roadStep) {}

IslandMap::IslandMap(const IslandMap& other)
    : id(NextMapId()), hexSize(other.hexSize), maxRoadStep(other.maxRoadStep), seed(other.seed), tiles(other.tiles),
      index(other.index), lights(other.lights) {}

IslandMap::IslandMap(IslandMap&& other) noexcept
    : id(NextMapId()), hexSize(other.hexSize), maxRoadStep(other.maxRoadStep), seed(other.seed),
      tiles(std::move(other.tiles)), index(std::move(other.index)), lights(std::move(other.lights)) {
    // The source has lost its tiles, so its old id must not go on standing for them.
    other.id = NextMapId();
}

IslandMap& IslandMap::operator=(const IslandMap& other) {
    // The copy is complete before the move assignment touches this map, so a failed copy leaves it
    // as it was. The move also renews the id and drops the pick levels.
    if (this != &other) *this = IslandMap(other);
    return *this;
}

IslandMap& IslandMap::operator=(IslandMap&& other) noexcept {
    if (this == &other) return *this;
    id = NextMapId();
    other.id = NextMapId();
    hexSize = other.hexSize;
    maxRoadStep = other.maxRoadStep;
    seed = other.seed;
    tiles = std::move(other.tiles);
    index = std::move(other.index);
    lights = std::move(other.lights);
    pickLevelsValid = false;
    return *this;
}

// A tile at a known coordinate is replaced in place and keeps its position, so the index stays
// right.
void IslandMap::Add(const IslandTile& tile) {
    if (const std::optional<std::size_t> found = index.Find(tile.coord)) {
        tiles[*found] = tile;
    } else {
        // The size before push_back is the position the new tile will get.
        index.Set(tile.coord, tiles.size());
        tiles.push_back(tile);
    }
    id = NextMapId();
    pickLevelsValid = false;
}

// The pointer leads into the tile vector, so an Add that makes it grow can leave it dangling.
// Don't keep it across changes.
const IslandTile* IslandMap::Find(HexCoord coord) const {
    const std::optional<std::size_t> found = index.Find(coord);
    return found ? &tiles[*found] : nullptr;
}

int IslandMap::CountNeighbors(HexCoord coord, TerrainType terrain) const {
    int count = 0;
    for (int d = 0; d < 6; ++d)
        if (const IslandTile* n = Find(coord.Neighbor(d)); n != nullptr && n->terrain == terrain) ++count;
    return count;
}

bool IslandMap::IsLand(HexCoord coord) const {
    const IslandTile* tile = Find(coord);
    return tile != nullptr && IsLandTerrain(tile->terrain);
}

// Any side number works: -1 means side 5 and 7 means side 1.
HexCoord IslandMap::AcrossEdge(HexCoord coord, int side) {
    const int wrapped = ((side % 6) + 6) % 6;
    return coord.Neighbor(EdgeToDirection()[static_cast<std::size_t>(wrapped)]);
}

// Does not check that the two tiles are neighbours; that is up to the caller. The order of a and b
// makes no difference.
bool IslandMap::CanStep(HexCoord a, HexCoord b) const {
    const IslandTile* ta = Find(a);
    const IslandTile* tb = Find(b);
    if (ta == nullptr || tb == nullptr) return false;
    if (!IsLandTerrain(ta->terrain) || !IsLandTerrain(tb->terrain)) return false;
    return std::fabs(ta->topHeight - tb->topHeight) <= maxRoadStep + StepMargin;
}

float IslandMap::GroundHeightAt(Vec3 localPoint) const {
    const IslandTile* tile = Find(HexCoord::FromWorld(localPoint, hexSize));
    return tile == nullptr ? SeaLevel : tile->topHeight;
}

// Starts from the tile's own height and adds a ramp towards each land neighbour within road reach.
// Each tile covers half the step, so tops at 1.0 and 1.4 meet at 1.2 in the middle of their shared
// side.
float IslandMap::SmoothGroundHeightAt(Vec3 localPoint) const {
    const HexCoord c = HexCoord::FromWorld(localPoint, hexSize);
    const IslandTile* tile = Find(c);
    if (tile == nullptr) return SeaLevel;
    const float h = tile->topHeight;
    const Vec3 centre = c.ToWorld(hexSize);
    const Vec2 offset(localPoint.x - centre.x, localPoint.z - centre.z);
    const float apothem = hexSize * Apothem;
    float ramp = 0;
    for (int d = 0; d < 6; ++d) {
        const HexCoord nc = c.Neighbor(d);
        const IslandTile* n = Find(nc);
        if (n == nullptr || !IsLandTerrain(n->terrain)) continue;
        const float step = n->topHeight - h;
        const float rise = std::fabs(step);
        // A larger step stays a sheer edge, and an almost level one needs no ramp.
        if (rise < StepMargin || rise > maxRoadStep + StepMargin) continue;
        const Vec3 towards = nc.ToWorld(hexSize) - centre;
        const Vec2 u = Math::Normalize(Vec2(towards.x, towards.z));
        // 0 until 35 percent of the way to the side and 1 at the side itself; at 67.5 percent it
        // is 0.5.
        const float s = Math::Clamp01((glm::dot(offset, u) / apothem - RampStart) / (1.0f - RampStart));
        // The smoothstep curve is flat at both ends, so there is no kink where the ramp begins or
        // crosses into the next tile.
        ramp += step * (3.0f * s * s - 2.0f * s * s * s) * 0.5f;
    }
    return h + ramp;
}

// The distinct top heights, highest first, built on demand and kept until the tiles change.
const std::vector<float>& IslandMap::PickLevels() const {
    if (pickLevelsValid) return pickLevels;
    pickLevels.clear();
    for (const IslandTile& tile : tiles) {
        const bool known = std::any_of(pickLevels.begin(), pickLevels.end(),
                                       [&](float level) { return std::fabs(level - tile.topHeight) < PickLevelMerge; });
        // The first height seen stands for all within 0.01 of it, which is why PickTile compares
        // with a wider tolerance.
        if (!known) pickLevels.push_back(tile.topHeight);
    }
    std::stable_sort(pickLevels.begin(), pickLevels.end(), [](float a, float b) { return a > b; });
    pickLevelsValid = true;
    return pickLevels;
}

// Crosses the ray with the plane of each level from the top down, so a ray from above meets raised
// tiles before the lower ground behind them. Only tops can be hit, not the sides of tiles.
const IslandTile* IslandMap::PickTile(Vec3 localOrigin, Vec3 direction) const {
    for (float level : PickLevels()) {
        // A level ray never crosses a plane of constant height, and dividing by its y would fail.
        if (std::fabs(direction.y) <= std::numeric_limits<float>::denorm_min()) continue;
        const float t = (level - localOrigin.y) / direction.y;
        // Written as a negation so that NaN is rejected along with hits at or behind the origin.
        if (!(t > 0)) continue;
        const Vec3 hit = localOrigin + direction * t;
        const IslandTile* tile = Find(HexCoord::FromWorld(hit, hexSize));
        // Otherwise the ray crosses this plane over a tile of another height, and the next level
        // is tried.
        if (tile != nullptr && std::fabs(tile->topHeight - level) < PickTolerance) return tile;
    }
    return nullptr;
}

// The owner's address is only compared, as the key of its one light; a second call moves that
// light. Returns the tiles whose state changed.
std::vector<HexCoord> IslandMap::SetLightSource(const void* owner, HexCoord center, int radius) {
    auto existing = std::find_if(lights.begin(), lights.end(), [&](const LightSource& s) { return s.owner == owner; });
    if (existing != lights.end()) {
        existing->center = center;
        existing->radius = radius;
    } else {
        lights.push_back({owner, center, radius});
    }
    return RecomputeLighting();
}

std::vector<HexCoord> IslandMap::RemoveLightSource(const void* owner) {
    auto existing = std::find_if(lights.begin(), lights.end(), [&](const LightSource& s) { return s.owner == owner; });
    if (existing == lights.end()) return {};
    lights.erase(existing);
    return RecomputeLighting();
}

// Starts from all sources rather than adding or subtracting one, so a tile under two lights stays
// lit when one goes. The radius is inclusive: 0 lights just the centre tile.
std::vector<HexCoord> IslandMap::RecomputeLighting() {
    std::vector<HexCoord> changed;
    for (IslandTile& tile : tiles) {
        const bool lit = std::any_of(lights.begin(), lights.end(), [&](const LightSource& s) {
            return HexCoord::Distance(tile.coord, s.center) <= s.radius;
        });
        if (lit == tile.lit) continue;
        tile.lit = lit;
        changed.push_back(tile.coord);
    }
    return changed;
}
