#pragma once

#include "engine/core/component.h"
#include "engine/gui/rect.h"
#include "ui/hud/build_bar.h"
#include "ui/hud/choice_card_outro.h"
#include "ui/hud/selection_sheet.h"
#include "ui/hud/survivor_roster.h"
#include "ui/hud/tower_ledger.h"

#include <string>
#include <vector>

class BuildingPlacer;
class DayNightCycle;
class ResourceBank;
struct TooltipFrame;

/// Draws the card sheet as the run HUD would: a frame of GUI units on the UI scale, the bar, roster and
/// sheet underneath, and the screen the keys open on top. A: arrival, C: dawn chest, O: the chest while it
/// opens, P: perk choice, L: ledger, S: the next selected subject, N: day or night, Escape: close.
class CardSheetBoard : public Component {
public:
    BuildingPlacer* placer = nullptr;
    ResourceBank* bank = nullptr;
    DayNightCycle* cycle = nullptr;

private:
    enum class Page { None, Arrival, Chest, ChestOpening, Perk };

    void OnCreate() override;
    void OnUpdate() override;
    void OnGui() override;
    void DrawBase(TooltipFrame& frame);
    void DrawPage(TooltipFrame& frame);

    BuildBar bar;
    SurvivorRoster roster;
    SelectionSheet sheet;
    TowerLedger ledger;
    ChoiceCardOutro outro;
    Page page = Page::None;
    int subject = 0;
    bool night = false;
    std::vector<int> accepted;
    std::string lastPick;
    std::vector<Rect> topRects;
};
