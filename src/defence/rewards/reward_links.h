#pragma once

#include "engine/core/math.h"
#include "island/buildings/tower_type.h"

#include <functional>
#include <optional>

class Building;
class ResourceBank;
struct PerkPick;

/// What the loot, the dawn chest and the upgrades ask of run parts wired by the run scene: the session,
/// the survivor manager, the towers and the beacon. Each one left empty is taken as that part being
/// absent, with the outcome written beside it; tests set them to watch the calls.
struct RewardLinks {
    /// The run's bank. Empty or null: rewards are announced but not paid.
    std::function<ResourceBank*()> bank;
    /// A session exists and is not being played (a camp, a finished run). Empty: no session.
    std::function<bool()> sessionNotPlaying;
    /// A session exists and its run is over. Empty: never.
    std::function<bool()> runOver;
    /// This dawn ends a run that is not endless: the victory, which opens no chest. Empty: never.
    std::function<bool(int day)> finalDawn;
    /// Memories the run keeps even when lost. Empty: no session, they are dropped.
    std::function<void(int)> addBonusMemories;

    /// The food the survivors eat at each dawn. Empty: no survivor manager.
    std::function<int()> dailyFood;
    /// A survivor arrival waits for the player. Empty: never.
    std::function<bool()> survivorChoosing;
    /// A survivor is being assigned to a job. Empty: never.
    std::function<bool()> survivorAssigning;

    /// The kind of the tower on a building; None for a building without one. Empty: no towers.
    std::function<TowerType(const Building&)> towerKind;
    /// Adds a picked perk to the tower on the building. Empty: the pick is dropped.
    std::function<void(Building&, const PerkPick&)> addPerk;
    /// The tower's day and night reach (x day, y night). Empty or nothing: no range rings.
    std::function<std::optional<Vec2>(const Building&)> towerRanges;

    /// The beacon's position. Empty or nothing: no beacon, so drops fly up from where they rest and the
    /// beacon cannot be selected.
    std::function<std::optional<Vec3>()> beaconPosition;
    /// The beacon's level. Empty or nothing: no beacon to upgrade.
    std::function<std::optional<int>()> beaconLevel;
    /// The beacon's finished upgrade. Empty: nothing rises.
    std::function<void()> beaconLevelUp;
    /// Fills the beacon's flash at once. Empty: nothing fills.
    std::function<void()> refillFlash;

    /// The links of the running scene; the run scene fills them and resets them when it unloads.
    static RewardLinks& Current() {
        static RewardLinks links;
        return links;
    }
};
