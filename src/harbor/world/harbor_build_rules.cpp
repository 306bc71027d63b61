/*
 * Turns the player's wishes into changes of the layout and the save. Build and BuildRoad ask
 * Validate and ValidateRoad first, then pay, place and mark the economy's network dirty; Demolish
 * and UndoRoads run the other way, with half or all of the price returned. Adding or removing a
 * road or building has to end in MarkNetworkDirty. Residents are tied to buildings only by the
 * name stored in the building, so who is free is found by search.
 */
#include "harbor/world/harbor_build_rules.h"

#include "harbor/catalog/harbor_building_def.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/save/harbor_save.h"
#include "harbor/world/harbor_building_state.h"
#include "harbor/world/harbor_island.h"
#include "harbor/world/harbor_layout.h"
#include "harbor/world/harbor_rules.h"
#include "island/terrain/island_map.h"

#include <fmt/format.h>

namespace {
constexpr int DirectionCount = 6;
constexpr float RefuseVolume = 0.2f;
constexpr float RefusePitch = 0.08f;
constexpr float PaveVolume = 0.2f;
constexpr float PavePitch = 0.2f;
constexpr float AssignVolume = 0.4f;
constexpr float AssignPitch = 0.2f;
constexpr std::string_view SmelterId = "smelter";
}  // namespace

HarborBuildRules::HarborBuildRules(HarborRules& r, HarborLayout& l, const HarborIsland& i)
    : rules(r), layout(l), island(i) {}

void HarborBuildRules::Refuse(const std::string& text) {
    rules.outbox.Toast(text, HarborTone::Coral);
    rules.outbox.Sound(HarborSound::Hit, RefuseVolume, RefusePitch);
}

std::optional<std::string> HarborBuildRules::Validate(const HarborBuildingDef& def, std::optional<HexCoord> at,
                                                      bool checkCost) const {
    // No coordinate and a coordinate off the map both end as null, so the test below must stay
    // ahead of the lines that read the tile.
    const IslandTile* tile = at ? island.Map().Find(*at) : nullptr;
    if (tile == nullptr) return "选一块地";
    if (tile->terrain == TerrainType::Rock) return "山石上不能建";
    if (tile->terrain == TerrainType::Water) return "不能建在水上";
    if (tile->steep) return "高崖上修不了路，建了也运不进货";
    if (tile->coord == HarborIsland::Centre) return "那是岚婆的老灯塔";
    if (layout.BuildingAt(tile->coord) != nullptr) return "这里已经有建筑";
    if (layout.IsRoad(tile->coord)) return "这里是路";
    // The order decides which refusal the player reads: the tile itself first, then the lock, the
    // surroundings and last the price.
    if (std::optional<std::string> locked = rules.unlocks.LockReason(def)) return locked;
    switch (def.need) {
    case HarborNeed::Forest:
        if (island.CountAdjacent(tile->coord, TerrainType::Forest) == 0) return "要挨着森林";
        break;
    case HarborNeed::Rock:
        if (island.CountAdjacent(tile->coord, TerrainType::Rock) == 0) return "要挨着山石";
        break;
    case HarborNeed::Water:
        if (!island.Coastal(tile->coord)) return "要挨着海或湖";
        break;
    case HarborNeed::Deposit:
        if (island.DepositAt(tile->coord) != def.deposit)
            return "要建在" + std::string(HarborIsland::DepositName(def.deposit)) + "矿脉上（地上有矿石堆的格子）";
        break;
    case HarborNeed::None: break;
    }
    if (checkCost && !rules.unlocks.CanAfford(def)) return "码头仓库材料不够（" + HarborUnlocks::CostText(def) + "）";
    return std::nullopt;
}

HarborBuildingState* HarborBuildRules::Build(const HarborBuildingDef& def, std::optional<HexCoord> tile) {
    if (std::optional<std::string> refusal = Validate(def, tile, true)) {
        Refuse(*refusal);
        return nullptr;
    }
    HarborSave& save = rules.save;
    for (const GoodAmount& cost : def.cost) save.AddGoods(cost.good, -cost.amount);
    save.gold -= def.gold;
    HarborBuildingState& built = layout.AddBuilding(def, *tile);
    // Sent after the building is added, so the count includes it.
    rules.outbox.Event({"harbor_build", {{"building", def.id}, {"count", layout.CountOf(def.id)}}});
    // Demolition does not clear this: HarborStory's fourth chapter asks whether a smelter was ever
    // built, not whether one stands.
    if (def.id == SmelterId) save.everBuiltSmelter = true;
    rules.economy.MarkNetworkDirty();
    rules.outbox.RequestWrite();
    return &built;
}

bool HarborBuildRules::RoadCanJoin(HexCoord tile) const {
    bool anyNeighbour = false;
    for (int dir = 0; dir < DirectionCount; ++dir) {
        const HexCoord n = tile.Neighbor(dir);
        if (!layout.IsRoad(n) && layout.BuildingAt(n) == nullptr) continue;
        if (island.Map().CanStep(tile, n)) return true;
        // Reached only for an occupied neighbour that cannot be stepped to. One such neighbour
        // beside one that can be reached still gives true; unreachable ones alone give false; six
        // empty sides give true, so a road can begin away from everything else.
        anyNeighbour = true;
    }
    return !anyNeighbour;
}

