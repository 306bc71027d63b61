#include "bot_player.h"

#include "defence/beacon/corvane_tower.h"
#include "defence/monsters/enemy.h"
#include "defence/relics/relic_definition.h"
#include "defence/rewards/dawn_chest.h"
#include "defence/rewards/upgrade_manager.h"
#include "defence/towers/synergy_site.h"
#include "defence/towers/tower_bonus.h"
#include "defence/towers/tower_synergy.h"
#include "defence/waves/wave_director.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "island/buildings/building.h"
#include "island/buildings/building_definition.h"
#include "island/buildings/building_placer.h"
#include "island/run/day_night_cycle.h"
#include "island/run/game_session.h"
#include "island/run/resource_bank.h"
#include "island/survivors/survivor.h"
#include "island/survivors/survivor_manager.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "island/terrain/island_motion.h"
#include "ui/state/game_hud.h"
#include "ui/state/run_tutorial.h"
#include "ui/tutorial/run_tutorial_guide.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr std::string_view Lumber = "bld_lumbermill";
constexpr std::string_view Quarry = "bld_quarry";
constexpr std::string_view Fishery = "bld_fishery";
constexpr std::string_view House = "bld_house";
constexpr std::string_view Crossbow = "twr_crossbow";

/// Towers stand best this many hex steps from the beacon: close enough to cover it, far enough to meet the
/// monsters before they reach it.
constexpr float TowerRing = 1.0f;
/// A degree off the nearest lane weighs as much as this share of a hex step off the ring.
constexpr float LaneDegreeWeight = 1.0f / 25.0f;
/// Each tower already guarding a lane pushes the next one towards the others.
constexpr float LaneCrowdWeight = 0.8f;
constexpr float HighGroundBonus = 0.5f;
/// A neighbour's bonus of one whole (speed, range or damage) weighs as much as this many hex steps.
constexpr float NeighbourBonusWeight = 3;
/// A heavy gun beside a brazier sets what it hits burning; that weighs as much as this many hex steps.
constexpr float BurningHitsWeight = 0.6f;
/// A brazier is a lamp first: each dark tile it would light weighs as much as this many hex steps, so it goes
/// to the rim of the light on a lane, where the other towers' night reach ends. Dark beyond LampReach steps
/// from the beacon is left dark: the ring's towers do not reach it, and a lamp out there only feeds moths.
constexpr float DarkTileWeight = 0.5f;
constexpr int LampReach = 4;
/// Towers wanted by day N: the first two, then this many more for each night to come.
constexpr int TowersPerDay = 3;
/// Monsters this close to the beacon, this many at once, are worth its flash.
constexpr float FlashReach = 4;
constexpr int FlashCrowd = 5;
/// Food kept in store, in dawns of eating, before another fishery is wanted.
constexpr int FoodDawns = 2;
constexpr int MouthsPerFishery = 3;

bool Alive(const Building* b) {
    return b != nullptr && !b->IsDead() && !b->IsDestroying();
}

const BuildingDefinition* Offered(const BuildingPlacer& placer, std::string_view id) {
    for (const BuildingDefinition* def : placer.Available())
        if (def->id == id) return def;
    return nullptr;
}

/// The angle of a point seen from the centre, in the lanes' degrees: 0 along +z, 90 along +x.
float AngleOf(Vec3 offset) {
    return std::atan2(offset.x, offset.z) * 180.0f / Math::Pi;
}

float AngleBetween(float a, float b) {
    return std::fabs(Math::DeltaAngle(a, b));
}

std::optional<std::size_t> NearestLane(const std::vector<float>& lanes, float angle) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < lanes.size(); ++i)
        if (!best || AngleBetween(lanes[i], angle) < AngleBetween(lanes[*best], angle)) best = i;
    return best;
}

}  // namespace

