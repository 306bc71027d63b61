/*
 * Carries an expedition from the harbor to the run scene and back in static state that outlives
 * the scene change. Launch stores the order, ApplyStart pays its bonuses into the new run, and
 * Return leaves a report in Pending until TakePending collects it. Suspend goes home without a
 * report, and RestoreContext later puts back the settings that CurrentContext gave the checkpoint.
 * Launch, Return and Suspend first ask SwitchTo for the scene change and touch the shared state
 * only if it accepts.
 */
#include "harbor/expedition/expedition_bridge.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "harbor/save/tower_unlocks.h"
#include "island/analytics/game_analytics.h"
#include "island/run/health.h"
#include "island/run/resource_bank.h"
#include "ui/kit/screen_transition.h"

namespace {
constexpr int FirstNights = 5;
constexpr int EarlyNights = 10;
constexpr int LateNights = 15;
constexpr int LastEarlyExpedition = 5;
constexpr const char* OutCaption = "出海 · ";
constexpr const char* HomeCaption = "返航 · 雾湾港";
constexpr const char* SuspendCaption = "暂别礁岛 · 进度已保留";
}  // namespace

bool ExpeditionBridge::SwitchTo(std::string caption, std::string_view scene) {
    // A replacement switch takes over completely, including the decision to refuse; the Busy check
    // belongs to the curtain path alone.
    if (Switch) return Switch(std::move(caption), scene);
    if (ScreenTransition::Busy()) return false;
    // The callback runs after this call may have ended, so it captures its own string instead of a
    // view into the caller's text.
    std::string target(scene);
    ScreenTransition::Play([target] { World::LoadScene(target); }, std::move(caption));
    return true;
}

void ExpeditionBridge::SetRefit(float gunneryBonus, float upgradeDiscount) {
    gunnery = gunneryBonus;
    craft = upgradeDiscount;
}

std::string_view ExpeditionBridge::ModeName(bool endless, bool tutorial) {
    if (endless) return "endless";
    return tutorial ? "tutorial" : "normal";
}

bool ExpeditionBridge::Launch(const Order& order) {
    // The settings change only once the curtain really runs, so a refused launch leaves no half-set state.
    if (!SwitchTo(std::string(OutCaption) + order.destination, RunScene)) return false;
    Active = true;
    VictoryNights = order.victoryNights;
    Endless = order.endless;
    Tutorial = order.tutorial;
    Destination = order.destination;
    WoodBonus = order.wood;
    StoneBonus = order.stone;
    OilBonus = order.oil;
    CorvaneBonus = order.corvaneHp;
    // A person chosen in an earlier run must not come home from this one.
    Recruit.reset();
    Time::SetScale(1);
    // The run reads the harbor save that the launch has just written.
    TowerUnlocks::Invalidate();
    GameAnalytics::Event("expedition_start", {{"destination", order.destination},
                                              {"mode", std::string(ModeName(order.endless, order.tutorial))},
                                              {"target_nights", order.victoryNights}});
    return true;
}

// The bonuses stay stored after they are granted, so a second call in the same run would add them
// again.
void ExpeditionBridge::ApplyStart(ResourceBank* bank, Health* beacon) {
    if (!Active) return;
    if (bank != nullptr) {
        if (WoodBonus > 0) bank->Add(ResourceType::Wood, WoodBonus);
        if (StoneBonus > 0) bank->Add(ResourceType::Stone, StoneBonus);
        if (OilBonus > 0) bank->Add(ResourceType::Oil, OilBonus);
    }
    if (beacon != nullptr && CorvaneBonus > 0) beacon->SetMax(beacon->maxHealth + CorvaneBonus);
}