std::optional<std::string> HarborBuildRules::ValidateRoad(std::optional<HexCoord> at) const {
    const IslandTile* tile = at ? island.Map().Find(*at) : nullptr;
    if (tile == nullptr) return "选一块地";
    if (tile->terrain == TerrainType::Rock) return "山石上修不了路";
    if (tile->terrain == TerrainType::Water) return "水上不能修路";
    if (tile->steep) return "高崖上落差太大，修不了路";
    // Asked before the building and road tests, so an occupied tile whose occupied neighbours are
    // all out of reach gets the height text.
    if (!RoadCanJoin(tile->coord)) return "落差太大，路接不过去";
    if (layout.BuildingAt(tile->coord) != nullptr || tile->coord == HarborIsland::Centre) return "这里有建筑";
    if (layout.IsRoad(tile->coord)) return "已经是路";
    const int roadWood = rules.catalog.roadWood;
    if (rules.save.Goods(HarborGood::Wood) < roadWood) return fmt::format("码头的木材不够（每格 {}）", roadWood);
    return std::nullopt;
}

bool HarborBuildRules::BuildRoad(std::optional<HexCoord> tile, bool quiet) {
    if (std::optional<std::string> refusal = ValidateRoad(tile)) {
        // Being quiet silences the refusal only; a paved tile still makes its sound.
        if (!quiet) rules.outbox.Toast(*refusal, HarborTone::Coral);
        return false;
    }
    rules.save.AddGoods(HarborGood::Wood, -rules.catalog.roadWood);
    layout.AddRoad(*tile);
    rules.outbox.Sound(HarborSound::Build, PaveVolume, PavePitch);
    rules.economy.MarkNetworkDirty();
    return true;
}

void HarborBuildRules::UndoRoads(std::span<const HexCoord> tiles) {
    // The refund hangs on RemoveRoad's answer, so a tile listed twice is paid back once.
    for (HexCoord at : tiles)
        if (layout.RemoveRoad(at)) rules.save.AddGoods(HarborGood::Wood, rules.catalog.roadWood);
    rules.economy.MarkNetworkDirty();
    rules.outbox.RequestWrite();
}

bool HarborBuildRules::Demolish(std::optional<HexCoord> tile) {
    if (!tile || island.Map().Find(*tile) == nullptr) return false;
    if (layout.RemoveRoad(*tile)) {
        // Halved in whole numbers: a price of 3 gives back 1, a price of 1 nothing.
        rules.save.AddGoods(HarborGood::Wood, rules.catalog.roadWood / 2);
        rules.economy.MarkNetworkDirty();
        rules.outbox.RequestWrite();
        return true;
    }
    HarborBuildingState* building = layout.BuildingAt(*tile);
    if (building == nullptr) {
        rules.outbox.Toast("这里没有可以拆的东西", HarborTone::TextSoft);
        return false;
    }
    if (building->Def().fixedBuilding) {
        rules.outbox.Toast(building->Def().name + "不能拆", HarborTone::Coral);
        return false;
    }
    RemoveBuilding(*tile);
    rules.outbox.RequestWrite();
    return true;
}

// The caller must already have found a building on the tile, as Demolish does, because the pointer
// is used unchecked. Everything is read out of the building before the layout gives it up.
void HarborBuildRules::RemoveBuilding(HexCoord at) {
    HarborBuildingState& b = *layout.BuildingAt(at);
    HarborSave& save = rules.save;
    const HarborBuildingDef& def = b.Def();
    // Each good is halved by itself and rounded down: a cost of 5 and 3 comes back as 2 and 1.
    for (const GoodAmount& cost : def.cost) save.AddGoods(cost.good, cost.amount / 2);
    save.gold += def.gold / 2;
    for (int g = 0; g < HarborGoodCount; ++g)
        save.AddGoods(static_cast<HarborGood>(g), b.Stock(static_cast<HarborGood>(g)));
    // Output a porter had promised but not yet picked up goes to the dock too: the porter's job dies with
    // the building, so nobody else would ever carry it.
    if (def.produces) save.AddGoods(def.output, b.output);
    // The listener needs a live building, so this stays ahead of TakeBuilding; b must not be used
    // after that.
    if (onRemoving) onRemoving(b);
    layout.TakeBuilding(at);
    rules.economy.MarkNetworkDirty();
}

std::vector<HarborResident> HarborBuildRules::FreeResidents() const {
    std::vector<HarborResident> free;
    for (const HarborResident& resident : rules.save.residents) {
        bool working = false;
        for (const HarborBuildingState* b : layout.Buildings()) working = working || b->resident == resident.name;
        if (!working) free.push_back(resident);
    }
    return free;
}

void HarborBuildRules::AssignResident(HarborBuildingState& building, std::string_view name) {
    // Clearing first keeps a resident in at most one building; if they already work in the target,
    // the name is simply written back below. Whoever else worked in the target is overwritten and
    // so becomes free.
    for (HarborBuildingState* b : layout.Buildings())
        if (b->resident == name) b->resident.clear();
    building.resident = std::string(name);
    rules.quests.OnAssigned();
    rules.outbox.Sound(HarborSound::Collect, AssignVolume, AssignPitch);
    rules.outbox.Toast(fmt::format("{} 去{}上工了：产出 ×{}", name, building.Def().name, rules.catalog.residentBonus),
                       HarborTone::Accent);
    rules.outbox.RequestWrite();
}

void HarborBuildRules::UnassignResident(HarborBuildingState& building) {
    // Emptying the name is enough: FreeResidents lists a resident whose name it meets in no
    // building.
    building.resident.clear();
    rules.outbox.RequestWrite();
}
