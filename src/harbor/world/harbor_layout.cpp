/*
 * Keeps the harbor's buildings and roads in several parallel containers and answers connection
 * questions from a cached flood fill. Each change to a building or road marks that cache dirty,
 * and the fill runs again only when TouchesNetwork next needs it. Rebuild empties the containers
 * and replays the save through AddBuilding and AddRoad, so stored and newly placed pieces take the
 * same path. The dock's coordinate, taken over in Rebuild, is both the start of the fill and the
 * point FreeNeighbor measures from.
 */
#include "harbor/world/harbor_layout.h"

#include "engine/core/log.h"
#include "harbor/catalog/harbor_building_def.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/save/harbor_save.h"
#include "harbor/world/harbor_building_state.h"
#include "harbor/world/harbor_island.h"
#include "island/terrain/island_map.h"

#include <algorithm>
#include <deque>

namespace {
constexpr int DirectionCount = 6;
}

HarborLayout::HarborLayout(const HarborIsland& i) : island(i) {}

HarborLayout::~HarborLayout() = default;

// The state lives on the heap, so the raw pointers in pointers and byTile stay valid when owned
// grows and moves its elements. All three containers must change together, here and in
// TakeBuilding.
HarborBuildingState& HarborLayout::AddBuilding(const HarborBuildingDef& def, HexCoord at) {
    owned.push_back(std::make_unique<HarborBuildingState>(def, at));
    pointers.push_back(owned.back().get());
    byTile[at] = owned.back().get();
    reachDirty = true;
    return *owned.back();
}

std::unique_ptr<HarborBuildingState> HarborLayout::TakeBuilding(HexCoord at) {
    auto found = byTile.find(at);
    if (found == byTile.end()) return nullptr;
    HarborBuildingState* building = found->second;
    byTile.erase(found);
    pointers.erase(std::find(pointers.begin(), pointers.end(), building));
    auto own = std::find_if(owned.begin(), owned.end(), [building](const auto& b) { return b.get() == building; });
    // The slot has to be found by pointer before the move, because moving out leaves it null.
    // Erasing then drops the empty slot, keeps the others in placement order, and the building
    // lives on in taken.
    std::unique_ptr<HarborBuildingState> taken = std::move(*own);
    owned.erase(own);
    reachDirty = true;
    return taken;
}

HarborBuildingState* HarborLayout::BuildingAt(HexCoord at) const {
    auto found = byTile.find(at);
    return found == byTile.end() ? nullptr : found->second;
}

void HarborLayout::AddRoad(HexCoord at) {
    // A repeated tile stops here, so roads holds no duplicates and the single erase in RemoveRoad
    // is enough.
    if (!roadSet.insert(at).second) return;
    roads.push_back(at);
    reachDirty = true;
}

bool HarborLayout::RemoveRoad(HexCoord at) {
    if (roadSet.erase(at) == 0) return false;
    roads.erase(std::find(roads.begin(), roads.end(), at));
    reachDirty = true;
    return true;
}

bool HarborLayout::BlocksWalking(HexCoord at) const {
    return at == HarborIsland::Centre || byTile.count(at) > 0;
}

int HarborLayout::CountBuilt() const {
    return static_cast<int>(std::count_if(pointers.begin(), pointers.end(),
                                          [](const HarborBuildingState* b) { return !b->Def().fixedBuilding; }));
}

std::optional<HexCoord> HarborLayout::FreeNeighbor(HexCoord c, std::optional<HexCoord> avoid) const {
    std::vector<HexCoord> around;
    for (int dir = 0; dir < DirectionCount; ++dir) around.push_back(c.Neighbor(dir));
    // Stable, so neighbours equally far from the dock stay in direction order and the choice is
    // repeatable.
    std::stable_sort(around.begin(), around.end(), [this](HexCoord a, HexCoord b) {
        return HexCoord::Distance(a, dockCoord) < HexCoord::Distance(b, dockCoord);
    });
    // An empty avoid equals no coordinate, so it rules nothing out.
    for (HexCoord n : around)
        if (n != avoid && island.Walkable(n) && byTile.count(n) == 0 && n != HarborIsland::Centre) return n;
    // Only c's presence on the map is tested, so c can come back even with a building on it.
    if (island.Map().Find(c) == nullptr) return std::nullopt;
    return c;
}

