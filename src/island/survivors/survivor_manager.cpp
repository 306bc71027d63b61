/*
 * Runs the population from two sides: OnUpdate opens due boats and reads assign input each frame,
 * while the clock's phase signal triggers the feeding at dawn. A boat passes from OpenArrival
 * through ToggleCandidate to ConfirmArrival, which hands the accepted candidates to Spawn.
 * Survivors belong to their scene objects and are held here by handles that can go dead. A job is
 * recorded twice, on the survivor and on the building, and Assign and Unassign keep the two in
 * step.
 */
#include "island/survivors/survivor_manager.h"

#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "island/buildings/building.h"
#include "island/buildings/building_definition.h"
#include "island/buildings/building_placer.h"
#include "island/hex/hex_area.h"
#include "island/input/pointer_input.h"
#include "island/run/day_night_cycle.h"
#include "island/run/health.h"
#include "island/run/resource_bank.h"
#include "island/survivors/survivor.h"
#include "island/survivors/survivor_catalog.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "presentation/effects/dust_puff.h"
#include "ui/kit/floating_text.h"
#include "ui/state/codex_view.h"
#include "ui/state/game_hud.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>

namespace {

const Vec3 Up{0, 1, 0};

constexpr Color Notice{0.9f, 0.95f, 1, 1};
constexpr Color Warning{1, 0.55f, 0.5f, 1};
constexpr Color Hunger{1, 0.55f, 0.45f, 1};
constexpr Color HeirColor{1, 0.85f, 0.5f, 1};
constexpr float HeirTextRise = 1;
constexpr float LandingTextRise = 0.8f;
constexpr float AssignTextRise = 1.2f;
constexpr float RefusalTextRise = 0.8f;
constexpr float HungerTextRise = 5;
constexpr float LeavingTextRise = 0.8f;

constexpr Color LandingDust{0.85f, 0.93f, 1, 0.8f};
constexpr float LandingDustRadius = 0.4f;
constexpr int LandingDustCount = 16;
constexpr float LandingDustSpeed = 2;

}  // namespace

SurvivorManager* SurvivorManager::Current() {
    return current;
}

bool SurvivorManager::IsChoosing() {
    return current != nullptr && current->arrivalOpen;
}

bool SurvivorManager::IsAssigning() {
    return current != nullptr && current->Assigning() != nullptr;
}

bool SurvivorManager::CanEmploy(const Building* building) {
    if (building == nullptr || building->Definition() == nullptr) return false;
    const BuildingDefinition& def = *building->Definition();
    if (!def.produces && !def.IsTower()) return false;
    const Health* health = building->HealthOf();
    return health != nullptr && !health->IsDead();
}

Survivor* SurvivorManager::Assigning() const {
    return assigning.Get();
}

// Filters dead handles itself, since a survivor may vanish between two prunings in OnUpdate. The
// result is a snapshot of raw pointers, to be used at once and not stored.
std::vector<Survivor*> SurvivorManager::Survivors() const {
    std::vector<Survivor*> list;
    for (const Handle<Survivor>& s : survivors)
        if (s.IsLive()) list.push_back(s.Get());
    return list;
}

int SurvivorManager::Capacity() const {
    const int beds = catalog != nullptr ? catalog->baseHousing : NoCatalogHousing;
    const BuildingPlacer* p = placer.Get();
    return beds + (p != nullptr ? p->TotalHousing() : 0);
}

int SurvivorManager::FreeHousing() const {
    // Losing houses can leave more people than beds: 6 survivors with a capacity of 4 give 0, not
    // -2.
    return std::max(0, Capacity() - static_cast<int>(Survivors().size()));
}

int SurvivorManager::AcceptedCount() const {
    return static_cast<int>(
        std::count_if(candidates.begin(), candidates.end(), [](const Candidate& c) { return c.accept; }));
}

int SurvivorManager::FoodNeed(const Survivor& survivor) const {
    const int share = catalog != nullptr ? catalog->foodPerSurvivor : NoCatalogFood;
    // The summed upkeep is rounded, not each trait. With a share of 2, a sum of 0.5 rounds to 0
    // and costs 2, while 1.5 rounds to 2 and costs 4. The floor of 0 matters to FeedAtDawn, where
    // a negative need would add food to the stock.
    return std::max(0, share + Numbers::RoundToEven(survivor.Sum(TraitEffect::FoodUpkeep)));
}

