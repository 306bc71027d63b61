/*
 * Runs building and beacon upgrades from selection through payment to the perk choice that follows
 * a tower's upgrade. Clicks, taps or callers set the selection, and the Try methods check the
 * price, spend it and start a timer. A finished tower upgrade rolls perks into a queue, and the
 * frame update opens one queued choice at a time, halting game time and the day cycle until Choose
 * applies a pick. The selection, the open choice and the frame stamp for taken input are shared by
 * these steps, so the order inside the update matters.
 */
#include "defence/rewards/upgrade_manager.h"

#include "defence/rewards/dawn_chest.h"
#include "defence/rewards/reward_links.h"
#include "defence/towers/perk_catalog.h"
#include "engine/core/numbers.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/line_renderer.h"
#include "harbor/expedition/expedition_bridge.h"
#include "island/analytics/game_analytics.h"
#include "island/buildings/building.h"
#include "island/buildings/building_definition.h"
#include "island/buildings/building_placer.h"
#include "island/input/pointer_input.h"
#include "island/run/day_night_cycle.h"
#include "island/run/resource_bank.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "presentation/audio/sfx.h"
#include "ui/state/codex_view.h"
#include "ui/state/game_hud.h"
#include "ui/state/run_tutorial.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Vec3 Up{0, 1, 0};
constexpr float RingLift = 0.12f;
constexpr Color DayRingColor{1, 0.88f, 0.45f, 1};
constexpr Color NightRingColor{0.55f, 0.7f, 1, 1};
constexpr float DayRingByDay = 0.9f;
constexpr float DayRingAtNight = 0.5f;
constexpr float NightRingByDay = 0.55f;
constexpr float NightRingAtNight = 0.95f;
constexpr float DayRingWidth = 0.06f;
constexpr float NightRingWidth = 0.07f;
constexpr float CorvaneUpgradeVolume = 0.5f;
constexpr float CorvaneUpgradePitch = 0.08f;
constexpr float ChoiceVolume = 0.6f;
// A key's position here is the pick index handed to Choose.
constexpr std::array<const char*, 3> PerkKeys{"1", "2", "3"};

// Keeps a scaled price from rounding away to nothing: 0.3 rounds to 0 and is charged as 1.
int AtLeastOne(float amount) {
    return std::max(1, Numbers::RoundToEven(amount));
}

}  // namespace

bool UpgradeManager::IsChoosing() {
    return current != nullptr && current->choice.has_value();
}

bool UpgradeManager::TookInputThisFrame() {
    return inputFrame == Time::FrameCount();
}

// Stamps the current frame, so the claim lapses by itself on the next one and needs no reset.
void UpgradeManager::TakeInput() {
    inputFrame = Time::FrameCount();
}

// Checking for a running upgrade first also keeps the division away from a zero duration.
float UpgradeManager::CorvaneUpgradeProgress() const {
    return CorvaneUpgrading() ? Math::Clamp01(corvaneT / corvaneDuration) : 0.0f;
}

float UpgradeManager::CorvaneSecondsLeft() const {
    return CorvaneUpgrading() ? std::max(0.0f, corvaneDuration - corvaneT) : 0.0f;
}

// Level 1 reads the first entry; levels below 1 or past the end of the table use the nearest entry
// instead of leaving the array.
float UpgradeManager::UpgradeTime(int level) {
    const int index = std::clamp(level - 1, 0, static_cast<int>(UpgradeTimes.size()) - 1);
    return UpgradeTimes[static_cast<std::size_t>(index)];
}

std::vector<ResourceAmount> UpgradeManager::ScaledCost(std::span<const ResourceAmount> base, int level) {
    std::vector<ResourceAmount> cost;
    // The exponent is level minus one, so at level 1 the growth is 1 and the base price is charged
    // as it stands.
    const float growth = std::pow(CostGrowth, static_cast<float>(level - 1));
    for (const ResourceAmount& entry : base)
        if (entry.amount > 0) cost.emplace_back(entry.type, AtLeastOne(static_cast<float>(entry.amount) * growth));
    return cost;
}

