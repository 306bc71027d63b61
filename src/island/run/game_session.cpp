/*
 * Takes a run from its way in to its one end. OnStart subscribes to the health and the clock, then
 * resumes a pending checkpoint, starts a run, or waits in camp with the clock halted and time
 * stopped. During play the clock's PhaseChanged drives the music, the dawn repair and the victory
 * test. Death, withdrawal and the final dawn all meet in EndRun, which stops the clock, then
 * reports and records the result. The state field makes that end happen once and keeps the
 * counters from moving outside play.
 */
#include "island/run/game_session.h"

#include "defence/relics/relic_inventory.h"
#include "defence/waves/wave_director.h"
#include "engine/core/numbers.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "harbor/expedition/expedition_bridge.h"
#include "island/analytics/game_analytics.h"
#include "island/checkpoint/run_checkpoint.h"
#include "island/run/day_night_cycle.h"
#include "island/run/health.h"
#include "island/run/resource_bank.h"
#include "island/terrain/island_motion.h"
#include "presentation/audio/music.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// The size follows ResourceCount, so a new resource must be added here by hand: a missing entry is
// filled with the value 0, not with the new resource.
constexpr std::array<ResourceType, ResourceCount> GrantOrder{ResourceType::Wood, ResourceType::Stone,
                                                             ResourceType::Food, ResourceType::Oil};

}  // namespace

// A pending checkpoint outranks the expedition, as it does in OnStart.
bool GameSession::BeginsEndless() {
    if (RunCheckpoint::Pending) return RunCheckpoint::Pending->endless;
    return ExpeditionBridge::Active && ExpeditionBridge::Endless;
}

int GameSession::PreviewMemories() const {
    if (!links.previewMemories) return bonusMemories;
    const DayNightCycle* clock = cycle.Get();
    // The current day's night is not over yet, so day 4 counts 3 nights.
    const int nights = clock != nullptr ? clock->Day() - 1 : 0;
    return links.previewMemories(nights, kills, builds, false) + bonusMemories;
}

bool GameSession::IsFinalDawn(int day) const {
    // Night N ends in the dawn of day N + 1: with a target of 5, day 6 is the first to pass.
    return !endless && day > victoryNights;
}

void GameSession::OnCreate() {
    current = this;
    if (Owner().GetComponent<RunCheckpoint>() == nullptr) Owner().AddComponent<RunCheckpoint>();
}

void GameSession::OnDestroy() {
    // Another session may have taken the place since, and its pointer must survive this one's end.
    if (current == this) current = nullptr;
}

void GameSession::OnStart() {
    if (Health* beacon = corvane.Get()) beacon->Died.Connect(*this, [this] { EndRun(false); });
    if (DayNightCycle* clock = cycle.Get())
        clock->PhaseChanged.Connect(*this, [this](DayPhase phase) { OnPhaseChanged(phase); });

    if (RunCheckpoint::Pending) {
        Resume();
    } else if (!showCamp || ExpeditionBridge::Active) {
        StartRun();
    } else {
        EnterCamp();
    }
}

void GameSession::Resume() {
    // The checkpoint restores the rest in its first late update and lets the clock and time go again then.
    const RunSave& record = *RunCheckpoint::Pending;
    // StartRun is not used on this path, so no talents are granted, no expedition start is applied
    // and no new checkpoint is requested.
    state = SessionState::Playing;
    endless = record.endless;
    victoryNights = record.target;
    if (DayNightCycle* clock = cycle.Get()) {
        clock->SetEndlessNight(record.endless);
        clock->SetHalted(true);
    }
    Time::SetScale(0);
    if (IslandMotion* motion = IslandMotion::Current()) motion->Rise();
}

void GameSession::EnterCamp() {
    state = SessionState::Camp;
    Music::Play(MusicTrack::Harbor);
    if (IslandMotion* motion = IslandMotion::Current()) motion->HideNow();
    // Stopped time alone is not enough: a clock that is not halted still reads its keys and
    // updates the lighting.
    if (DayNightCycle* clock = cycle.Get()) clock->SetHalted(true);
    Time::SetScale(0);
}

void GameSession::StartRun() {
    state = SessionState::Playing;
    RunCheckpoint::NewRun();
    if (IslandMotion* motion = IslandMotion::Current()) motion->Rise();
    if (links.resetLoot) links.resetLoot();
    bonusMemories = 0;
    GrantTalents();
    // Must come before the music and the endless bonus below, because this is where endless and
    // victoryNights get their values for the run.
    ApplyExpedition();

    DayNightCycle* clock = cycle.Get();
    PlayRunMusic(clock != nullptr ? clock->Phase() : DayPhase::Day);

    ResourceBank* stock = bank.Get();
    if (endless && stock != nullptr) {
        stock->Add(ResourceType::Wood, endlessBonusWood);
        stock->Add(ResourceType::Stone, endlessBonusStone);
        stock->Add(ResourceType::Oil, endlessBonusOil);
    }
    if (ExpeditionBridge::Active && ExpeditionBridge::Tutorial && links.addTutorial) links.addTutorial(Owner());
    if (RelicInventory* relics = RelicInventory::Current()) relics->NotifyChanged();
    // The clock is released only after the grants and the mode are set, so its first update
    // already knows whether the night is endless.
    if (clock != nullptr) clock->SetHalted(false);
    Time::SetScale(1);
    // Asked for last, when the starting stock is in the bank.
    RunCheckpoint::Request();
}