int SurvivorManager::DailyFood() const {
    int total = 0;
    // Saturating, so huge needs stop at the integer limit instead of overflowing.
    for (const Survivor* s : Survivors()) total = Numbers::AddSaturating(total, FoodNeed(*s));
    return total;
}

void SurvivorManager::OnCreate() {
    current = this;
}

void SurvivorManager::OnDestroy() {
    // Clears the pointer only if it is still this manager, so an old one destroyed after its
    // successor was created does not wipe the new one out.
    if (current == this) current = nullptr;
}

SurvivorManager::~SurvivorManager() {
    // Repeated here so the static pointer cannot outlive the object if it is deleted without
    // OnDestroy having run.
    if (current == this) current = nullptr;
}

// The links and handles must be set before this runs. Without a clock nobody is fed at dawn, and
// an unset checkpoint link counts as no checkpoint, so the heir is brought.
void SurvivorManager::OnStart() {
    if (DayNightCycle* clock = cycle.Get())
        clock->PhaseChanged.Connect(*this, [this](DayPhase phase) { FeedAtDawn(phase); });
    // A resumed run restores its people from the checkpoint, the heir among them.
    if (!(links.checkpointPending && links.checkpointPending())) BringHeir();
}

bool SurvivorManager::RunPlaying() const {
    return !links.sessionPlaying || links.sessionPlaying();
}

bool SurvivorManager::OtherChoiceOpen() const {
    return (links.chestChoosing && links.chestChoosing()) || (links.perkChoosing && links.perkChoosing());
}

void SurvivorManager::OnUpdate() {
    // Done before the early return, so dead handles are dropped even while the run is not being
    // played.
    std::erase_if(survivors, [](const Handle<Survivor>& s) { return !s.IsLive(); });
    const DayNightCycle* clock = cycle.Get();
    // BoatDue, OpenArrival and the rolling methods use the catalog without testing it; this check
    // is what lets them.
    if (!RunPlaying() || catalog == nullptr || clock == nullptr) return;
    if (BoatDue(*clock)) {
        // Set before the choice opens, so once it closes BoatDue stays false for the rest of the
        // day.
        lastArrivalDay = clock->Day();
        OpenArrival(lastArrivalDay);
    }
    if (assigning) HandleAssignInput();
}

// A boat that is due while the chest or a perk choice is open waits for it to close and lands the same day:
// two choices open at once would each give the game back its time when closed, with the other still up.
bool SurvivorManager::BoatDue(const DayNightCycle& clock) const {
    const int day = clock.Day();
    // At least 1, as the remainder below would otherwise divide by zero. With a first day of 2 and
    // an interval of 3, boats are due on days 2, 5, 8 and so on. One still held back when the Day
    // phase ends is lost until the next such day.
    const int interval = std::max(1, catalog->arrivalInterval);
    return day >= catalog->firstArrivalDay && (day - catalog->firstArrivalDay) % interval == 0 &&
           day != lastArrivalDay && clock.Phase() == DayPhase::Day &&
           clock.PhaseProgress() >= catalog->arrivalAtProgress && !OtherChoiceOpen() && !arrivalOpen;
}

void SurvivorManager::OpenArrival(int day) {
    candidates.clear();
    // The upper bound of Range is exclusive, hence the + 1: limits of 2 and 4 give 2, 3 or 4
    // candidates.
    const int count = day == catalog->firstArrivalDay
                          ? FirstBoatCandidates
                          : Random::Range(catalog->minCandidates, catalog->maxCandidates + 1);
    for (int i = 0; i < count; ++i) {
        Candidate c;
        c.name = RollName();
        c.traits = RollTraits();
        candidates.push_back(std::move(c));
    }
    const int free = FreeHousing();
    // Beds are handed out in list order as a starting choice: with 2 free beds and 3 candidates,
    // the first two are accepted.
    for (std::size_t i = 0; i < candidates.size(); ++i) candidates[i].accept = static_cast<int>(i) < free;
    arrivalOpen = true;
    // Both stops are needed, for scaled time and for the day clock, and ConfirmArrival undoes
    // both. It must therefore be called even when everyone is refused.
    Time::SetScale(0);
    if (DayNightCycle* clock = cycle.Get()) clock->SetHalted(true);
}

