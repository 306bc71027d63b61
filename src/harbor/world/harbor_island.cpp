/*
 * Derives the harbor's fixed layout from the island map: ore deposits first, then the tiles for
 * dock, records house and shipyard. GenerateDeposits must run before the placement methods,
 * because they skip deposit tiles through DepositAt. The choices walk the tiles in the fixed order
 * of LandTiles, so the same map gives the same layout. Breadth-first searches over walkable tiles
 * keep the shipyard from cutting the dock off from the centre. Only the two methods that take a
 * save change one.
 */
#include "harbor/world/harbor_island.h"

#include "engine/core/random.h"
#include "harbor/save/harbor_save.h"
#include "harbor/world/harbor_starting_stock.h"
#include "island/terrain/island_map.h"

#include <algorithm>
#include <deque>
#include <limits>

namespace {
constexpr int DirectionCount = 6;
constexpr unsigned DepositSeedFactor = 31;
constexpr unsigned DepositSeedOffset = 7;
// Deposits keep clear of the old beacon's tile and its ring.
constexpr int DepositMinCentreDistance = 2;
constexpr float DepositDrawWeight = 1.5f;
constexpr float DepositThreshold = 0.5f;
constexpr std::size_t DepositShortList = 6;
constexpr int GoldMinRock = 2;
constexpr float GoldBaseScore = 2;
constexpr float GoldPerDistance = 0.1f;
constexpr float ClayPerWater = 0.4f;
constexpr std::size_t MinShore = 6;
constexpr int ShipyardMinDistance = 2;
constexpr int ShipyardMaxDistance = 4;
constexpr int InlandYardPenalty = 3;
constexpr int DrySitePenalty = 3;
constexpr int DockSidePenalty = 2;
constexpr int RecordsMinDistance = 2;
constexpr int RecordsMaxDistance = 4;

// One kind's share: how many clusters to try, and the bound for the draw of extra tiles around
// each cluster's first tile.
struct DepositPlan {
    HarborDeposit kind;
    int clusters;
    int size;
};
// Order matters: earlier kinds choose while more tiles are free, and every draw shifts the random
// sequence for the kinds after it. Deposits are not saved, so changing a row moves the ore of
// existing harbors too.
constexpr DepositPlan Plans[] = {
    {HarborDeposit::Gold, 1, 2},
    {HarborDeposit::Iron, 3, 3},
    {HarborDeposit::Coal, 3, 3},
    {HarborDeposit::Clay, 2, 3},
};

int FromCentre(HexCoord c) {
    return HexCoord::Distance(c, HarborIsland::Centre);
}
}  // namespace

HarborIsland::HarborIsland(const IslandMap& m) : map(m) {}

// The sort makes the result independent of the map's own tile order. Deposit draws and tie-breaks
// below rely on it. The pointers lead into the map's tiles.
std::vector<const IslandTile*> HarborIsland::LandTiles() const {
    std::vector<const IslandTile*> land;
    for (const IslandTile& tile : map.Tiles())
        if (tile.terrain != TerrainType::Water) land.push_back(&tile);
    std::sort(land.begin(), land.end(), [](const IslandTile* a, const IslandTile* b) {
        return a->coord.q != b->coord.q ? a->coord.q < b->coord.q : a->coord.r < b->coord.r;
    });
    return land;
}

// The island's outer edge counts as coast even without a water tile, so a coastal tile can still
// have zero water neighbours in CountAdjacent.
bool HarborIsland::Coastal(HexCoord c) const {
    for (int dir = 0; dir < DirectionCount; ++dir) {
        const IslandTile* n = map.Find(c.Neighbor(dir));
        if (n == nullptr || n->terrain == TerrainType::Water) return true;
    }
    return false;
}

int HarborIsland::CountAdjacent(HexCoord c, TerrainType type) const {
    return map.CountNeighbors(c, type);
}

bool HarborIsland::Walkable(HexCoord c) const {
    const IslandTile* tile = map.Find(c);
    return tile != nullptr && tile->terrain != TerrainType::Water && tile->terrain != TerrainType::Rock;
}

Vec3 HarborIsland::Position(HexCoord c) const {
    return c.ToWorld(map.HexSize());
}

bool HarborIsland::Candidate(const IslandTile& tile) const {
    return (tile.terrain == TerrainType::Sand || tile.terrain == TerrainType::Grass) &&
           FromCentre(tile.coord) >= DepositMinCentreDistance;
}

