#include "bot_harbor.h"

#include "engine/core/time.h"
#include "harbor/catalog/harbor_building_def.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/catalog/harbor_goods.h"
#include "harbor/catalog/harbor_tech_def.h"
#include "harbor/catalog/story_scene.h"
#include "harbor/expedition/harbor_expeditions.h"
#include "harbor/save/harbor_quest.h"
#include "harbor/world/harbor_building_state.h"
#include "harbor/world/harbor_game.h"
#include "harbor/world/harbor_session.h"
#include "island/terrain/island_tile.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

/// How many of each worker building the bot keeps before it thinks of houses alone, in the order it
/// wants them: wood and stone pay for everything, fish feeds the houses.
struct Want {
    std::string_view kind;
    int count;
};
constexpr std::array<Want, 5> Basics{{{"lumber", 1}, {"quarry", 1}, {"fishery", 1}, {"lumber", 2}, {"quarry", 2}}};
constexpr std::string_view House = "house";
constexpr std::string_view Smelter = "smelter";
constexpr std::string_view MiningTech = "mining";
/// Houses are built ahead of need once this many workers are free no longer.
constexpr int SpareWorkers = 2;
/// Wood and stone above this much go to the merchant ship: the rest pays for buildings.
constexpr int BuildingReserve = 200;
constexpr int SaleLot = 20;
/// The dock filter the bot sets when the captain asks for one: a good the early harbor never makes.
constexpr HarborGood FilteredGood = HarborGood::Jewelry;
/// Beyond the story's forty residents a few more, and then the land is kept for the later chapters.
constexpr int EnoughResidents = 44;

int CountOf(const HarborSession& session, std::string_view kind) {
    int count = 0;
    for (const HarborBuildingState* b : session.layout.Buildings())
        if (b->Def().id == kind) ++count;
    return count;
}

}  // namespace

float BotHarbor::IdleSeconds() const {
    return Time::Now() - lastChange;
}

void BotHarbor::Arrive() {
    visitStart = Time::Now();
    lastChange = visitStart;
    waitingSince = -1;
    nextThink = 0;
}

void BotHarbor::Changed() {
    lastChange = Time::Now();
    waitingSince = -1;
}

void BotHarbor::Trace(const std::string& line) const {
    if (trace) fmt::print("  [{:7.1f} s] {}\n", Time::Now(), line);
}

bool BotHarbor::Act(HarborGame& harbor) {
    HarborSession* session = harbor.Session();
    if (session == nullptr) return false;
    if (Read(harbor)) return false;
    if (Time::Now() < nextThink) return false;
    nextThink = Time::Now() + ThinkSeconds;
    Think(harbor);

    // A visit ends once it has lasted a while and the next building has been waited for long enough, unless
    // the story waits for something only the harbor can give.
    const HarborSave& save = session->save;
    if (Time::Now() - visitStart < MinVisitSeconds || !holdReason.empty()) return false;
    if (waitingSince >= 0 && Time::Now() - waitingSince < PatienceSeconds) return false;
    if (!harbor.LaunchExpedition(false)) return false;
    Trace(fmt::format("sets sail on expedition {} ({} nights)", save.expeditions + 1,
                      harbor.Expeditions()->NextVictoryNights()));
    return true;
}

bool BotHarbor::Read(HarborGame& harbor) {
    HarborSession& session = *harbor.Session();
    HarborExpeditions* expeditions = harbor.Expeditions();
    const bool story = session.rules.story.ActiveStory() != nullptr;
    const bool card = expeditions != nullptr && !expeditions->card.text.empty();
    if (!story && !card) {
        readSince = -1;
        return false;
    }
    if (readSince < 0) readSince = Time::UnscaledNow();
    if (Time::UnscaledNow() - readSince < ReadSeconds) return true;
    readSince = -1;
    // The story overlay lies over the card and takes the taps first.
    if (story) {
        session.rules.story.AdvanceStory();
    } else {
        Trace("puts away the card: " + expeditions->card.title);
        expeditions->card = {};
    }
    Changed();
    return true;
}

void BotHarbor::Think(HarborGame& harbor) {
    HarborSession& session = *harbor.Session();
    Research(session);
    Assign(session);
    Trade(session);
    while (BuildNext(harbor, session)) {}
}