std::string SurvivorManager::RollName() {
    std::vector<const std::string*> unused;
    for (const std::string& name : catalog->names)
        if (!usedNames.contains(name)) unused.push_back(&name);
    std::string name;
    if (unused.empty()) {
        // With 10 names used the next is number 11. The insert below enlarges the set, so the
        // number rises with each call.
        name = fmt::format("无名者{0}", usedNames.size() + 1);
    } else {
        const int pick = Random::Range(0, static_cast<int>(unused.size()));
        name = *unused[static_cast<std::size_t>(pick)];
    }
    // Taken at once, so a refused candidate's name does not come back in this run.
    usedNames.insert(name);
    return name;
}

// Gives one trait and, by chance, a second. Each trait's kind is rolled separately, so two boons,
// two flaws or one of each can come up.
std::vector<TraitDefinition> SurvivorManager::RollTraits() const {
    std::vector<TraitDefinition> list;
    const float firstRoll = Random::Value();
    AddTrait(list, firstRoll < catalog->firstTraitPositiveChance);
    const float secondRoll = Random::Value();
    if (secondRoll < catalog->secondTraitChance) {
        const float kindRoll = Random::Value();
        AddTrait(list, kindRoll < catalog->secondTraitPositiveChance);
    }
    return list;
}

// The list is both the target and the set of ids to avoid, so nobody carries the same trait twice.
// When every trait in the catalog is taken nothing is added, and the list stays shorter than
// asked.
void SurvivorManager::AddTrait(std::vector<TraitDefinition>& list, bool positive) const {
    const auto unused = [&list](const TraitDefinition& t) {
        return std::none_of(list.begin(), list.end(), [&t](const TraitDefinition& o) { return o.id == t.id; });
    };
    std::vector<const TraitDefinition*> pool;
    for (const TraitDefinition& t : catalog->traits)
        if (t.positive == positive && unused(t)) pool.push_back(&t);
    // With no trait of the wanted kind left, any other will do.
    if (pool.empty())
        for (const TraitDefinition& t : catalog->traits)
            if (unused(t)) pool.push_back(&t);
    if (pool.empty()) return;
    const int pick = Random::Range(0, static_cast<int>(pool.size()));
    list.push_back(*pool[static_cast<std::size_t>(pick)]);
}

void SurvivorManager::ToggleCandidate(int index) {
    if (!arrivalOpen || index < 0 || index >= static_cast<int>(candidates.size())) return;
    Candidate& c = candidates[static_cast<std::size_t>(index)];
    if (c.accept)
        c.accept = false;
    else if (AcceptedCount() < FreeHousing())
        c.accept = true;
}

void SurvivorManager::ConfirmArrival() {
    if (!arrivalOpen) return;
    // Asked once, because BeachPoint is random and a call per person could spread one boat over
    // several tiles.
    const Vec3 landing = BeachPoint();
    int landed = 0;
    for (Candidate& c : candidates) {
        if (!c.accept) continue;
        // Only x and z are used, so people scatter sideways and stay at the height of the sand.
        const Vec3 r = Random::InsideUnitSphere();
        // The traits are moved out, which leaves the candidate hollow; the list is cleared right
        // after the loop.
        Spawn(c.name, std::move(c.traits), landing + Vec3(r.x * LandingScatter, 0, r.z * LandingScatter));
        ++landed;
    }
    candidates.clear();
    arrivalOpen = false;
    // Only the last choice to close gives the game its time back.
    if (!OtherChoiceOpen()) {
        Time::SetScale(1);
        if (DayNightCycle* clock = cycle.Get()) clock->SetHalted(false);
    }
    // An empty landing still had to close the choice and restart time above; only the dust and the
    // text are left out.
    if (landed == 0) return;
    DustPuff::Spawn(landing, dustMaterial, LandingDust, LandingDustRadius, LandingDustCount, LandingDustSpeed);
    Text(landing + Up * LandingTextRise, fmt::format("{0} 名幸存者上岸", landed), Notice);
}

Vec3 SurvivorManager::BeaconPosition() const {
    const SceneObject* beacon = corvane.Get();
    return beacon != nullptr ? beacon->Position() : Vec3(0);
}