void HarborIsland::GenerateDeposits() {
    deposits.clear();
    // Unsigned arithmetic wraps the same way on every platform, so a large seed still gives one sequence.
    const unsigned mixed = static_cast<unsigned>(map.Seed()) * DepositSeedFactor + DepositSeedOffset;
    // The mask keeps the low 31 bits, so the seed is never negative. Map seed 10 gives 10 * 31 + 7
    // = 317.
    SeededRandom rng(static_cast<int>(mixed & static_cast<unsigned>(std::numeric_limits<int>::max())));

    std::vector<HexCoord> candidates;
    std::unordered_set<HexCoord> isCandidate;
    for (const IslandTile* tile : LandTiles())
        if (Candidate(*tile)) {
            candidates.push_back(tile->coord);
            isCandidate.insert(tile->coord);
        }

    // Gold wants at least two rock neighbours and then favours tiles far from the centre: two
    // rocks at distance 5 score 2.5. Clay follows water, so two water neighbours give 0.8. Iron
    // and coal score one point per rock neighbour.
    auto score = [this](HarborDeposit kind, HexCoord c) {
        const int rock = CountAdjacent(c, TerrainType::Rock);
        switch (kind) {
        case HarborDeposit::Gold:
            return rock < GoldMinRock ? 0.0f : GoldBaseScore + GoldPerDistance * static_cast<float>(FromCentre(c));
        case HarborDeposit::Clay: return ClayPerWater * static_cast<float>(CountAdjacent(c, TerrainType::Water));
        default: return static_cast<float>(rock);
        }
    };
    // Keeps a new cluster's first tile from touching any deposit already placed. The extra tiles
    // grown around it are not held to this.
    auto nearDeposit = [this](HexCoord c) {
        for (int dir = 0; dir < DirectionCount; ++dir)
            if (deposits.count(c.Neighbor(dir)) > 0) return true;
        return false;
    };

    struct Ranked {
        HexCoord coord;
        float value;
    };
    for (const DepositPlan& plan : Plans) {
        for (int cluster = 0; cluster < plan.clusters; ++cluster) {
            std::vector<Ranked> ranked;
            for (HexCoord c : candidates) {
                if (deposits.count(c) > 0 || nearDeposit(c)) continue;
                // One number is drawn per free candidate, so both the candidate order and the skip
                // above shape the sequence. The draw alone can pass the threshold: a score of 0
                // with a draw of 0.4 gives 0.6.
                const float value = score(plan.kind, c) + DepositDrawWeight * rng.NextFloat();
                if (value > DepositThreshold) ranked.push_back({c, value});
            }
            // With no tile left for this kind, its remaining clusters are given up and the next
            // kind goes on.
            if (ranked.empty()) break;
            // A stable sort leaves equal values in candidate order, so the short list is the same
            // with every standard library.
            std::stable_sort(ranked.begin(), ranked.end(),
                             [](const Ranked& a, const Ranked& b) { return a.value > b.value; });
            if (ranked.size() > DepositShortList) ranked.resize(DepositShortList);
            // Picking among the best six, not always the top one, varies the islands while keeping
            // deposits on fitting ground.
            const HexCoord chosen = ranked[static_cast<std::size_t>(rng.Next(static_cast<int>(ranked.size())))].coord;
            deposits[chosen] = plan.kind;
            int extra = rng.Next(plan.size);
            for (int j = 0; j < DirectionCount && extra > 0; ++j) {
                // The starting direction turns with the cluster number: cluster 0 begins at
                // direction 0, cluster 1 at direction 1. Tiles that are not candidates or already
                // hold ore are passed over, so a cluster may end up smaller than drawn.
                const HexCoord n = chosen.Neighbor((cluster + j) % DirectionCount);
                if (isCandidate.count(n) == 0 || deposits.count(n) > 0) continue;
                deposits[n] = plan.kind;
                --extra;
            }
        }
    }
}

HarborDeposit HarborIsland::DepositAt(HexCoord c) const {
    auto found = deposits.find(c);
    return found == deposits.end() ? HarborDeposit::None : found->second;
}

std::string_view HarborIsland::DepositName(HarborDeposit deposit) {
    switch (deposit) {
    case HarborDeposit::Iron: return "铁矿";
    case HarborDeposit::Coal: return "煤";
    case HarborDeposit::Clay: return "黏土";
    case HarborDeposit::Gold: return "金矿";
    default: return "";
    }
}