void BotHarbor::Research(HarborSession& session) {
    // The cheapest tech the scholar offers; mining first once it is on the list, since the third chapter
    // asks for it.
    const HarborTechDef* best = nullptr;
    for (const HarborTechDef& tech : session.rules.catalog.techs) {
        if (!session.rules.research.TechVisible(tech) || session.rules.research.ResearchBlock(tech)) continue;
        if (best == nullptr || (tech.id == MiningTech) || (best->id != MiningTech && tech.cost < best->cost))
            best = &tech;
    }
    if (best == nullptr || !session.rules.Research(*best)) return;
    Trace("researches " + best->name);
    Changed();
}

void BotHarbor::Trade(HarborSession& session) {
    HarborEconomy& economy = session.rules.economy;
    HarborSave& save = session.save;
    const HarborQuest* quest = session.rules.quests.Tutorial();
    if (quest != nullptr && quest->kind == QuestKind::Filter && economy.DockAccepts(FilteredGood)) {
        economy.SetDockAccept(FilteredGood, false);
        Trace("sets the dock's filter");
        Changed();
    }
    if (!economy.ShipDocked()) return;
    // What the captain's quest asks for comes from the fullest shelf; then the surplus of wood and stone.
    if (quest != nullptr && quest->kind == QuestKind::Export && !quest->Done()) {
        HarborGood fullest = HarborGood::Wood;
        for (int g = 0; g < HarborGoodCount; ++g)
            if (save.Goods(static_cast<HarborGood>(g)) > save.Goods(fullest)) fullest = static_cast<HarborGood>(g);
        const int n = quest->amount - quest->progress;
        if (economy.Sell(fullest, n)) {
            Trace(fmt::format("sells {} {} for the captain's quest", n, HarborGoods::Name(fullest)));
            Changed();
        }
    }
    for (HarborGood good : {HarborGood::Wood, HarborGood::Stone}) {
        // Sold by the cartload; a sale is no step of the story, so it does not count against a stall.
        const int surplus = save.Goods(good) - BuildingReserve;
        if (surplus >= SaleLot && economy.Sell(good, surplus))
            Trace(fmt::format("sells {} {} to the ship", surplus, HarborGoods::Name(good)));
    }
}

void BotHarbor::Assign(HarborSession& session) {
    std::vector<HarborResident> free = session.build.FreeResidents();
    for (HarborBuildingState* b : session.layout.Buildings()) {
        if (free.empty()) return;
        if (!b->Def().produces || !b->Working() || !b->resident.empty()) continue;
        session.build.AssignResident(*b, free.front().name);
        Trace(fmt::format("sends {} to the {}", free.front().name, b->Def().name));
        free.erase(free.begin());
        Changed();
    }
}

std::vector<const HarborBuildingDef*> BotHarbor::Wishes(const HarborSession& session) const {
    const HarborCatalog& catalog = session.rules.catalog;
    std::vector<const HarborBuildingDef*> wishes;
    const auto want = [&](std::string_view id) {
        const HarborBuildingDef* def = catalog.Building(id);
        if (def != nullptr && !session.rules.unlocks.LockReason(*def)) wishes.push_back(def);
    };
    // The open tutorial quest's building first, as the guide arrow asks.
    if (const HarborQuest* quest = session.rules.quests.Tutorial(); quest != nullptr && quest->kind == QuestKind::Build)
        want(quest->target);
    if (session.rules.economy.FreeWorkers() < SpareWorkers) want(House);
    if (!session.save.everBuiltSmelter) want(Smelter);
    for (const Want& basic : Basics)
        if (CountOf(session, basic.kind) < basic.count) want(basic.kind);
    if (session.rules.economy.Residents() < EnoughResidents) want(House);
    return wishes;
}

bool BotHarbor::Placeable(const HarborSession& session, const HarborBuildingDef& def) {
    const auto land = session.island.LandTiles();
    return std::any_of(land.begin(), land.end(), [&](const IslandTile* tile) {
        return !session.build.Validate(def, tile->coord, false).has_value();
    });
}

bool BotHarbor::BuildNext(HarborGame& harbor, HarborSession& session) {
    // The first wish that has room somewhere: it is built, or a road is paved toward it, or the bot saves
    // up for it.
    for (const HarborBuildingDef* def : Wishes(session)) {
        if (!Placeable(session, *def)) continue;
        if (Build(harbor, session, *def) || PaveToward(harbor, session, *def)) return true;
        break;
    }
    if (waitingSince < 0) waitingSince = Time::Now();
    return false;
}

