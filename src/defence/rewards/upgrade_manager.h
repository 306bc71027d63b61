#pragma once

#include "defence/towers/perk_pick.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "island/run/resource_amount.h"

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class Building;
class BuildingPlacer;
class DayNightCycle;
class HexGrid;
class HexTile;
class LineRenderer;
class Material;
class ResourceBank;
struct PerkCatalog;

/// The selection of a building, a tower or the beacon on the map and its upgrade for resources. It prices
/// each next level, runs the beacon's upgrade clock, and turns each finished tower upgrade into a choice of
/// up to three perks: choices queue up and open one at a time, pausing the game and the clock until the
/// player picks with a card or the keys 1, 2 and 3. Loot prizes upgrade towers for free through it, and the
/// selected tower shows its day and night reach as rings on the ground.
///
/// A refused upgrade returns false and spends nothing. A choice whose tower is gone is dropped without a
/// word. Without a bank nothing can be upgraded; without a beacon (RewardLinks) it cannot be selected;
/// without a perk catalogue a tower's upgrade ends without a choice; without ringMaterial no rings show.
class UpgradeManager : public Component {
public:
    static constexpr float CostGrowth = 1.7f;
    static constexpr float TowerUpgradeBase = 2.5f;
    static constexpr float TowerUpgradeGrowth = 2;
    static constexpr float TowerUpgradeOil = 15;
    static constexpr float TowerOilGrowth = 1.6f;
    static constexpr std::array<float, 4> UpgradeTimes{3, 6, 10, 12};
    static constexpr std::array<ResourceAmount, 3> CorvaneBaseCost{ResourceAmount(ResourceType::Wood, 40),
                                                                   ResourceAmount(ResourceType::Stone, 30),
                                                                   ResourceAmount(ResourceType::Oil, 25)};
    /// A loot prize's upgrade takes this long whatever the level.
    static constexpr float FreeUpgradeTime = 1.2f;
    static constexpr int RingPoints = 64;
    /// A right click shorter and stiller than these clears the selection.
    static constexpr float RightClickSeconds = 0.25f;
    static constexpr float RightClickSquaredPixels = 25;

    /// One tower's offer of perks, one per category.
    struct PendingChoice {
        Handle<Building> tower;
        std::vector<PerkPick> picks;
    };

    static UpgradeManager* Current() { return current; }
    /// A perk choice is open.
    static bool IsChoosing();
    /// A perk key or a map selection was taken this frame, so the build tool must not act on the same press.
    static bool TookInputThisFrame();

    Handle<HexGrid> grid;
    Handle<ResourceBank> bank;
    Handle<DayNightCycle> cycle;
    Handle<BuildingPlacer> placer;
    const PerkCatalog* perks = nullptr;
    std::shared_ptr<Material> ringMaterial;

    Building* Selected() const { return selected.Get(); }
    bool CorvaneSelected() const { return corvaneSelected; }
    const std::optional<PendingChoice>& Choice() const { return choice; }
    /// A choice is open or waiting; the checkpoint waits for none.
    bool HasPendingChoices() const { return choice.has_value() || !queue.empty(); }
    bool CorvaneUpgrading() const { return corvaneDuration > 0; }
    float CorvaneUpgradeProgress() const;
    float CorvaneSecondsLeft() const;
    LineRenderer* DayRing() const { return dayRing.Get(); }
    LineRenderer* NightRing() const { return nightRing.Get(); }

    /// 3 s from level 1 (and below), 6 from 2, 10 from 3, 12 from 4 on.
    static float UpgradeTime(int level);
    /// Each positive entry × 1.7^(level - 1), rounded half to even, at least 1; the rest dropped.
    static std::vector<ResourceAmount> ScaledCost(std::span<const ResourceAmount> base, int level);
    /// The price of the building's next level: towers double per level from 2.5 times their price (less the
    /// refit discount) and add lamp oil; other buildings grow by 1.7 and ask half their wood in stone.
    static std::vector<ResourceAmount> CostFor(const Building& building);
    std::vector<ResourceAmount> CorvaneCost() const;
    bool CanUpgrade(const Building* building) const;
    bool CanUpgradeCorvane() const;

    void SelectBuilding(Building* building);
    void SelectCorvane();
    void Deselect();
    bool TryUpgrade(Building* building);
    /// The same timed upgrade without price or report; false when the building is gone, dead or upgrading.
    bool FreeUpgrade(Building* building);
    bool TryUpgradeCorvane();
    /// Takes the open choice's pick; ignored without a choice or for an index out of range.
    void Choose(int index);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void StartUpgrade(Building& building, float duration);
    void TickCorvane();
    void OpenNextChoice();
    void UpdateRings();
    void HandleChoiceKeys();
    void HandleSelectionInput();
    void SelectAt(const HexTile* tile);
    LineRenderer& MakeRing(const char* name);
    static void TakeInput();

    static inline UpgradeManager* current = nullptr;
    static inline long long inputFrame = -1;

    Handle<Building> selected;
    bool corvaneSelected = false;
    std::optional<PendingChoice> choice;
    std::deque<PendingChoice> queue;
    float corvaneT = 0;
    float corvaneDuration = 0;
    Handle<LineRenderer> dayRing;
    Handle<LineRenderer> nightRing;
    /// The build tool held a building at the last look.
    bool placerHeld = false;
    float rightDownTime = 0;
    Vec2 rightDownPos{0};
};