// Prices the step up from the building's current level. Towers and other buildings follow separate
// rules, and a building without a definition gets an empty list.
std::vector<ResourceAmount> UpgradeManager::CostFor(const Building& building) {
    const BuildingDefinition* definition = building.Definition();
    if (definition == nullptr) return {};
    const int level = building.Level();
    if (!definition->IsTower()) {
        std::vector<ResourceAmount> cost = ScaledCost(definition->cost, level);
        // Stone must come to at least half the wood. With 20 wood and 4 stone after scaling, stone
        // rises to 10; with no stone entry, one of 10 is added. A single wood adds none, since
        // half of it rounds down to 0.
        int wood = 0;
        for (const ResourceAmount& entry : cost)
            if (entry.type == ResourceType::Wood) wood += entry.amount;
        auto stone = std::find_if(cost.begin(), cost.end(),
                                  [](const ResourceAmount& e) { return e.type == ResourceType::Stone; });
        if (stone != cost.end())
            stone->amount = std::max(stone->amount, wood / 2);
        else if (wood > 1)
            cost.emplace_back(ResourceType::Stone, wood / 2);
        return cost;
    }
    // The discount is a fraction taken off the tower's own resources: 0.1 leaves 0.9 of the price.
    // The oil added further down is not reduced by it.
    const float discount = 1 - ExpeditionBridge::UpgradeDiscount();
    const float growth = std::pow(TowerUpgradeGrowth, static_cast<float>(level - 1)) * TowerUpgradeBase;
    std::vector<ResourceAmount> cost;
    for (const ResourceAmount& entry : definition->cost)
        if (entry.amount > 0)
            cost.emplace_back(entry.type, AtLeastOne(static_cast<float>(entry.amount) * growth * discount));
    // Oil is charged for each tower upgrade, even when the tower's build cost has none, and grows
    // at its own rate per level.
    const int oil = AtLeastOne(TowerUpgradeOil * std::pow(TowerOilGrowth, static_cast<float>(level - 1)));
    // Oil already in the cost is merged with the surcharge into one entry, so the list does not
    // gain a second oil row.
    auto existing =
        std::find_if(cost.begin(), cost.end(), [](const ResourceAmount& e) { return e.type == ResourceType::Oil; });
    if (existing != cost.end())
        existing->amount = Numbers::AddSaturating(existing->amount, oil);
    else
        cost.emplace_back(ResourceType::Oil, oil);
    return cost;
}

// Without a beacon level this falls back to the level 1 price, so a price alone does not mean the
// upgrade can be bought.
std::vector<ResourceAmount> UpgradeManager::CorvaneCost() const {
    const RewardLinks& links = RewardLinks::Current();
    const std::optional<int> level = links.beaconLevel ? links.beaconLevel() : std::nullopt;
    return ScaledCost(CorvaneBaseCost, level.value_or(1));
}

// The building and bank checks must come before the price, because CostFor takes a reference and
// the bank pointer is used right after.
bool UpgradeManager::CanUpgrade(const Building* building) const {
    const ResourceBank* stock = bank.Get();
    if (building == nullptr || building->IsDead() || building->IsUpgrading() || stock == nullptr) return false;
    return stock->CanAfford(CostFor(*building));
}

bool UpgradeManager::CanUpgradeCorvane() const {
    const RewardLinks& links = RewardLinks::Current();
    // The link is tested before it is called, since calling an empty std::function throws.
    const bool beacon = links.beaconLevel && links.beaconLevel().has_value();
    const ResourceBank* stock = bank.Get();
    return beacon && !CorvaneUpgrading() && stock != nullptr && stock->CanAfford(CorvaneCost());
}

void UpgradeManager::OnCreate() {
    current = this;
    // Without a material both ring handles stay empty and UpdateRings leaves early; the rest of
    // the manager works as usual.
    if (!ringMaterial) return;
    dayRing = &MakeRing("DayRangeRing");
    nightRing = &MakeRing("NightRangeRing");
}

void UpgradeManager::OnDestroy() {
    // Only the registered manager may clear the shared pointer and restore the time scale; one
    // that has been replaced leaves its successor's state alone.
    if (current != this) return;
    current = nullptr;
    // A scene that goes while a perk choice is open must not leave the next one paused.
    if (choice) Time::SetScale(1);
}

