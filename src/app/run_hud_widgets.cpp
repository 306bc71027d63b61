/*
 * Turns the run's live parts into the offers, subjects, views and links that the HUD's widgets
 * draw, and registers a callback for each HUD layer it fills. In a pass, a callback resolves its
 * handles, builds a fresh TooltipFrame from the HUD's frame, draws its widget and, where a tip is
 * wanted, copies the chosen one back. Player actions travel the other way through closures that
 * hold handles and look their target up again when called, so one that outlasts its target does
 * nothing. Attach must run after the clock's handle is filled, since it reads that one at once.
 */
#include "app/run_hud_widgets.h"

#include "defence/beacon/corvane_tower.h"
#include "defence/relics/relic_inventory.h"
#include "defence/rewards/dawn_chest.h"
#include "defence/rewards/upgrade_manager.h"
#include "defence/towers/tower.h"
#include "defence/towers/tower_bonus.h"
#include "defence/waves/wave_director.h"
#include "engine/core/scene_object.h"
#include "harbor/expedition/expedition_bridge.h"
#include "island/buildings/building.h"
#include "island/buildings/building_definition.h"
#include "island/buildings/building_hooks.h"
#include "island/buildings/building_placer.h"
#include "island/run/day_night_cycle.h"
#include "island/run/game_session.h"
#include "island/run/health.h"
#include "island/run/resource_bank.h"
#include "island/survivors/survivor.h"
#include "island/survivors/survivor_catalog.h"
#include "island/survivors/survivor_manager.h"
#include "meta/codex/codex_overlay.h"
#include "ui/hud/choice_card_arrival.h"
#include "ui/hud/choice_card_chest.h"
#include "ui/hud/choice_card_perk.h"
#include "ui/hud/flash_button.h"
#include "ui/hud/game_hud_screen.h"
#include "ui/hud/game_over_card.h"
#include "ui/hud/hud_frame.h"
#include "ui/hud/selection_sheet.h"
#include "ui/hud/tooltip.h"
#include "ui/hud/tooltip_frame.h"
#include "ui/hud/tooltip_text.h"
#include "ui/hud/tooltip_tile.h"
#include "ui/kit/ui_tap.h"
#include "ui/state/codex_view.h"
#include "ui/state/game_hud.h"