// Breadth-first search for one shortest walk from the dock to the centre. The result includes the
// centre but not the dock, and is empty when the centre cannot be reached. The dock's own terrain
// is not checked.
std::unordered_set<HexCoord> HarborIsland::InlandPath(HexCoord dock) const {
    // The map doubles as the visited set; the dock is its own predecessor, which keeps the search
    // from entering it again.
    std::unordered_map<HexCoord, HexCoord> cameFrom{{dock, dock}};
    std::deque<HexCoord> queue{dock};
    while (!queue.empty()) {
        const HexCoord at = queue.front();
        queue.pop_front();
        if (at == Centre) {
            std::unordered_set<HexCoord> path;
            for (HexCoord c = at; c != dock; c = cameFrom[c]) path.insert(c);
            return path;
        }
        for (int dir = 0; dir < DirectionCount; ++dir) {
            const HexCoord n = at.Neighbor(dir);
            if (!Walkable(n) || cameFrom.count(n) > 0) continue;
            cameFrom[n] = at;
            queue.push_back(n);
        }
    }
    return {};
}

// The lowest score wins, and on a tie the first tile in LandTiles order. A null `taken` means
// nothing else is in the way.
std::optional<HexCoord> HarborIsland::PickShipyard(HexCoord dock, const std::unordered_set<HexCoord>* taken) const {
    const int dockRing = FromCentre(dock);
    const std::unordered_set<HexCoord> inland = InlandPath(dock);
    std::optional<HexCoord> best;
    int bestScore = std::numeric_limits<int>::max();
    for (const IslandTile* tile : LandTiles()) {
        const HexCoord c = tile->coord;
        if (tile->terrain == TerrainType::Rock || c == Centre || DepositAt(c) != HarborDeposit::None) continue;
        if ((taken != nullptr && taken->count(c) > 0) || inland.count(c) > 0 || !Coastal(c)) continue;
        const int d = HexCoord::Distance(c, dock);
        if (d < ShipyardMinDistance || d > ShipyardMaxDistance) continue;
        // Distance is the base score and penalties add to it. A wet tile 2 steps away that touches
        // the dock's side scores 2 before the inland penalty; a wet one 3 steps away scores 3 + 2
        // = 5.
        int score = d;
        if (CountAdjacent(c, TerrainType::Water) == 0) score += DrySitePenalty;
        // Looks for a walkable tile next to both yard and dock. Only a yard 2 steps away can have
        // one, so yards at 3 or 4 steps always pay the penalty.
        bool touchesDockSide = false;
        for (int dir = 0; dir < DirectionCount; ++dir) {
            const HexCoord n = c.Neighbor(dir);
            if (Walkable(n) && HexCoord::Distance(n, dock) == 1) touchesDockSide = true;
        }
        if (!touchesDockSide) score += DockSidePenalty;
        // A yard may lie one ring further in than the dock for free; each ring beyond that costs
        // 3. With the dock on ring 6, a yard on ring 4 pays 3 * (6 - 1 - 4) = 3.
        score += InlandYardPenalty * std::max(0, dockRing - 1 - FromCentre(c));
        if (score < bestScore) {
            bestScore = score;
            best = c;
        }
    }
    return best;
}

// Breadth-first search in which `avoid` is treated as unwalkable. The start itself is not tested
// against `avoid` or for terrain.
bool HarborIsland::LandPathAvoiding(HexCoord from, HexCoord avoid) const {
    std::unordered_set<HexCoord> seen{from};
    std::deque<HexCoord> queue{from};
    while (!queue.empty()) {
        const HexCoord at = queue.front();
        queue.pop_front();
        if (at == Centre) return true;
        for (int dir = 0; dir < DirectionCount; ++dir) {
            const HexCoord n = at.Neighbor(dir);
            if (n == avoid || !Walkable(n) || !seen.insert(n).second) continue;
            queue.push_back(n);
        }
    }
    return false;
}