// Builds a hidden circle of radius 1 that UpdateRings later moves, scales and colours, so the
// points are computed only once.
LineRenderer& UpgradeManager::MakeRing(const char* name) {
    SceneObject& object = Owner().CreateChild(name);
    // The points lie in the local XY plane; this turn lays that plane flat on the ground.
    object.SetLocalEuler(Vec3(90, 0, 0));
    LineRenderer& ring = object.AddComponent<LineRenderer>();
    ring.material = ringMaterial;
    // Local points follow the object's scale, which is how the radius is set later.
    ring.useWorldSpace = false;
    ring.loop = true;
    ring.alignment = LineRenderer::Alignment::TransformZ;
    std::vector<Vec3> points(RingPoints);
    // The last point stops one step short of the full turn, because the loop flag draws the
    // closing segment.
    for (int i = 0; i < RingPoints; ++i) {
        const float angle = 2 * Math::Pi * static_cast<float>(i) / RingPoints;
        points[static_cast<std::size_t>(i)] = Vec3(std::cos(angle), std::sin(angle), 0);
    }
    ring.SetPositions(points);
    object.SetActive(false);
    return ring;
}

// A building and the beacon are never selected together, so each selecting method clears the
// other's state.
void UpgradeManager::SelectBuilding(Building* building) {
    selected = building;
    corvaneSelected = false;
}

void UpgradeManager::SelectCorvane() {
    selected.Reset();
    corvaneSelected = true;
}

void UpgradeManager::Deselect() {
    selected.Reset();
    corvaneSelected = false;
}

// Shared by paid and free upgrades, so both end in a perk choice when the building is a tower.
void UpgradeManager::StartUpgrade(Building& building, float duration) {
    // The callback runs when the upgrade ends, and the building may be gone by then; the handle
    // then yields null where a raw pointer would dangle.
    Handle<Building> handle(building);
    building.StartUpgrade(duration, [this, handle] {
        Building* done = handle.Get();
        const RewardLinks& links = RewardLinks::Current();
        if (done == nullptr || !links.towerKind || perks == nullptr) return;
        const TowerType kind = links.towerKind(*done);
        if (kind == TowerType::None) return;
        // The picks are rolled at completion and stored, so waiting in the queue does not change
        // them.
        queue.push_back(PendingChoice{handle, perks->Roll(kind)});
    });
}

bool UpgradeManager::TryUpgrade(Building* building) {
    // CanUpgrade has already ruled out a null building and a null bank, which makes both
    // dereferences valid. The spend has the last word: if it fails, nothing starts.
    if (!CanUpgrade(building) || !bank->TrySpend(CostFor(*building))) return false;
    GameAnalytics::Event("building_upgrade",
                         {{"building", building->Definition()->id}, {"level", building->Level() + 1}});
    // The duration depends on the level being left, while the event above reports the level being
    // reached.
    StartUpgrade(*building, UpgradeTime(building->Level()));
    return true;
}

// Takes a fixed time, spends nothing and needs no bank, but a building that is dead or already
// upgrading is still refused.
bool UpgradeManager::FreeUpgrade(Building* building) {
    if (building == nullptr || building->IsDead() || building->IsUpgrading()) return false;
    StartUpgrade(*building, FreeUpgradeTime);
    return true;
}

bool UpgradeManager::TryUpgradeCorvane() {
    if (!CanUpgradeCorvane() || !bank->TrySpend(CorvaneCost())) return false;
    // Calling the link unchecked is fine here because CanUpgradeCorvane has just found it set.
    const std::optional<int> level = RewardLinks::Current().beaconLevel();
    corvaneDuration = UpgradeTime(level.value_or(1));
    corvaneT = 0;
    Sfx::Play(SfxId::Build, CorvaneUpgradeVolume, CorvaneUpgradePitch);
    return true;
}

