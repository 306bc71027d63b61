#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "island/run/day_night_links.h"
#include "island/run/day_phase.h"

/// The clock of a scene. It counts days, alternates day and night on scaled time, raises PhaseChanged at
/// dusk and at dawn, and blends the lighting between the two every frame. The player may pause, double the
/// day's speed, end the phase at once or skip the rest of a day. A night's end waits while monsters remain
/// (at most clearMaxSeconds), and an early day's end waits while too few towers stand (at most
/// guardMaxSeconds), so neither hold can stop the game. While halted nothing at all happens.
class DayNightCycle : public Component {
public:
    float dayDuration = 35;
    float nightDuration = 65;
    /// The night warning starts when this much day is left.
    float nightWarning = 10;
    /// Seconds for the night blend to cross from 0 to 1 or back.
    float transitionSeconds = 3;
    Color morningSun{1, 0.8f, 0.62f, 1};
    Color noonSun{1, 0.97f, 0.9f, 1};
    Color sunsetSun{1, 0.62f, 0.5f, 1};
    Color moonLight{0.66f, 0.74f, 1, 1};
    float noonIntensity = 1.3f;
    float moonIntensity = 0.7f;
    Color dayAmbient{0.66f, 0.69f, 0.77f, 1};
    Color nightAmbient{0.34f, 0.38f, 0.55f, 1};
    Color dayFog{0.68f, 0.74f, 0.77f, 1};
    Color nightFog{0.17f, 0.21f, 0.3f, 1};
    float dayFogDensity = 0.004f;
    float nightFogDensity = 0.012f;
    Color daySea{0.53f, 0.61f, 0.66f, 1};
    Color nightSea{0.21f, 0.26f, 0.37f, 1};
    float seaLevel = 0.12f;
    /// Height above sea level over which tiles fade into the sea colour.
    float seaFadeHeight = 0.55f;
    /// Longest hold of a night's end while monsters remain; it only keeps a stuck monster from stopping the
    /// game.
    float clearMaxSeconds = 180;
    /// Days 1..guardNights have the early-night tower guard.
    int guardNights = 2;
    /// Fewer live towers than this hold the day's end, and the day cannot be skipped.
    int guardMinTowers = 2;
    /// Longest hold of a day's end for missing towers; then night comes anyway.
    float guardMaxSeconds = 30;

    DayNightLinks links;

    int Day() const { return day; }
    DayPhase Phase() const { return phase; }
    float TimeRemaining() const { return timeRemaining; }
    /// The eased mix of day (0) and night (1).
    float NightBlend() const { return nightBlend; }
    bool HoldingForEnemies() const { return holdingForEnemies; }
    bool HoldingForTowers() const { return holdingForTowers; }

    /// A halted clock does nothing at all: no keys, no timers, no lighting. Open choices and the harbor set it.
    bool Halted() const { return halted; }
    void SetHalted(bool value) { halted = value; }
    /// Endless mode: the clock turns to night and stays there; the wave director runs the rounds.
    bool EndlessNight() const { return endlessNight; }
    void SetEndlessNight(bool value) { endlessNight = value; }

    float PhaseDuration() const { return phase == DayPhase::Night ? nightDuration : dayDuration; }
    float PhaseProgress() const;
    bool IsNightWarning() const { return phase == DayPhase::Day && timeRemaining <= nightWarning; }
    /// The time scale is 0, whoever paused.
    static bool IsPaused();
    static bool IsFastForward();
    /// The current pause is the player's own.
    bool UserPaused() const;
    int EnemiesLeft() const;
    float GuardSecondsLeft() const;

    /// Ends the current phase now. Nothing in the game calls it; the N key does the same.
    void SkipPhase() { Advance(); }
    /// The skip-day button: by day and not halted, pays the buildings for the rest of the day and brings the
    /// night; while the tower guard holds it only announces why not.
    void SkipDay();
    /// Space and the pause button. A pause made by something else (an open choice) is left alone.
    void TogglePause();
    /// Pauses or resumes without making the pause the player's. Resuming returns to the speed before.
    void SetPaused(bool paused);
    /// A checkpoint's clock: no fade and no PhaseChanged.
    void RestoreRun(int dayNumber, DayPhase phaseValue, float remaining);

    /// The lighting for the current state.
    SceneLighting ComputeLighting() const;
    void ApplyLighting();

    /// The new phase; raised before the checkpoint is requested.
    Signal<DayPhase> PhaseChanged;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    void HandleKeys();
    void Advance();
    bool TowersShort() const;
    void GuardShout();
    void ClearShout();
    void Shout(const std::string& text, ShoutTone tone, float size, const std::string& line) const;

    int day = 1;
    DayPhase phase = DayPhase::Day;
    float timeRemaining = 0;
    float nightBlend = 0;
    bool halted = false;
    bool endlessNight = false;
    float speedBeforePause = 1;
    float clearHold = 0;
    float lastClearShout = -10;
    bool holdingForEnemies = false;
    float guardHold = 0;
    float lastGuardShout = -10;
    bool holdingForTowers = false;
    bool userPaused = false;
};
