#pragma once

#include "engine/core/handle.h"
#include "ui/hud/firepower_gauge.h"
#include "ui/hud/hud_links.h"
#include "ui/hud/hud_readout.h"

class BuildingPlacer;
class DayNightCycle;
class Health;
class HexGrid;
class RelicInventory;
class ResourceBank;
class WaveDirector;

/// Where the run HUD reads the run: the components the scene wires, the links to the parts that are not
/// components of its own, and the process-wide streak, frenzy and monster lists. Any of them may be
/// missing; its part of the readout then says so.
class HudSources {
public:
    Handle<DayNightCycle> cycle;
    Handle<HexGrid> grid;
    /// The beacon's hit points: the run's life.
    Handle<Health> corvane;
    Handle<ResourceBank> bank;
    Handle<BuildingPlacer> placer;
    Handle<WaveDirector> waves;
    Handle<RelicInventory> relics;
    HudLinks links;

    /// Everything the widgets show, at this unscaled time. The marks over the world, which only the paint pass
    /// draws, are left empty in the layout and input passes.
    HudReadout Read(float now);
    /// A session exists and is not playing (camp or results).
    bool SessionIdle() const;

private:
    FirepowerGauge firepower;
};