// Closes the open choice and gives the tower the chosen perk. An index outside the picks is
// ignored and the choice stays open; if the tower is gone by now, the game resumes and the pick is
// lost.
void UpgradeManager::Choose(int index) {
    if (index < 0 || !choice || index >= static_cast<int>(choice->picks.size())) return;
    // The choice is moved out and cleared before anything else is called, so the perk link already
    // sees no choice open.
    PendingChoice taken = std::move(*choice);
    choice.reset();
    // The pause ends before the perk lands: a rainbow perk asks for a hit-stop, which a stopped clock
    // would refuse.
    Time::SetScale(1);
    if (DayNightCycle* clock = cycle.Get()) clock->SetHalted(false);
    Building* tower = taken.tower.Get();
    const RewardLinks& links = RewardLinks::Current();
    if (tower != nullptr && links.addPerk) links.addPerk(*tower, taken.picks[static_cast<std::size_t>(index)]);
}

// Timers, the queue and the rings advance whatever dialog is up; only the selection input at the
// end is held back. An open choice takes the keys first and blocks selecting.
void UpgradeManager::OnUpdate() {
    // Runs before the rings are updated, so a destroyed or dead building loses its rings in the
    // same frame.
    if (Building* b = selected.Get(); b == nullptr || b->IsDead()) selected.Reset();
    TickCorvane();
    OpenNextChoice();
    UpdateRings();
    if (choice) {
        HandleChoiceKeys();
        return;
    }
    const RewardLinks& links = RewardLinks::Current();
    if (DawnChest::IsChoosing()) return;
    if (links.survivorChoosing && links.survivorChoosing()) return;
    if (links.survivorAssigning && links.survivorAssigning()) return;
    if (links.sessionNotPlaying && links.sessionNotPlaying()) return;
    HandleSelectionInput();
}

void UpgradeManager::TickCorvane() {
    // A duration of zero or less means no beacon upgrade is running.
    if (corvaneDuration <= 0) return;
    corvaneT += Time::Delta();
    if (corvaneT < corvaneDuration) return;
    // Cleared before the link is called, so the upgrade already counts as finished while the
    // beacon levels up.
    corvaneDuration = 0;
    if (const RewardLinks& links = RewardLinks::Current(); links.beaconLevelUp) links.beaconLevelUp();
}

// Opens the oldest queued choice once no other choice is up and the session is being played; until
// then the queue simply waits.
void UpgradeManager::OpenNextChoice() {
    if (choice || queue.empty() || DawnChest::IsChoosing()) return;
    const RewardLinks& links = RewardLinks::Current();
    if (links.survivorChoosing && links.survivorChoosing()) return;
    if (links.sessionNotPlaying && links.sessionNotPlaying()) return;
    PendingChoice next = std::move(queue.front());
    queue.pop_front();
    // The tower was destroyed while its choice waited. The entry is already off the queue, so it
    // is dropped, and the next one gets its turn on a later frame.
    if (!next.tower) return;
    // Selecting the tower shows whose perk is being picked, and UpdateRings runs next, so its
    // ranges appear in this same frame.
    selected = next.tower;
    corvaneSelected = false;
    choice = std::move(next);
    Time::SetScale(0);
    if (DayNightCycle* clock = cycle.Get()) clock->SetHalted(true);
    Sfx::Play(SfxId::Collect, ChoiceVolume, 0);
}

void UpgradeManager::UpdateRings() {
    LineRenderer* day = dayRing.Get();
    LineRenderer* night = nightRing.Get();
    if (day == nullptr || night == nullptr) return;
    const Building* building = selected.Get();
    const RewardLinks& links = RewardLinks::Current();
    // A value here implies a non-null building, which the position lookup below relies on.
    const std::optional<Vec2> ranges = building != nullptr && building->Definition() != nullptr && links.towerRanges
                                           ? links.towerRanges(*building)
                                           : std::nullopt;
    day->Owner().SetActive(ranges.has_value());
    night->Owner().SetActive(ranges.has_value());
    if (!ranges) return;
    const DayNightCycle* clock = cycle.Get();
    // Without a cycle the day look is used, and each phase other than Night counts as day. The
    // ring for the current time is the more opaque one.
    const bool byDay = clock == nullptr || clock->Phase() != DayPhase::Night;
    const Vec3 at = building->Owner().Position() + Up * RingLift;
    auto place = [at](LineRenderer& ring, float radius, Color color, float alpha, float width) {
        ring.Owner().SetPosition(at);
        // The circle has radius 1, so the scale is the radius itself: a range of 5 gives (5, 5,
        // 1).
        ring.Owner().SetLocalScale(Vec3(radius, radius, 1));
        color.a = alpha;
        ring.SetColors(color, color);
        ring.SetWidth(width);
    };
    place(*day, ranges->x, DayRingColor, byDay ? DayRingByDay : DayRingAtNight, DayRingWidth);
    place(*night, ranges->y, NightRingColor, byDay ? NightRingByDay : NightRingAtNight, NightRingWidth);
}