namespace {

// The widgets' frame for one of the HUD's passes: the same screen, and their areas go into the HUD's.
TooltipFrame FrameOf(HudFrame& frame) {
    TooltipFrame tip;
    tip.W = frame.W;
    tip.H = frame.H;
    tip.safeTop = frame.safeTop;
    tip.safeBottom = frame.safeBottom;
    tip.barTop = frame.BarTop();
    tip.layout = frame.LayoutPass();
    // These three callbacks hold the HUD's frame by reference, so the widgets' frame must not be
    // kept beyond the pass it was made for.
    tip.track = [&frame](const Rect& r) { frame.Track(r); };
    tip.trackTop = [&frame](const Rect& r) { frame.TrackTop(r); };
    tip.topContains = [&frame](Vec2 p) { return frame.TopContains(p); };
    return tip;
}

// What a widget chose as the pass's tip goes back to the HUD, which draws it.
void TakeTip(HudFrame& frame, const TooltipFrame& tip) {
    // A widget that chose no tip leaves an earlier layer's tip in place; when several choose one,
    // the last to be taken wins.
    if (tip.hoverTip) frame.hoverTip = *tip.hoverTip;
}

// Without a manager or an open arrival the offer goes back as constructed, with nothing filled in.
ChoiceCardArrival::Offer ArrivalOf(SurvivorManager* people) {
    ChoiceCardArrival::Offer offer;
    if (people == nullptr || !people->ArrivalOpen()) return offer;
    offer.open = true;
    for (const SurvivorManager::Candidate& candidate : people->Candidates())
        offer.candidates.push_back({candidate.name, candidate.traits, candidate.accept});
    offer.freeHousing = people->FreeHousing();
    offer.acceptedCount = people->AcceptedCount();
    offer.baseHousing = people->catalog != nullptr ? people->catalog->baseHousing : 0;
    const Handle<SurvivorManager> manager(*people);
    offer.toggle = [manager](int i) {
        if (SurvivorManager* m = manager.Get()) m->ToggleCandidate(i);
    };
    offer.confirm = [manager] {
        if (SurvivorManager* m = manager.Get()) m->ConfirmArrival();
    };
    return offer;
}

ChoiceCardChest::Offer ChestOf(DawnChest* chest, const RelicInventory* relics) {
    ChoiceCardChest::Offer offer;
    if (chest == nullptr || !chest->IsOpen()) return offer;
    offer.open = true;
    offer.revealed = chest->IsRevealed();
    offer.openProgress = chest->OpenProgress();
    offer.bestRarity = chest->BestRarity();
    offer.choices = chest->Choices();
    // Without an inventory, synergyWith stays as constructed. With one, it looks the inventory up
    // at each question and answers null once that is gone.
    if (relics != nullptr)
        offer.synergyWith = [inventory = Handle<const RelicInventory>(*relics)](const RelicDefinition& relic) {
            const RelicInventory* r = inventory.Get();
            return r != nullptr ? r->SynergyWith(relic) : nullptr;
        };
    offer.choose = [box = Handle<DawnChest>(*chest)](int i) {
        if (DawnChest* c = box.Get()) c->Choose(i);
    };
    return offer;
}

// What the upgrade manager has selected, with the price and the upgrade of its next level.
// The tower of a building, for its ledger; null for a building without one.
Tower* TowerOf(Building* building) {
    // Accepts null, so the result of a handle whose building is gone can be passed straight in.
    return building != nullptr ? building->Owner().GetComponent<Tower>() : nullptr;
}

// Opens the HUD's ledger on the tower; nothing without one.
std::function<void()> LedgerOpener(GameHudScreen& hud, Building* building) {
    // An empty std::function tests as false and throws when called, so whoever receives it must
    // test it first.
    if (TowerOf(building) == nullptr) return {};
    // Both ends are looked up again at the call: OpenTowerDetails takes a reference, so a screen
    // or tower that has gone must be stopped here.
    return [screen = Handle<GameHudScreen>(hud), target = Handle<Building>(*building)] {
        GameHudScreen* h = screen.Get();
        Tower* tower = TowerOf(target.Get());
        if (h != nullptr && tower != nullptr) h->OpenTowerDetails(*tower);
    };
}

// The beacon is tried first and wins over a selected building. If it is marked as selected but its
// component is gone, the building is tried instead. With neither, the subject returns before it
// gets a deselect action.
SelectionSheet::Subject SubjectOf(UpgradeManager* upgrades, ResourceBank* bank, CorvaneTower* beacon,
                                  GameHudScreen& hud) {
    SelectionSheet::Subject subject;
    // During a perk choice the sheet gets an empty subject, even if something is still selected.
    if (upgrades == nullptr || UpgradeManager::IsChoosing()) return subject;
    const Handle<UpgradeManager> manager(*upgrades);
    if (upgrades->CorvaneSelected() && beacon != nullptr) {
        subject.open = true;
        subject.beacon = true;
        subject.name = "灯塔 · 大本营";
        subject.level = beacon->Level();
        subject.radius = beacon->EffectiveRadius();
        // Without a health component these two values keep their defaults while the rest of the
        // sheet is still filled.
        if (const Health* health = beacon->health.Get()) {
            subject.health = health->Current();
            subject.maxHealth = health->maxHealth;
        }
        subject.radiusPerLevel = beacon->radiusPerLevel;
        subject.healthPerLevel = beacon->healthPerLevel;
        subject.cost = upgrades->CorvaneCost();
        // The time is asked with the level the beacon has now, before the upgrade raises it.
        subject.time = UpgradeManager::UpgradeTime(beacon->Level());
        subject.upgrading = upgrades->CorvaneUpgrading();
        subject.progress = upgrades->CorvaneUpgradeProgress();
        subject.secondsLeft = upgrades->CorvaneSecondsLeft();
        subject.possible = upgrades->CanUpgradeCorvane();
        subject.upgrade = [manager] {
            if (UpgradeManager* m = manager.Get()) m->TryUpgradeCorvane();
        };
    } else if (Building* building = upgrades->Selected()) {
        // This replaces the whole subject, so nothing set before it would survive. The lines after
        // it add what comes from the tower, the survivor and the upgrade manager.
        subject = SelectionSheet::FromBuilding(*building, bank);
        if (const Tower* tower = building->Owner().GetComponent<Tower>())
            subject.tower = SelectionSheet::TowerInfo{tower->DisplayId(),    tower->DayRange(), tower->NightRange(),
                                                      tower->Bonus().Text(), tower->Perks(),    tower->BestTier()};
        // The building knows its worker only by a general type. The cast gives null both for an
        // empty post and for a worker who is not a survivor, and the name then stays as
        // FromBuilding left it.
        if (const auto* worker = dynamic_cast<const Survivor*>(building->Worker()))
            subject.workerName = worker->DisplayName();
        subject.openLedger = LedgerOpener(hud, building);
        subject.cost = UpgradeManager::CostFor(*building);
        subject.time = UpgradeManager::UpgradeTime(building->Level());
        subject.possible = upgrades->CanUpgrade(building);
        subject.upgrade = [manager, target = Handle<Building>(*building)] {
            UpgradeManager* m = manager.Get();
            if (m != nullptr && target.IsLive()) m->TryUpgrade(target.Get());
        };
    } else {
        return subject;
    }
    subject.deselect = [manager] {
        if (UpgradeManager* m = manager.Get()) m->Deselect();
    };
    return subject;
}

TowerLedger::View ViewOf(const Tower& tower) {
    TowerLedger::View view;
    view.displayId = tower.DisplayId();
    const Building* building = tower.OwnerBuilding();
    // A tower without a building reads as level 1 here and as not alive below.
    view.level = building != nullptr ? building->Level() : 1;
    view.attributeText = tower.AttributeText();
    view.supportDescription = tower.SupportDescription();
    view.perks = tower.Perks();
    view.bonusText = tower.Bonus().Text();
    view.alive = building != nullptr && !building->IsDead();
    return view;
}

// The screen may be null: OnUpdate wants the offer only for the perk keys and passes none, so the
// offer then has no ledger action. The drawing layer passes the screen to get one.
ChoiceCardPerk::Offer PerkOf(UpgradeManager* upgrades, GameHudScreen* hud) {
    ChoiceCardPerk::Offer offer;
    if (upgrades == nullptr || !upgrades->Choice()) return offer;
    const UpgradeManager::PendingChoice& choice = *upgrades->Choice();
    offer.open = true;
    // The building can be gone while its choice is still pending; the picks are then offered
    // without a tower's name.
    if (const Building* building = choice.tower.Get())
        if (const Tower* tower = building->Owner().GetComponent<Tower>()) offer.towerName = tower->DisplayId();
    offer.picks = choice.picks;
    if (hud != nullptr) offer.openLedger = LedgerOpener(*hud, choice.tower.Get());
    offer.choose = [manager = Handle<UpgradeManager>(*upgrades)](int i) {
        if (UpgradeManager* m = manager.Get()) m->Choose(i);
    };
    return offer;
}

}  // namespace