Vec3 SurvivorManager::BeachPoint() const {
    Vec3 point = BeaconPosition() + Vec3(BeachFallback, 0, 0);
    const HexGrid* g = grid.Get();
    if (g == nullptr) return point;
    float best = std::numeric_limits<float>::max();
    for (HexCoord coord : HexCoord::Area(HexCoord::Zero, g->settings.mapRadius)) {
        const HexTile* tile = g->TryGetTile(coord);
        if (tile == nullptr || tile->Terrain() != TerrainType::Sand) continue;
        // The jitter stays below one hex step, so it only decides among equally distant tiles.
        // Sand at distance 3 scores 3 to 3.5 and can never lose to sand at distance 4. Raising
        // BeachJitter above 1 would break that.
        const float jitter = Random::Value() * BeachJitter;
        const float score = static_cast<float>(HexCoord::Distance(coord, HexCoord::Zero)) + jitter;
        if (score >= best) continue;
        best = score;
        point = tile->Owner().Position() + Up * tile->TopHeight();
    }
    return point;
}

Survivor& SurvivorManager::Spawn(const std::string& name, std::vector<TraitDefinition> traits, Vec3 position) {
    SceneObject& object = World::CreateObject("Survivor");
    object.SetPosition(position);
    Survivor& survivor = object.AddComponent<Survivor>();
    survivor.Init(name, std::move(traits), grid.Get(), cycle.Get(), corvane.Get(), bodyMaterial, catalog);
    survivors.emplace_back(&survivor);
    // Boat names are already in the set. This matters for the heir, whose name must not be offered
    // again by a later boat.
    usedNames.insert(name);
    return survivor;
}

void SurvivorManager::BringHeir() {
    // The catalog is tested before takeHeir is called, so the heir is not asked for when there is
    // nothing to look its traits up in.
    if (!links.takeHeir || catalog == nullptr) return;
    std::string name;
    std::vector<std::string> ids;
    if (!links.takeHeir(name, ids)) return;
    std::vector<TraitDefinition> traits;
    // A trait the catalog no longer has is dropped rather than keeping the heir away.
    for (const std::string& id : ids)
        if (const TraitDefinition* t = catalog->FindTrait(id)) traits.push_back(*t);
    const Vec3 at = BeaconPosition() + HeirOffset;
    Spawn(name, std::move(traits), at);
    Text(at + Up * HeirTextRise, "传承者 " + name + " 回到了灯塔", HeirColor);
}

void SurvivorManager::ChooseHeir(const Survivor* survivor) {
    if (survivor == nullptr || !links.setHeir) return;
    links.setHeir(survivor->DisplayName(), survivor->TraitIds());
}

// Runs on every phase change and acts only when a Day phase begins after day 1. People are served
// in arrival order, and those who leave are removed in a second loop once everyone has been
// handled.
void SurvivorManager::FeedAtDawn(DayPhase phase) {
    const DayNightCycle* clock = cycle.Get();
    if (phase != DayPhase::Day || clock == nullptr || clock->Day() <= 1) return;
    // Without a catalog the limit is the largest int, so people go hungry but in practice do not
    // leave.
    const int hungryDaysToLeave = catalog != nullptr ? catalog->hungryDaysToLeave : std::numeric_limits<int>::max();
    ResourceBank* stock = bank.Get();
    int hungry = 0;
    std::vector<Survivor*> leaving;
    for (Survivor* s : Survivors()) {
        const int need = FoodNeed(*s);
        // One who cannot be fed does not stop the others: a smaller need later on may still be met.
        if (stock != nullptr && stock->Get(ResourceType::Food) >= need) {
            stock->Add(ResourceType::Food, -need);
            s->SetHunger(false, 0);
            continue;
        }
        // Counts dawns in a row, since a single meal sets it back to 0.
        s->SetHunger(true, s->HungryDays() + 1);
        ++hungry;
        if (s->HungryDays() >= hungryDaysToLeave) leaving.push_back(s);
    }
    if (hungry > 0) Text(BeaconPosition() + Up * HungerTextRise, fmt::format("食物不足，{0} 人挨饿", hungry), Hunger);
    for (Survivor* s : leaving) {
        // The order matters: the building must let go of its worker, and the text must read the
        // name and position, before the object is destroyed.
        Unassign(s);
        // Removed at once rather than at the next OnUpdate, so the bed is free right away.
        std::erase_if(survivors, [s](const Handle<Survivor>& h) { return h.Get() == s; });
        if (assigning.Get() == s) assigning.Reset();
        Text(s->Owner().Position() + Up * LeavingTextRise, s->DisplayName() + " 饿着肚子离开了", Hunger);
        World::Destroy(s->Owner());
    }
}