void BotPlayer::Trace(const std::string& line) const {
    const DayNightCycle* clock = World::FindFirst<DayNightCycle>();
    const BuildingPlacer* placer = World::FindFirst<BuildingPlacer>();
    const ResourceBank* bank = placer != nullptr ? placer->bank.Get() : nullptr;
    std::string stock;
    if (bank != nullptr)
        stock =
            fmt::format("wood {} stone {} food {} oil {}", bank->Get(ResourceType::Wood),
                        bank->Get(ResourceType::Stone), bank->Get(ResourceType::Food), bank->Get(ResourceType::Oil));
    fmt::print("  [{:7.1f} s, day {} {}] {}  ({})\n", Time::Now(), clock != nullptr ? clock->Day() : 0,
               clock != nullptr && clock->Phase() == DayPhase::Night ? "night" : "day", line, stock);
}

void BotPlayer::Act() {
    const GameSession* session = GameSession::Current();
    if (session == nullptr || session->State() != SessionState::Playing) return;
    AnswerChoices();
    AnswerGuide();
    if (policy == Policy::Nothing) return;
    Flash();
    if (Time::Now() < nextThink) return;
    nextThink = Time::Now() + ThinkSeconds;
    Think();
}

void BotPlayer::AnswerChoices() {
    if (SurvivorManager* people = SurvivorManager::Current(); people != nullptr && people->ArrivalOpen()) {
        // Everyone there is a bed for comes ashore: more hands, and the card lets no more through.
        const int count = static_cast<int>(people->Candidates().size());
        for (int i = 0; i < count; ++i)
            if (!people->Candidates()[static_cast<std::size_t>(i)].accept) people->ToggleCandidate(i);
        people->ConfirmArrival();
    }
    if (DawnChest* chest = World::FindFirst<DawnChest>(); chest != nullptr && chest->IsRevealed()) {
        const auto& cards = chest->Choices();
        const auto best = std::max_element(cards.begin(), cards.end(), [](const auto* a, const auto* b) {
            return static_cast<int>(a->rarity) < static_cast<int>(b->rarity);
        });
        chest->Choose(static_cast<int>(best - cards.begin()));
    }
    if (UpgradeManager* upgrades = UpgradeManager::Current(); upgrades != nullptr && upgrades->Choice()) {
        const auto& picks = upgrades->Choice()->picks;
        const auto best = std::max_element(picks.begin(), picks.end(), [](const auto& a, const auto& b) {
            return static_cast<int>(a.tier) < static_cast<int>(b.tier);
        });
        upgrades->Choose(static_cast<int>(best - picks.begin()));
    }
}

void BotPlayer::AnswerGuide() {
    RunTutorialGuide* guide = World::FindFirst<RunTutorialGuide>();
    if (guide == nullptr || GameHUD::ModalOpen()) return;
    using Step = TutorialStep;
    const Step step = guide->CurrentStep();
    // The cards' buttons and the camera steps' skip button, pressed as soon as the guide shows them.
    if (step == Step::Intro || step == Step::Synergy || step == Step::NightRules)
        guide->Go(static_cast<Step>(static_cast<int>(step) + 1));
    else if ((step == Step::CamPan || step == Step::CamZoom || step == Step::CamRotate) &&
             guide->StepElapsed() >= RunTutorialGuide::SkipButtonAfter)
        guide->Next();
    else if (step == Step::Upgrade && policy == Policy::Sensible)
        if (UpgradeManager* upgrades = UpgradeManager::Current(); upgrades != nullptr && guide->FirstTower()) {
            upgrades->SelectBuilding(guide->FirstTower());
            upgrades->TryUpgrade(guide->FirstTower());
            upgrades->Deselect();
        }
}

void BotPlayer::Flash() const {
    CorvaneTower* beacon = CorvaneTower::Current();
    const DayNightCycle* clock = World::FindFirst<DayNightCycle>();
    if (beacon == nullptr || clock == nullptr || clock->Phase() != DayPhase::Night || !beacon->FlashReady()) return;
    if (GameHUD::ModalOpen()) return;
    int near = 0;
    for (const Enemy* e : Enemy::Active()) {
        Vec3 d = e->Owner().Position() - beacon->BasePosition();
        d.y = 0;
        if (glm::length(d) < FlashReach) ++near;
    }
    if (near >= FlashCrowd) beacon->TryFlash();
}