// The callbacks capture this component directly, so it must live for as long as the HUD can call
// them. The run scene puts it on the HUD's own object.
void RunHudWidgets::Attach(GameHudScreen& hud) {
    // Runs the bar's layout apart from its drawing and reports the area in the HUD's frame. Both
    // layers must get the same inputs, or the reported area would not match the bar that is drawn.
    hud.SetLayer(HudLayer::BuildBarLayout, [this](HudFrame& frame, const HudReadout&) {
        TooltipFrame tip = FrameOf(frame);
        bar.Layout(tip, {placer.Get(), bank.Get(), cycle.Get(), ExpeditionBridge::Tutorial});
        frame.buildBarArea = bar.Area();
    });
    hud.SetLayer(HudLayer::BuildBar, [this](HudFrame& frame, const HudReadout&) {
        TooltipFrame tip = FrameOf(frame);
        bar.Draw(tip, {placer.Get(), bank.Get(), cycle.Get(), ExpeditionBridge::Tutorial});
        TakeTip(frame, tip);
    });
    // The entries are rebuilt from the manager in each pass, so a change of job, hunger or housing
    // shows in the next one.
    hud.SetLayer(HudLayer::SurvivorRoster, [this](HudFrame& frame, const HudReadout&) {
        SurvivorManager* people = survivors.Get();
        if (people == nullptr) return;
        SurvivorRoster::Links links;
        for (Survivor* survivor : people->Survivors()) {
            const Building* job = survivor->Job();
            // A survivor may have no job and a building no definition; either way the roster gets
            // an empty job text.
            const BuildingDefinition* kind = job != nullptr ? job->Definition() : nullptr;
            SurvivorRoster::Entry entry;
            // The survivor's address serves only as an identity, which the roster hands back to
            // the callbacks below.
            entry.id = survivor;
            entry.name = survivor->DisplayName();
            entry.job = kind != nullptr ? kind->displayName : std::string();
            entry.hungry = survivor->Hungry();
            entry.traits = survivor->Traits();
            links.survivors.push_back(std::move(entry));
        }
        links.capacity = people->Capacity();
        links.assigning = people->Assigning();
        const Handle<SurvivorManager> manager(*people);
        links.startAssign = [manager](const void* who) {
            SurvivorManager* m = manager.Get();
            if (m == nullptr) return;
            // The address is compared with the survivors present now and never followed, so an
            // entry whose survivor has since gone matches nobody and nothing happens.
            for (Survivor* survivor : m->Survivors())
                if (survivor == who) m->StartAssign(survivor);
        };
        links.cancelAssign = [manager] {
            if (SurvivorManager* m = manager.Get()) m->CancelAssign();
        };
        links.unassign = [manager](const void* who) {
            SurvivorManager* m = manager.Get();
            if (m == nullptr) return;
            for (Survivor* survivor : m->Survivors())
                if (survivor == who) m->Unassign(survivor);
        };
        TooltipFrame tip = FrameOf(frame);
        // The roster gets the room between the right column's bottom and the bar's top; what it
        // returns becomes the column's foot in the HUD's frame.
        frame.rightColumnFoot = roster.Draw(tip, links, frame.rightColumnBottom, frame.BarTop());
        TakeTip(frame, tip);
    });
    hud.SetLayer(HudLayer::SelectionSheet,
                 [this, screen = Handle<GameHudScreen>(hud)](HudFrame& frame, const HudReadout&) {
                     GameHudScreen* h = screen.Get();
                     if (h == nullptr) return;
                     TooltipFrame tip = FrameOf(frame);
                     sheet.Draw(tip, SubjectOf(upgrades.Get(), bank.Get(), beacon.Get(), *h), bank.Get());
                     // The flash button's layer reads sheetTop, so this layer must run before it
                     // for the button to get this pass's value. In landscape the value stays as it
                     // came.
                     if (frame.Portrait()) frame.sheetTop = sheet.SheetTop();
                     TakeTip(frame, tip);
                 });
    // The open ledger is known in two places, the widget and the HUD's LedgerTower. This passes on
    // a close that began in the widget. The LedgerTower test ends the exchange when the HUD has
    // already let go, so the two do not keep closing each other.
    ledger.changed = [screen = Handle<GameHudScreen>(hud), this] {
        GameHudScreen* h = screen.Get();
        if (h != nullptr && !ledger.IsOpen() && h->LedgerTower() != nullptr) h->CloseTowerDetails();
    };
    hud.SetLayer(HudLayer::TowerLedger,
                 [this, screen = Handle<GameHudScreen>(hud)](HudFrame& frame, const HudReadout&) {
                     GameHudScreen* h = screen.Get();
                     // The cast gives null for a missing tower and also for an object that is not
                     // a Tower; both count as no ledger.
                     auto* tower = h != nullptr ? dynamic_cast<Tower*>(h->LedgerTower()) : nullptr;
                     if (tower == nullptr) {
                         // The other direction: once the HUD has no ledger tower, the widget
                         // follows and closes.
                         if (ledger.IsOpen()) ledger.Close();
                         return;
                     }
                     // Opens only on a change of tower, so a ledger already showing this one is
                     // not opened anew in each pass.
                     if (ledger.Tower() != tower) ledger.Open(tower);
                     TooltipFrame tip = FrameOf(frame);
                     ledger.Draw(tip, ViewOf(*tower));
                 });
    // Draws up to three tips into one widget frame, the tile's, the cursor's and the assignment's,
    // and takes the result back once after them all.
    hud.SetLayer(HudLayer::Tips, [this](HudFrame& frame, const HudReadout&) {
        TooltipFrame tip = FrameOf(frame);
        TooltipTile::Links tile;
        tile.grid = grid.Get();
        tile.placer = placer.Get();
        const CorvaneTower* light = beacon.Get();
        // Level 0 stands for a scene without a beacon.
        tile.beaconLevel = light != nullptr ? light->Level() : 0;
        // One flag joins both states, so the tile's tip cannot tell an assignment from an open
        // choice screen.
        tile.assigningOrChoosing = SurvivorManager::IsAssigning() || GameHUD::ChoiceOpen();
        tile.workerName = [](const BuildingWorker& worker) {
            const auto* survivor = dynamic_cast<const Survivor*>(&worker);
            return survivor != nullptr ? survivor->DisplayName() : std::string();
        };
        tile.canEmploy = [](const Building& building) { return SurvivorManager::CanEmploy(&building); };
        // The pair holds the day range in x and the night range in y. An empty result means no
        // tower, which differs from a tower whose ranges are zero.
        tile.towerRanges = [](const Building& building) -> std::optional<Vec2> {
            const Tower* tower = building.Owner().GetComponent<Tower>();
            if (tower == nullptr) return std::nullopt;
            return Vec2(tower->DayRange(), tower->NightRange());
        };
        TooltipTile::Draw(tip, tile);
        Tooltip::DrawCursor(tip, placer.Get());
        if (const SurvivorManager* people = survivors.Get())
            if (const Survivor* who = people->Assigning())
                Tooltip::DrawAssign(tip, who->DisplayName(), TooltipText::TraitsDetail(who->Traits()),
                                    UiTap::TouchMode());
        TakeTip(frame, tip);
    });
    // Each card is called in every pass, even with an offer that is not open. All three share the
    // one outro that OnUpdate advances, so they must be given this same object.
    hud.SetLayer(HudLayer::ChoiceCards,
                 [this, screen = Handle<GameHudScreen>(hud)](HudFrame& frame, const HudReadout&) {
                     TooltipFrame tip = FrameOf(frame);
                     ChoiceCardArrival::Draw(tip, outro, ArrivalOf(survivors.Get()));
                     ChoiceCardChest::Draw(tip, outro, ChestOf(chest.Get(), relics.Get()));
                     ChoiceCardPerk::Draw(tip, outro, PerkOf(upgrades.Get(), screen.Get()));
                 });
    hud.SetLayer(HudLayer::FlashButton, [this](HudFrame& frame, const HudReadout&) {
        TooltipFrame tip = FrameOf(frame);
        // Depends on two other widgets: the bar's FlashShow and the sheetTop that the selection
        // sheet's layer writes into the frame.
        FlashButton::Draw(tip, beacon.Get(), bar.FlashShow(), frame.sheetTop);
        TakeTip(frame, tip);
    });
    hud.SetLayer(HudLayer::LightControl, [this](HudFrame& frame, const HudReadout&) {
        TooltipFrame tip = FrameOf(frame);
        FlashButton::DrawLightControl(tip, beacon.Get(), frame.scale);
    });
    hud.SetLayer(HudLayer::Buttons, [this, screen = Handle<GameHudScreen>(hud)](HudFrame& frame, const HudReadout&) {
        GameHudScreen* frameOwner = screen.Get();
        if (frameOwner == nullptr) return;
        TooltipFrame tip = FrameOf(frame);
        buttons.Draw(tip, *frameOwner, session.Get(), grid.Get());
        TakeTip(frame, tip);
    });
    hud.SetLayer(HudLayer::GameOver, [this, screen = Handle<GameHudScreen>(hud)](HudFrame& frame, const HudReadout&) {
        const GameHudScreen* frameOwner = screen.Get();
        // A scene with a meta screen gets no card from this layer. The run scene sets that flag
        // while it is built, so the card is for scenes without one.
        if (frameOwner == nullptr || frameOwner->sources.links.metaScreen) return;
        TooltipFrame tip = FrameOf(frame);
        GameOverCard::Draw(tip, session.Get());
    });
    hud.SetLayer(HudLayer::SceneWarning,
                 [this, screen = Handle<GameHudScreen>(hud)](HudFrame& frame, const HudReadout&) {
                     const GameHudScreen* frameOwner = screen.Get();
                     // One missing part is enough for the warning: a scene with everything but a
                     // dawn chest still draws it. The upgrade manager is asked for through its
                     // static Current, not through this component's handle.
                     const bool complete = frameOwner != nullptr && frameOwner->sources.links.metaScreen &&
                                           waves.IsLive() && session.IsLive() && chest.IsLive() && survivors.IsLive() &&
                                           UpgradeManager::Current() != nullptr;
                     if (complete) return;
                     TooltipFrame tip = FrameOf(frame);
                     GameOverCard::DrawSceneWarning(tip);
                 });
    // Captures nothing and takes the screen's size and insets directly, since this call needs none
    // of the run's parts.
    hud.SetLayer(HudLayer::Codex, [](HudFrame& frame, const HudReadout&) {
        CodexOverlay::Draw(frame.W, frame.H, frame.safeTop, frame.safeBottom);
    });

    BuildingHooks& hooks = BuildingHooks::Scene();
    // Both hooks are static functions that capture nothing, so they do not depend on this
    // component staying alive.
    hooks.buildSlotAt = BuildBar::SlotAt;
    hooks.keyTaken = ChoiceCardPerk::KeyTaken;
    // The clock is read once, here. If its handle were filled after Attach, nothing would be
    // connected and the bar would never hear of nightfall.
    if (DayNightCycle* clock = cycle.Get())
        clock->PhaseChanged.Connect(*this, [this](DayPhase phase) {
            if (phase == DayPhase::Night) bar.ShowNight();
        });
}

// Keys and the outro are handled here because the HUD has a layout pass besides its drawing: work
// done in a layer could count twice in a frame.
void RunHudWidgets::OnUpdate() {
    // Letters and digits typed into the encyclopedia's search are not the perk keys.
    if (!CodexView::IsOpen())
        ChoiceCardPerk::HandleKeys(PerkOf(upgrades.Get(), nullptr), outro, GameHUD::TowerDetailsOpen());
    // Stays outside the encyclopedia's test, so a picked card's exit goes on while the
    // encyclopedia is open.
    outro.Tick();
}