void SurvivorManager::StartAssign(Survivor* survivor) {
    // Replaces whoever was being assigned. A null survivor ends assign mode, yet the build tool is
    // still cancelled.
    assigning = survivor;
    if (BuildingPlacer* p = placer.Get()) p->Cancel();
}

void SurvivorManager::CancelAssign() {
    assigning.Reset();
}

void SurvivorManager::Assign(Survivor* survivor, Building* building) {
    if (survivor == nullptr || building == nullptr) return;
    // Both old links are cut before the new pair is set. If A works at the mill and B at the farm,
    // sending B to the mill takes A's job away and empties the farm. Assigning someone to the job
    // they already have skips both cuts.
    if (auto* previous = dynamic_cast<Survivor*>(building->Worker()); previous != nullptr && previous != survivor)
        previous->SetJob(nullptr);
    if (Building* old = survivor->Job(); old != nullptr && old != building) old->SetWorker(nullptr);
    building->SetWorker(survivor);
    survivor->SetJob(building);
    assigning.Reset();
    const std::string where = building->Definition() != nullptr ? building->Definition()->displayName : std::string();
    Text(building->Owner().Position() + Up * AssignTextRise, survivor->DisplayName() + " 开始在" + where + "工作",
         Notice);
}

void SurvivorManager::Unassign(Survivor* survivor) {
    if (survivor == nullptr) return;
    Building* b = survivor->Job();
    if (b == nullptr) return;
    // The building is cleared only if it still names this survivor, so a worker who has since
    // taken the post keeps it.
    if (b->Worker() == static_cast<BuildingWorker*>(survivor)) b->SetWorker(nullptr);
    survivor->SetJob(nullptr);
}

void SurvivorManager::HandleAssignInput() {
    // While a panel is being read or the codex is open, neither Escape nor a click reaches assign
    // mode.
    if (GameHUD::ReadingPanel() || CodexView::IsOpen()) return;
    if (Input::KeyDown("Escape")) {
        CancelAssign();
        return;
    }
    PointerInput::Refresh();
    const HexGrid* g = grid.Get();
    // Without a grid there is no hovered tile and Target does nothing, but Escape and the right
    // click still leave the mode.
    HexTile* hovered = g != nullptr ? g->Hovered() : nullptr;
    if (PointerInput::TouchMode) {
        if (PointerInput::Tapped) Target(hovered);
        return;
    }
    // The press is timed to tell a click from a hold: down at 10.0 and up at 10.2 cancels, up at
    // 10.3 does not. Unscaled time keeps this true at any game speed.
    if (Input::ButtonDown(MouseButton::Right)) rightDownTime = Time::UnscaledNow();
    if (Input::ButtonUp(MouseButton::Right) && Time::UnscaledNow() - rightDownTime < RightClickSeconds) {
        CancelAssign();
        return;
    }
    if (Input::ButtonDown(MouseButton::Left) && !GameHUD::IsPointerOverUI(Input::MousePosition())) Target(hovered);
}

void SurvivorManager::Target(HexTile* tile) {
    if (tile == nullptr) return;
    // The cast gives null for an empty tile and for an occupant that is no building. CanEmploy
    // refuses null, so both end in the warning, and assign mode stays on for another try.
    auto* occupant = dynamic_cast<Building*>(tile->Occupant());
    if (CanEmploy(occupant)) {
        Assign(assigning.Get(), occupant);
        return;
    }
    Text(tile->Owner().Position() + Up * (tile->TopHeight() + RefusalTextRise), "只能分配到生产建筑或防御塔", Warning);
}

void SurvivorManager::Text(Vec3 position, std::string text, Color color) const {
    // Without a spawner the message is dropped; no caller depends on it being shown.
    if (FloatingText* spawner = floatingText.Get()) spawner->Spawn(position, std::move(text), color);
}