void BotPlayer::Think() {
    BuildingPlacer* placer = World::FindFirst<BuildingPlacer>();
    const DayNightCycle* clock = World::FindFirst<DayNightCycle>();
    if (placer == nullptr || clock == nullptr || placer->bank.Get() == nullptr) return;
    if (GameHUD::ModalOpen()) return;
    SurvivorManager* people = SurvivorManager::Current();
    if (people != nullptr) AssignIdle(*people, *placer);
    if (clock->Phase() != DayPhase::Day) return;
    // Nothing can be placed while the island is still rising out of the sea.
    if (!placer->BuildAllowed() || IslandMotion::Busy()) return;
    const ResourceBank& bank = *placer->bank.Get();

    int towersStanding = 0;
    for (const Building* b : placer->Buildings())
        if (Alive(b) && b->Definition() != nullptr && b->Definition()->IsTower()) ++towersStanding;
    const auto count = [&](std::string_view id) {
        const BuildingDefinition* def = Offered(*placer, id);
        return def != nullptr ? placer->CountOf(def) : 0;
    };
    // Food runs short when the store would not last FoodDawns more dawns; each fishery feeds a few mouths.
    const bool hungry = people != nullptr && bank.Get(ResourceType::Food) < FoodDawns * people->DailyFood() &&
                        count(Fishery) * MouthsPerFishery < people->DailyFood();
    const bool bedsShort = people != nullptr && people->FreeHousing() <= 0;
    const int towersWanted = TowersPerDay * clock->Day();

    // The wishes in order. Each one that is met is passed over; the first unmet one that may be built is
    // built, or saved for when it cannot be paid yet.
    struct Wish {
        std::string_view id;
        bool wanted;
    };
    // The first two towers are crossbows, the kind every run has, unless this player never builds them.
    const std::string_view firstTowers = taste.without == TowerType::Single ? std::string_view{} : Crossbow;
    const Wish wishes[] = {
        {Lumber, count(Lumber) < 1}, {firstTowers, towersStanding < 2},
        {Quarry, count(Quarry) < 1}, {Lumber, count(Lumber) < 2},
        {Fishery, hungry},           {{}, towersStanding < towersWanted},
        {House, bedsShort},          {Quarry, count(Quarry) < 2},
    };
    for (const Wish& wish : wishes) {
        if (!wish.wanted) continue;
        const BuildingDefinition* def = wish.id.empty() ? NextTower(*placer) : Offered(*placer, wish.id);
        if (def == nullptr || placer->AtLimit(*def) || !RunTutorial::AllowsBuilding(def->id)) continue;
        if (BestTile(*placer, *def) == nullptr) continue;
        if (!bank.CanAfford(placer->CostOf(def))) return;
        Build(*placer, *def);
        return;
    }
    if (UpgradeManager* upgrades = UpgradeManager::Current(); upgrades != nullptr && Upgrade(*placer, *upgrades, bank))
        return;
    // With every wish met and nothing to upgrade, spare stock goes into one more tower.
    if (const BuildingDefinition* def = NextTower(*placer);
        def != nullptr && bank.CanAfford(placer->CostOf(def)) && RunTutorial::AllowsBuilding(def->id))
        Build(*placer, *def);
}

bool BotPlayer::Build(BuildingPlacer& placer, const BuildingDefinition& def) {
    HexTile* tile = BestTile(placer, def);
    if (tile == nullptr) return false;
    if (placer.Selected() != &def) placer.Select(&def);
    if (placer.Selected() != &def) return false;
    const Component* before = tile->Occupant();
    int amount = 0;
    const std::optional<std::string> refusal = placer.Validate(def, *tile, amount);
    placer.TryPlace(tile);
    placer.Cancel();
    const bool placed = tile->Occupant() != nullptr && tile->Occupant() != before;
    if (placed && def.IsTower()) ++towersBuilt[static_cast<std::size_t>(def.tower)];
    if (trace)
        Trace(placed ? fmt::format("built {} at ({},{})", def.id, tile->Coord().q, tile->Coord().r)
                     : fmt::format("refused {}: {}", def.id, refusal.value_or("")));
    return placed;
}

