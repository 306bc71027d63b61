#pragma once

#include "engine/core/math.h"
#include "ui/hud/hud_readout.h"

#include <functional>
#include <optional>

class Building;

/// What the run HUD reads of the parts of the run that are not components it holds: the session, the
/// beacon's light and flash, the survivors, the towers and the upgrades. The scene wires these when it is
/// built; each one left empty counts as its part being absent, and the widgets that need it draw nothing.
struct HudLinks {
    /// The session's state, counters and goal; nothing without a session.
    std::function<std::optional<SessionReadout>()> session;
    /// The dawn of that day ends the run in victory, so it gets no dawn banner.
    std::function<bool(int day)> finalDawn;
    /// The beacon's hurt pulse, flash, light radius and level (its health the HUD reads itself); nothing
    /// without a beacon.
    std::function<std::optional<BeaconReadout>()> beacon;
    /// How far the beacon's upgrade has gone, 0..1; nothing while it is not upgrading.
    std::function<std::optional<float>()> beaconUpgrade;
    std::function<std::optional<SurvivorReadout>()> survivors;
    /// The estimated damage per second of every standing tower, for the firepower warning.
    std::function<float()> towerDamagePerSecond;
    /// The colour of a tower's best perk tier; nothing for a building without one.
    std::function<std::optional<Color>(const Building&)> tierColor;
    /// A camp and results screen is in the scene; while the run is not playing the HUD then draws nothing.
    bool metaScreen = false;
};