HarborLayout::Rebuilt HarborLayout::Rebuild(const HarborSave& save, const HarborCatalog& catalog) {
    owned.clear();
    pointers.clear();
    byTile.clear();
    roads.clear();
    roadSet.clear();
    reachDirty = true;

    Rebuilt result;
    // Buildings go in before roads: where the save puts both on one tile, the building keeps it
    // and the road counts as skipped.
    for (const HarborStoredBuilding& stored : save.buildings) {
        const HarborBuildingDef* def = catalog.Building(stored.id);
        const HexCoord at = stored.Coord();
        // A damaged save may name a tile twice; the first building keeps it, as the world allows one per tile.
        if (def == nullptr || !island.Map().IsLand(at) || byTile.count(at) > 0 || at == HarborIsland::Centre) {
            ++result.skipped;
            continue;
        }
        AddBuilding(*def, at).Restore(stored, catalog);
        if (stored.id == HarborIsland::DockId) result.dock = at;
        if (stored.id == HarborIsland::RecordsId) result.records = at;
        if (stored.id == HarborIsland::ShipyardId) result.shipyard = at;
    }
    for (const HarborPlaced& road : save.roads) {
        const HexCoord at = road.Coord();
        if (!island.Walkable(at) || byTile.count(at) > 0 || roadSet.count(at) > 0 || at == HarborIsland::Centre) {
            ++result.skipped;
            continue;
        }
        AddRoad(at);
    }
    // With no dock in the save the previous coordinate stays, which is why the reach code first
    // looks for a building there.
    if (result.dock) dockCoord = *result.dock;
    if (result.skipped > 0) Log::Warning("Harbor: {} stored buildings or roads could not be placed", result.skipped);
    return result;
}

void HarborLayout::ComputeReach() const {
    reached.clear();
    // Cleared even when no dock stands; a building added later sets it again through AddBuilding.
    reachDirty = false;
    if (BuildingAt(dockCoord) == nullptr) return;
    const IslandMap& map = island.Map();
    std::deque<HexCoord> queue;
    for (int dir = 0; dir < DirectionCount; ++dir) {
        const HexCoord n = dockCoord.Neighbor(dir);
        if (IsRoad(n) && map.CanStep(dockCoord, n) && reached.insert(n).second) queue.push_back(n);
    }
    // Breadth-first over the roads. A tile is queued only when its insert succeeds, so each is
    // visited once and ring roads cannot loop forever.
    while (!queue.empty()) {
        const HexCoord at = queue.front();
        queue.pop_front();
        for (int dir = 0; dir < DirectionCount; ++dir) {
            const HexCoord n = at.Neighbor(dir);
            if (IsRoad(n) && map.CanStep(at, n) && reached.insert(n).second) queue.push_back(n);
        }
    }
}

bool HarborLayout::TouchesNetwork(HexCoord tile) const {
    if (BuildingAt(dockCoord) == nullptr) return false;
    // Tiles beside the dock count without a road or a CanStep test. Farther ones need a reached
    // road they can step to: in a line of dock, road, road, building, the building is at distance
    // 3 and is connected through the second road.
    if (tile == dockCoord || HexCoord::Distance(tile, dockCoord) == 1) return true;
    if (reachDirty) ComputeReach();
    const IslandMap& map = island.Map();
    for (int dir = 0; dir < DirectionCount; ++dir) {
        const HexCoord n = tile.Neighbor(dir);
        if (reached.count(n) > 0 && map.CanStep(tile, n)) return true;
    }
    return false;
}