void GameSession::GrantTalents() {
    ResourceBank* stock = bank.Get();
    if (stock == nullptr || !links.talentGrant) return;
    for (ResourceType resource : GrantOrder) {
        const int amount = Numbers::RoundToEven(links.talentGrant(resource));
        // Talents only add; an amount that rounds to 0 or below leaves the bank alone.
        if (amount > 0) stock->Add(resource, amount);
    }
}

void GameSession::ApplyExpedition() {
    // With a beacon tower the health bonus joins its base maximum, where relics and upgrades build on it
    // instead of overwriting it.
    if (links.raiseBeaconBase) {
        // No health is passed here, since the bonus goes through raiseBeaconBase instead, and only
        // for an active expedition with a bonus above 0.
        ExpeditionBridge::ApplyStart(bank.Get(), nullptr);
        if (ExpeditionBridge::Active && ExpeditionBridge::CorvaneBonus > 0)
            links.raiseBeaconBase(ExpeditionBridge::CorvaneBonus);
    } else {
        ExpeditionBridge::ApplyStart(bank.Get(), corvane.Get());
    }

    if (!ExpeditionBridge::Active) {
        // Without an expedition victoryNights keeps the value it already has.
        endless = false;
        return;
    }
    victoryNights = ExpeditionBridge::VictoryNights;
    endless = ExpeditionBridge::Endless;
    // The clock only stores this; its next update that is not halted turns day into night.
    if (DayNightCycle* clock = cycle.Get(); clock != nullptr && endless) clock->SetEndlessNight(true);
}

void GameSession::PlayRunMusic(DayPhase phase) const {
    if (endless)
        Music::Play(MusicTrack::Endless);
    else
        Music::Play(phase == DayPhase::Night ? MusicTrack::Night : MusicTrack::Day);
}

void GameSession::OnPhaseChanged(DayPhase phase) {
    const bool playing = state == SessionState::Playing;
    if (playing) PlayRunMusic(phase);
    // Dusk changes nothing but the music; the rest belongs to dawn.
    if (phase == DayPhase::Night) return;

    const DayNightCycle* clock = cycle.Get();
    const int day = clock != nullptr ? clock->Day() : 1;
    // The clock raises its day before it signals, so the dawn of day 4 gives 3 nights, capped at
    // the target.
    if (playing && !endless) nightsSurvived = std::min(day - 1, victoryNights);
    // Victory returns early, so the final dawn brings no beacon repair.
    if (IsFinalDawn(day)) {
        EndRun(true);
        return;
    }
    if (playing && links.beaconDawnRepair) links.beaconDawnRepair();
}

void GameSession::Withdraw() {
    if (state != SessionState::Playing) return;
    // Set before EndRun, so it already stands while the run is reported and recorded.
    withdrew = true;
    EndRun(false);
}

void GameSession::EndRun(bool won) {
    // A death, a withdrawal and the final dawn can follow one another; the first decides the
    // result and later ones are ignored, so a run is recorded once.
    if (state == SessionState::Over) return;
    RunCheckpoint::Delete();
    state = SessionState::Over;
    // Taken on the unscaled clock, which keeps running when the scale drops to 0 below.
    overTime = Time::UnscaledNow();
    Music::Play(MusicTrack::Harbor);
    if (IslandMotion* motion = IslandMotion::Current()) motion->Sink();
    victory = won;
    // Must precede ReportEnd and recordRun, which both read nightsSurvived.
    nightsSurvived = NightsAtEnd(won);
    if (DayNightCycle* clock = cycle.Get()) clock->SetHalted(true);
    Time::SetScale(0);
    ReportEnd();
    if (links.recordRun) lastResult = links.recordRun(nightsSurvived, kills, builds, won, bonusMemories);
}

int GameSession::NightsAtEnd(bool won) const {
    if (endless) {
        const WaveDirector* director = World::FindFirst<WaveDirector>();
        if (director == nullptr) return 0;
        const WaveRounds* rounds = director->Rounds();
        // The round in progress does not count: ending in round 7 gives 6, and the clamp turns a
        // missing or zero round into 0 instead of -1.
        return std::max(0, (rounds != nullptr ? rounds->EndlessRound() : 0) - 1);
    }
    if (won) return victoryNights;
    const DayNightCycle* clock = cycle.Get();
    // A loss on day 4, or in the night that follows it, counts 3 nights.
    return clock != nullptr ? clock->Day() - 1 : 0;
}

void GameSession::ReportEnd() const {
    const std::string mode(ExpeditionBridge::ModeName(endless, ExpeditionBridge::Tutorial));
    GameAnalytics::Event("run_end", {{"mode", mode},
                                     {"nights", nightsSurvived},
                                     {"target_nights", victoryNights},
                                     {"victory", victory},
                                     {"kills", kills},
                                     {"builds", builds}});
}

void GameSession::RecordKill() {
    if (state == SessionState::Playing) ++kills;
}

void GameSession::RecordBuild() {
    if (state == SessionState::Playing) ++builds;
}

void GameSession::AddBonusMemories(int amount) {
    // Zero and negative amounts are ignored, so the bonus cannot shrink during play.
    if (state == SessionState::Playing && amount > 0) bonusMemories += amount;
}

void GameSession::RestoreCounters(int restoredKills, int restoredBuilds, int memories, int nights) {
    // Overwrites the counters instead of adding to them and does not look at the state, unlike the
    // recorders above.
    kills = restoredKills;
    builds = restoredBuilds;
    bonusMemories = memories;
    nightsSurvived = nights;
}

void GameSession::Restart() {
    // Camp and the end of a run leave the global scale at 0, so it is put back before the same
    // scene loads again.
    Time::SetScale(1);
    World::LoadScene(World::SceneName());
}
