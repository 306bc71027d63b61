#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "ui/hud/build_bar.h"
#include "ui/hud/choice_card_outro.h"
#include "ui/hud/run_buttons.h"
#include "ui/hud/selection_sheet.h"
#include "ui/hud/survivor_roster.h"
#include "ui/hud/tower_ledger.h"

class BuildingPlacer;
class CorvaneTower;
class GameSession;
class HexGrid;
class WaveDirector;
class DawnChest;
class DayNightCycle;
class GameHudScreen;
class RelicInventory;
class ResourceBank;
class SurvivorManager;
class UpgradeManager;

/// The run HUD's own widgets that read the run's parts (the build bar, the survivor roster, the selection
/// sheet, the tower ledger, the three choice screens, the cursor's tips, the flash button, the round buttons with their
/// panels, the game-over card and the encyclopedia), put at their places in the HUD's drawing order. It turns the HUD's
/// pass into the widgets' frame and the run's state into what each widget draws, and each frame hands the perk keys to
/// the perk choice and runs a picked card's exit.
class RunHudWidgets : public Component {
public:
    Handle<BuildingPlacer> placer;
    Handle<ResourceBank> bank;
    Handle<DayNightCycle> cycle;
    Handle<SurvivorManager> survivors;
    Handle<DawnChest> chest;
    Handle<UpgradeManager> upgrades;
    Handle<RelicInventory> relics;
    Handle<CorvaneTower> beacon;
    Handle<GameSession> session;
    Handle<HexGrid> grid;
    Handle<WaveDirector> waves;
    /// The settings panel's checkpoint line and its save-and-return; the checkpoint fills them.
    RunButtons buttons;

    /// Puts every widget into the HUD and hands the build tool the bar's slots and the perk keys.
    void Attach(GameHudScreen& hud);

private:
    void OnUpdate() override;

    BuildBar bar;
    SurvivorRoster roster;
    SelectionSheet sheet;
    TowerLedger ledger;
    ChoiceCardOutro outro;
};
