#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "island/run/day_phase.h"
#include "island/run/session_links.h"
#include "island/run/session_state.h"

#include <optional>

class DayNightCycle;
class Health;
class ResourceBank;

/// The root of one run in the run scene. At start it begins a fresh run, resumes the pending checkpoint or
/// shows the camp; it holds the run's state and counters, applies the victory and endless rules at each
/// dawn, and ends the run as a victory, a defeat (the beacon's death) or a withdrawal, booking the result
/// with meta progression. Other parts reach it through Current.
///
/// Each collaborator may be missing: without a bank no grants, supplies or endless bonuses are paid, without
/// the beacon's health the run cannot be lost, and the links say what their absence means. A resume needs
/// the clock wired.
class GameSession : public Component {
public:
    static constexpr int DefaultVictoryNights = 15;
    static constexpr int DefaultEndlessWood = 120;
    static constexpr int DefaultEndlessStone = 60;
    static constexpr int DefaultEndlessOil = 30;

    Handle<Health> corvane;
    Handle<DayNightCycle> cycle;
    Handle<ResourceBank> bank;
    /// Nights to hold for victory; an expedition's target replaces it at a fresh start, a checkpoint's at a
    /// resume.
    int victoryNights = DefaultVictoryNights;
    /// The extra stock of an endless run; food gets none.
    int endlessBonusWood = DefaultEndlessWood;
    int endlessBonusStone = DefaultEndlessStone;
    int endlessBonusOil = DefaultEndlessOil;
    /// Begin in the camp when no expedition is active; off starts the run at once.
    bool showCamp = true;
    SessionLinks links;

    /// The session of the loaded run scene, or null.
    static GameSession* Current() { return current; }
    /// Whether the run a scene loaded now begins is endless: the pending checkpoint's flag, else the active
    /// expedition's. Parts that are set up with the scene, before the session starts, read it.
    static bool BeginsEndless();

    SessionState State() const { return state; }
    bool IsGameOver() const { return state == SessionState::Over; }
    bool Victory() const { return victory; }
    int NightsSurvived() const { return nightsSurvived; }
    int Kills() const { return kills; }
    int Builds() const { return builds; }
    int BonusMemories() const { return bonusMemories; }
    /// The booked result of the ended run, as meta progression made it; empty when nothing was booked.
    const std::optional<RunResult>& LastResult() const { return lastResult; }
    /// Unscaled time at which the run ended.
    float OverTime() const { return overTime; }
    bool Withdrew() const { return withdrew; }
    bool Endless() const { return endless; }

    /// What the run would pay if it ended now as a defeat.
    int PreviewMemories() const;
    /// The dawn of this day brings victory: the run is not endless and the day is past the target.
    bool IsFinalDawn(int day) const;

    /// Begins a fresh run: a new checkpoint, the island rising, talent grants, the expedition's supplies and
    /// target, the endless bonuses, the guide for a tutorial expedition, music, and the clock running.
    void StartRun();
    /// The player's withdrawal: ends the run as a defeat while playing; nothing otherwise.
    void Withdraw();
    /// Counted only while playing.
    void RecordKill();
    void RecordBuild();
    /// Memories found as loot; only while playing and only a positive amount.
    void AddBonusMemories(int amount);
    /// A checkpoint's counters.
    void RestoreCounters(int restoredKills, int restoredBuilds, int memories, int nights);
    /// Time runs again and the scene is loaded afresh at the end of the frame.
    void Restart();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void Resume();
    void EnterCamp();
    void GrantTalents();
    void ApplyExpedition();
    void PlayRunMusic(DayPhase phase) const;
    void EndRun(bool won);
    int NightsAtEnd(bool won) const;
    void ReportEnd() const;
    void OnPhaseChanged(DayPhase phase);

    SessionState state = SessionState::Camp;
    bool victory = false;
    int nightsSurvived = 0;
    int kills = 0;
    int builds = 0;
    int bonusMemories = 0;
    std::optional<RunResult> lastResult;
    float overTime = 0;
    bool withdrew = false;
    bool endless = false;

    static inline GameSession* current = nullptr;
};