std::vector<HexCoord> BotHarbor::RoadStarts(const HarborSession& session) {
    std::vector<HexCoord> starts;
    for (const IslandTile* tile : session.island.LandTiles())
        if (session.layout.TouchesNetwork(tile->coord) && session.build.RoadCanJoin(tile->coord) &&
            !session.build.ValidateRoad(tile->coord))
            starts.push_back(tile->coord);
    return starts;
}

bool BotHarbor::Build(HarborGame& harbor, HarborSession& session, const HarborBuildingDef& def) {
    // The connected tile nearest the dock that the build tool allows, priced.
    std::optional<HexCoord> best;
    int bestDistance = std::numeric_limits<int>::max();
    std::optional<std::string> refusal;
    const HexCoord dock = session.DockCoord();
    // The last tile a road could grow from is kept for the road, or the network would be walled in.
    const std::vector<HexCoord> starts = RoadStarts(session);
    const auto lastStart = [&starts](HexCoord at) {
        return std::all_of(starts.begin(), starts.end(), [at](HexCoord s) { return s == at; });
    };
    for (const IslandTile* tile : session.island.LandTiles()) {
        if (lastStart(tile->coord)) continue;
        if (!session.layout.TouchesNetwork(tile->coord) || session.layout.BuildingAt(tile->coord) != nullptr ||
            session.layout.IsRoad(tile->coord))
            continue;
        std::optional<std::string> why = session.build.Validate(def, tile->coord, true);
        if (why) {
            if (!refusal) refusal = why;
            continue;
        }
        const int distance = HexCoord::Distance(tile->coord, dock);
        if (distance < bestDistance) {
            best = tile->coord;
            bestDistance = distance;
        }
    }
    if (!best) {
        wish = def.name + (refusal ? "：" + *refusal : "：没有接通道路的空地");
        return false;
    }
    if (harbor.Build(def, *best) == nullptr) return false;
    Trace(fmt::format("builds a {} at {},{}", def.name, best->q, best->r));
    Changed();
    return true;
}

bool BotHarbor::PaveToward(HarborGame& harbor, HarborSession& session, const HarborBuildingDef& def) {
    // Only worth a road when the building, priced, could stand on land the network does not yet reach: the
    // first tile of the shortest road from the network to beside such land.
    std::unordered_set<HexCoord> open;
    for (const IslandTile* tile : session.island.LandTiles())
        if (!session.layout.TouchesNetwork(tile->coord) && !session.build.Validate(def, tile->coord, true))
            open.insert(tile->coord);
    if (open.empty()) return false;
    const auto paveable = [&session](HexCoord at) { return !session.build.ValidateRoad(at).has_value(); };
    const auto besideOpen = [&open](HexCoord at) {
        for (int dir = 0; dir < 6; ++dir)
            if (open.count(at.Neighbor(dir)) > 0) return true;
        return false;
    };
    // A breadth-first search over paveable land from the tiles a road may join the network on, nearest the
    // dock first so equal roads keep the harbor close together.
    std::vector<HexCoord> starts = RoadStarts(session);
    const HexCoord dock = session.DockCoord();
    std::stable_sort(starts.begin(), starts.end(), [dock](HexCoord a, HexCoord b) {
        return HexCoord::Distance(a, dock) < HexCoord::Distance(b, dock);
    });
    std::unordered_map<HexCoord, HexCoord> firstStep;
    std::deque<HexCoord> frontier;
    for (HexCoord at : starts) {
        firstStep.emplace(at, at);
        frontier.push_back(at);
    }
    std::optional<HexCoord> pave;
    while (!frontier.empty() && !pave) {
        const HexCoord at = frontier.front();
        frontier.pop_front();
        if (besideOpen(at)) {
            pave = firstStep.at(at);
            break;
        }
        for (int dir = 0; dir < 6; ++dir) {
            const HexCoord next = at.Neighbor(dir);
            if (firstStep.count(next) > 0 || open.count(next) > 0 || !paveable(next)) continue;
            firstStep.emplace(next, firstStep.at(at));
            frontier.push_back(next);
        }
    }
    if (!pave || !harbor.BuildRoad(*pave, true)) return false;
    harbor.Write();
    Trace(fmt::format("paves {},{} toward a {}", pave->q, pave->r, def.name));
    Changed();
    return true;
}