void UpgradeManager::HandleChoiceKeys() {
    // With a HUD up its perk cards take the keys, so a key waits while the ledger is open or a picked card
    // leaves; typing into the encyclopedia's search picks nothing.
    if (GameHUD::Present() || CodexView::IsOpen()) return;
    for (std::size_t i = 0; i < PerkKeys.size(); ++i) {
        if (!Input::KeyDown(PerkKeys[i])) continue;
        TakeInput();
        // Choose ignores a key beyond the picks on offer: with two picks, "3" passes index 2 and
        // nothing happens, though the frame's input still counts as taken.
        Choose(static_cast<int>(i));
        return;
    }
}

// Turns keys, taps and clicks into selection changes. The keys are read first, so they work
// without a grid or while the build tool is active; pointer input needs a grid and an idle tool.
void UpgradeManager::HandleSelectionInput() {
    if (GameHUD::ReadingPanel() || CodexView::IsOpen()) return;
    if (Input::KeyDown("Escape")) Deselect();
    if (Input::KeyDown("U")) {
        if (corvaneSelected)
            TryUpgradeCorvane();
        else if (Building* building = selected.Get())
            TryUpgrade(building);
    }
    const HexGrid* island = grid.Get();
    if (island == nullptr) return;
    // While the tool holds a building the selection stays empty, and the flag remembers this for
    // the frame after it lets go.
    if (const BuildingPlacer* tool = placer.Get(); tool != nullptr && tool->Selected() != nullptr) {
        Deselect();
        placerHeld = true;
        return;
    }
    // The build tool lets go of its building on the press that places it; that press was the tool's, and
    // must not also select the new building here.
    if (placerHeld) {
        placerHeld = false;
        return;
    }
    PointerInput::Refresh();
    if (PointerInput::TouchMode) {
        if (PointerInput::Tapped) {
            TakeInput();
            SelectAt(island->Hovered());
        }
        // Touch mode ends here, so the mouse handling below does not also run.
        return;
    }
    if (!Input::MousePresent()) return;
    if (Input::ButtonDown(MouseButton::Right)) {
        // Unscaled time measures the press in real seconds, whatever the game's time scale.
        rightDownTime = Time::UnscaledNow();
        rightDownPos = Input::MousePosition();
    }
    if (Input::ButtonUp(MouseButton::Right)) {
        const Vec2 moved = Input::MousePosition() - rightDownPos;
        // Only a short press that barely moves deselects; a longer hold or a drag keeps the
        // selection. The distance is compared squared, so a move of (3, 4) pixels counts as 25.
        if (Time::UnscaledNow() - rightDownTime < RightClickSeconds &&
            moved.x * moved.x + moved.y * moved.y < RightClickSquaredPixels)
            Deselect();
    }
    if (Input::ButtonDown(MouseButton::Left) && !GameHUD::IsPointerOverUI(Input::MousePosition())) {
        TakeInput();
        SelectAt(island->Hovered());
    }
}

// Selects what stands on the tile. No tile, an empty one, or one holding a dead building or
// something else clears the selection, while a forcing tutorial leaves it untouched.
void UpgradeManager::SelectAt(const HexTile* tile) {
    if (RunTutorial::Forcing()) return;
    if (tile == nullptr) {
        Deselect();
        return;
    }
    const RewardLinks& links = RewardLinks::Current();
    // The centre tile stands for the beacon only while a beacon level is reported; otherwise it is
    // treated like the rest.
    if (tile->Coord() == HexCoord(0, 0) && links.beaconLevel && links.beaconLevel().has_value()) {
        SelectCorvane();
        return;
    }
    // The cast gives null for an empty tile as well as for an occupant that is not a building.
    auto* building = dynamic_cast<Building*>(tile->Occupant());
    selected = building != nullptr && !building->IsDead() ? building : nullptr;
    corvaneSelected = false;
}