HexTile* BotPlayer::BestTile(const BuildingPlacer& placer, const BuildingDefinition& def) const {
    const HexGrid* grid = placer.grid.Get();
    if (grid == nullptr) return nullptr;
    HexTile* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (HexTile* tile : grid->TileList()) {
        int amount = 0;
        if (placer.Validate(def, *tile, amount)) continue;
        const auto steps = static_cast<float>(HexCoord::Distance(tile->Coord(), HexCoord::Zero));
        float score = 0;
        if (def.IsTower())
            score = TowerScore(placer, def, *tile);
        else if (def.produces)
            score = -static_cast<float>(amount) * 10 + steps;
        else
            score = steps;
        if (score < bestScore) {
            bestScore = score;
            best = tile;
        }
    }
    return best;
}

float BotPlayer::TowerScore(const BuildingPlacer& placer, const BuildingDefinition& def, const HexTile& tile) const {
    const auto steps = static_cast<float>(HexCoord::Distance(tile.Coord(), HexCoord::Zero));
    const HexGrid* grid = placer.grid.Get();
    // A lamp is placed by the dark it lights rather than by the ring.
    const int darkTiles = grid != nullptr ? DarkTilesLit(*grid, def, tile) : 0;
    float score =
        darkTiles > 0 ? -DarkTileWeight * static_cast<float>(darkTiles) : std::fabs(steps - RingOf(def, placer));
    if (grid != nullptr) {
        // What the build preview promises there: high ground and the neighbours' bonuses.
        const TowerBonus bonus = TowerSynergy::For(def.tower, tile.Coord(), grid->Map().Find(tile.Coord()),
                                                   grid->CenterHeight(), Building::Sites(placer.Buildings()), nullptr);
        score -= (bonus.highGround ? HighGroundBonus : 0.0f) +
                 NeighbourBonusWeight * (bonus.speed + bonus.range + bonus.damage) +
                 (bonus.burnDps > 0 ? BurningHitsWeight : 0.0f);
    }
    const WaveDirector* waves = World::FindFirst<WaveDirector>();
    const HexTile* centre = grid != nullptr ? grid->TryGetTile(HexCoord::Zero) : nullptr;
    if (waves == nullptr || centre == nullptr) return score;
    const std::vector<float>& lanes = waves->Directions();
    const Vec3 middle = centre->Owner().Position();
    const float angle = AngleOf(tile.Owner().Position() - middle);
    const std::optional<std::size_t> lane = NearestLane(lanes, angle);
    if (!lane) return score;
    score += AngleBetween(lanes[*lane], angle) * LaneDegreeWeight;
    // Spread the towers over the lanes: count those that already guard this one.
    int guards = 0;
    for (const Building* b : placer.Buildings())
        if (Alive(b) && b->Definition() != nullptr && b->Definition()->IsTower() && b->Tile() != nullptr &&
            NearestLane(lanes, AngleOf(b->Tile()->Owner().Position() - middle)) == lane)
            ++guards;
    return score + LaneCrowdWeight * static_cast<float>(guards);
}

float BotPlayer::RingOf(const BuildingDefinition& def, const BuildingPlacer& placer) {
    // A gun with a blind spot stands out of it from the beacon, so the monsters at the beacon's foot stay in its
    // reach: the first ring whose tiles lie farther than the blind spot.
    const HexGrid* grid = placer.grid.Get();
    const HexTile* centre = grid != nullptr ? grid->TryGetTile(HexCoord::Zero) : nullptr;
    if (def.minRange <= 0 || centre == nullptr) return TowerRing;
    for (const HexTile* tile : grid->TileList()) {
        if (HexCoord::Distance(tile->Coord(), HexCoord::Zero) != 1) continue;
        Vec3 d = tile->Owner().Position() - centre->Owner().Position();
        d.y = 0;
        return std::max(TowerRing, std::floor(def.minRange / glm::length(d)) + 1);
    }
    return TowerRing;
}