// The dock is chosen first, since both the shipyard and the records house are placed by their
// distance to it.
std::vector<HarborStoredBuilding> HarborIsland::PresetBuildings() const {
    const std::vector<const IslandTile*> landTiles = LandTiles();
    std::vector<const IslandTile*> land;
    for (const IslandTile* tile : landTiles)
        if (tile->coord != Centre && tile->terrain != TerrainType::Rock &&
            DepositAt(tile->coord) == HarborDeposit::None)
            land.push_back(tile);
    if (land.empty()) return {};

    std::vector<const IslandTile*> shore;
    for (const IslandTile* tile : land)
        if (Coastal(tile->coord) && tile->terrain == TerrainType::Sand &&
            CountAdjacent(tile->coord, TerrainType::Water) > 0)
            shore.push_back(tile);
    // Without a sandy tile beside real water, any usable coastal tile will do, including those
    // that only touch the island's edge. This list is neither sorted nor cut.
    if (shore.empty()) {
        for (const IslandTile* tile : land)
            if (Coastal(tile->coord)) shore.push_back(tile);
    } else {
        std::stable_sort(shore.begin(), shore.end(), [](const IslandTile* a, const IslandTile* b) {
            return FromCentre(a->coord) > FromCentre(b->coord);
        });
        // Keeps the outer half of the shore, but at least six tiles where there are that many: 20
        // become 10, 8 become 6, and 4 stay 4.
        shore.resize(std::min(shore.size(), std::max(MinShore, shore.size() / 2)));
    }
    // An island whose every usable tile lies inland still gets a dock, on its first usable tile.
    if (shore.empty()) shore.push_back(land.front());

    const IslandTile* dock = shore.front();
    for (const IslandTile* tile : shore) {
        const Vec3 p = Position(tile->coord);
        const Vec3 best = Position(dock->coord);
        // The dock goes to the shore tile with the smallest x + z, which puts it on the same side
        // of every island. On a tie the earlier tile stays.
        if (p.x + p.z < best.x + best.z) dock = tile;
    }
    const HexCoord yard = PickShipyard(dock->coord, nullptr).value_or(shore.back()->coord);

    // Half the dock's position is the midpoint between the centre and the dock; the records house
    // takes the qualifying inland tile nearest to it.
    const Vec3 mid = Position(dock->coord) * 0.5f;
    const IslandTile* records = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (const IslandTile* tile : land) {
        const int d = HexCoord::Distance(tile->coord, dock->coord);
        if (Coastal(tile->coord) || d < RecordsMinDistance || d > RecordsMaxDistance || FromCentre(tile->coord) <= 1)
            continue;
        const float distance = Math::DistanceXZ(Position(tile->coord), mid);
        if (distance < nearest) {
            nearest = distance;
            records = tile;
        }
    }
    if (records == nullptr) records = land[land.size() / 2];

    auto stored = [](std::string_view id, HexCoord c) {
        HarborStoredBuilding b;
        b.id = std::string(id);
        b.q = c.q;
        b.r = c.r;
        return b;
    };
    return {stored(DockId, dock->coord), stored(RecordsId, records->coord), stored(ShipyardId, yard)};
}

// A yard stays put when it is within 4 steps of the dock and the centre can still be reached
// around it. It also stays when no better tile exists. The pointers into save.buildings hold only
// while that list is not resized.
bool HarborIsland::MoveShipyardNearDock(HarborSave& save) const {
    HarborStoredBuilding* dock = nullptr;
    HarborStoredBuilding* yard = nullptr;
    for (HarborStoredBuilding& b : save.buildings) {
        if (dock == nullptr && b.id == DockId) dock = &b;
        if (yard == nullptr && b.id == ShipyardId) yard = &b;
    }
    if (dock == nullptr || yard == nullptr) return false;

    // The yard's own tile is left out, so it can win again, which then counts as no move. Other
    // buildings and roads block their tiles.
    std::unordered_set<HexCoord> taken;
    for (const HarborStoredBuilding& b : save.buildings)
        if (&b != yard) taken.insert(b.Coord());
    for (const HarborPlaced& road : save.roads) taken.insert(road.Coord());

    const std::optional<HexCoord> target = PickShipyard(dock->Coord(), &taken);
    if (!target || *target == yard->Coord()) return false;
    if (HexCoord::Distance(yard->Coord(), dock->Coord()) <= ShipyardMaxDistance &&
        LandPathAvoiding(dock->Coord(), yard->Coord()))
        return false;
    // Only the tile changes; the rest of the stored record stays as it was.
    yard->q = target->q;
    yard->r = target->r;
    return true;
}

// Replaces the building list and the goal without looking at `initialized`, so the caller must
// make sure the save is new. Deposits must already be generated, or the presets could land on ore.
void HarborIsland::FirstTimeSetup(HarborSave& save) const {
    save.buildings = PresetBuildings();
    HarborStartingStock::Apply(save);
    save.goal = std::string(FirstGoal);
    save.initialized = true;
}