// Destination, Endless, Tutorial and Recruit come from the shared state, so the report has to be
// made before Return clears the last three.
ExpeditionReport ExpeditionBridge::MakeReport(const std::optional<RunOutcome>& run, const ResourceBank* bank,
                                              const std::optional<HarborResident>& firstSurvivor) {
    ExpeditionReport report;
    report.destination = Destination;
    if (run) {
        report.nights = run->nights;
        report.victory = run->victory;
        report.kills = run->kills;
    }
    report.endless = Endless;
    report.tutorial = Tutorial;
    if (bank != nullptr) {
        report.wood = bank->Get(ResourceType::Wood);
        report.stone = bank->Get(ResourceType::Stone);
        report.oil = bank->Get(ResourceType::Oil);
    }
    report.recruit = Recruit ? Recruit : firstSurvivor;
    return report;
}

bool ExpeditionBridge::Return(const std::optional<RunOutcome>& run, const ResourceBank* bank,
                              const std::optional<HarborResident>& firstSurvivor) {
    // The report stays local until the switch is accepted; a refused return leaves an older
    // Pending report in place.
    ExpeditionReport report = MakeReport(run, bank, firstSurvivor);
    if (!SwitchTo(HomeCaption, HarborScene)) return false;
    GameAnalytics::Event("expedition_return", {{"mode", std::string(ModeName(report.endless, report.tutorial))},
                                               {"nights", report.nights},
                                               {"victory", report.victory},
                                               {"kills", report.kills},
                                               {"relaunch", AutoRelaunch}});
    // Moved only after the analytics event has read its fields. A report still waiting here is
    // replaced. AutoRelaunch is left as it is, unlike in Suspend.
    Pending = std::move(report);
    Recruit.reset();
    Active = false;
    Endless = false;
    Tutorial = false;
    Time::SetScale(1);
    return true;
}

// Clearing Active makes CurrentContext report fromHarbor as false and the refit getters return 0,
// so a checkpoint must take its context before this call.
bool ExpeditionBridge::Suspend() {
    if (!SwitchTo(SuspendCaption, HarborScene)) return false;
    Active = false;
    Endless = false;
    Tutorial = false;
    AutoRelaunch = false;
    // The run it leaves stands still behind the closing curtain, so that nothing in it happens after the
    // checkpoint it was left in; the harbor lets time run again when it starts.
    Time::SetScale(0);
    return true;
}

// Wood, stone, oil and beacon bonuses are not part of a Context, because they belong to a fresh
// start and not to a resumed run. Any waiting report is dropped.
void ExpeditionBridge::RestoreContext(const Context& context) {
    Active = context.fromHarbor;
    Destination = context.destination;
    Endless = context.endless;
    Tutorial = context.tutorial;
    VictoryNights = context.target;
    gunnery = context.gunnery;
    craft = context.craft;
    Recruit.reset();
    Pending.reset();
}

ExpeditionBridge::Context ExpeditionBridge::CurrentContext() {
    // Filled by position, so the order must match the fields of Context; swapping the two
    // neighbouring flags would still compile.
    return {Active, Destination, Endless, Tutorial, VictoryNights, gunnery, craft};
}

std::optional<ExpeditionReport> ExpeditionBridge::TakePending() {
    std::optional<ExpeditionReport> report = std::move(Pending);
    // A moved-from optional still counts as holding a value, so without this reset the next call
    // would return an emptied report.
    Pending.reset();
    return report;
}

void ExpeditionBridge::ClearForWipe() {
    Pending.reset();
    Recruit.reset();
    AutoRelaunch = false;
}

void ExpeditionBridge::Reset() {
    Active = false;
    Destination.clear();
    WoodBonus = StoneBonus = OilBonus = 0;
    VictoryNights = DefaultVictoryNights;
    Endless = false;
    Tutorial = false;
    AutoRelaunch = false;
    CorvaneBonus = 0;
    Recruit.reset();
    Pending.reset();
    // An empty function makes SwitchTo use the curtain again.
    Switch = {};
    SetRefit(0, 0);
}

int ExpeditionBridge::NightsForExpedition(int expeditionsDone) {
    if (expeditionsDone <= 0) return FirstNights;
    return expeditionsDone <= LastEarlyExpedition ? EarlyNights : LateNights;
}
