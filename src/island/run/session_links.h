#pragma once

#include "island/run/resource_type.h"
#include "meta/progression/run_result.h"

#include <functional>

class SceneObject;

/// What the run's root asks of parts of the run that it may not reach itself: meta progression, the beacon
/// tower, the loot and the first-run guide. The run scene fills these when it is built; each one left empty
/// is taken as its part being absent, with the outcome written beside it.
struct SessionLinks {
    /// The memories a run would earn with these figures, loot left out. Empty: no meta progression, so the
    /// preview is the loot's memories alone.
    std::function<int(int nights, int kills, int builds, bool victory)> previewMemories;
    /// The talents' grant of one resource at a run's start, before rounding. Empty: no meta progression, so
    /// no talent grants anything.
    std::function<float(ResourceType)> talentGrant;
    /// Books a finished run and writes the meta save; the booked result comes back for the results screen.
    /// Empty: no meta progression, nothing is booked and the result stays empty.
    std::function<RunResult(int nights, int kills, int builds, bool victory, int lootMemories)> recordRun;
    /// Raises the beacon's base maximum health by the expedition's bonus, so later relics, upgrades and a
    /// resume keep it. Empty: no beacon tower, and the bonus goes onto the beacon's health as it stands.
    std::function<void(float)> raiseBeaconBase;
    /// The beacon tower's dawn repair. Empty: no beacon tower, nothing is repaired.
    std::function<void()> beaconDawnRepair;
    /// Forgets the loot luck of the previous run. Empty: no loot.
    std::function<void()> resetLoot;
    /// Adds the first-run guide to the object unless it carries one already. Empty: there is no guide.
    std::function<void(SceneObject&)> addTutorial;
};