int BotPlayer::DarkTilesLit(const HexGrid& grid, const BuildingDefinition& def, const HexTile& tile) {
    if (def.lightRadius <= 0) return 0;
    int dark = 0;
    for (const HexTile* other : grid.TileList())
        if (!other->IsLit() && HexCoord::Distance(other->Coord(), tile.Coord()) <= def.lightRadius &&
            HexCoord::Distance(other->Coord(), HexCoord::Zero) <= LampReach)
            ++dark;
    return dark;
}

const BuildingDefinition* BotPlayer::NextTower(const BuildingPlacer& placer) const {
    // The preferred kind while more of it may stand; otherwise the kind least built so far, so every unlocked
    // kind gets its turn; the catalogue's order breaks ties.
    const BuildingDefinition* best = nullptr;
    int fewest = std::numeric_limits<int>::max();
    for (const BuildingDefinition* def : placer.Available()) {
        if (!def->IsTower() || def->tower == taste.without || placer.AtLimit(*def) ||
            !RunTutorial::AllowsBuilding(def->id))
            continue;
        if (def->tower == taste.prefer) return def;
        const int built = placer.CountOf(def);
        if (built < fewest) {
            fewest = built;
            best = def;
        }
    }
    return best;
}

bool BotPlayer::Upgrade(BuildingPlacer& placer, UpgradeManager& upgrades, const ResourceBank& bank) {
    // The lowest tower that can be paid for, so the levels rise evenly; then the beacon.
    Building* lowest = nullptr;
    for (Building* b : placer.Buildings())
        if (Alive(b) && b->Definition() != nullptr && b->Definition()->IsTower() && upgrades.CanUpgrade(b) &&
            (lowest == nullptr || b->Level() < lowest->Level()))
            lowest = b;
    if (lowest != nullptr && bank.CanAfford(UpgradeManager::CostFor(*lowest))) {
        upgrades.SelectBuilding(lowest);
        const bool done = upgrades.TryUpgrade(lowest);
        upgrades.Deselect();
        if (trace && done) Trace(fmt::format("upgraded {} to level {}", lowest->Definition()->id, lowest->Level() + 1));
        return done;
    }
    if (upgrades.CanUpgradeCorvane()) {
        upgrades.SelectCorvane();
        const bool done = upgrades.TryUpgradeCorvane();
        upgrades.Deselect();
        if (trace && done) Trace("upgraded the beacon");
        return done;
    }
    return false;
}

void BotPlayer::AssignIdle(SurvivorManager& people, const BuildingPlacer& placer) const {
    // By day producers come first, at night the towers, each taking one worker; a worker whose job is not
    // the kind the hour wants moves when a better job is free.
    const DayNightCycle* clock = World::FindFirst<DayNightCycle>();
    const bool night = clock != nullptr && clock->Phase() == DayPhase::Night;
    const auto wanted = [night](const Building* b) {
        return night ? b->Definition()->IsTower() : b->Definition()->produces;
    };
    for (Survivor* survivor : people.Survivors()) {
        const Building* current = survivor->Job();
        if (current != nullptr && current->Definition() != nullptr && wanted(current)) continue;
        Building* job = nullptr;
        for (Building* b : placer.Buildings()) {
            if (!SurvivorManager::CanEmploy(b) || b->Worker() != nullptr) continue;
            if (job == nullptr || (wanted(b) && !wanted(job))) job = b;
        }
        if (job == nullptr) return;
        if (current != nullptr && !wanted(job)) continue;
        people.Assign(survivor, job);
    }
}
