/*
 * Runs the day and night clock: each update reads the keys, counts the phase down, applies the
 * holds, then moves the night blend and the lighting. A phase ends through Advance, whether by
 * time, key or skip, and Advance resets the holds, emits PhaseChanged and requests a checkpoint. A
 * hold parks timeRemaining at 0 while clearHold or guardHold counts scaled time towards its limit.
 * The rest of the game is reached through links, whose functions are tested before they are
 * called.
 */
#include "island/run/day_night_cycle.h"

#include "engine/core/numbers.h"
#include "engine/core/time.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float DoubleSpeed = 2;
/// Scales above this count as fast-forward.
constexpr float FastForwardAbove = 1.5f;
/// A pause taken at a scale below this resumes at normal speed, so a pause never resumes into a crawl.
constexpr float SlowestResume = 0.5f;
constexpr float ClearShoutEvery = 20;
constexpr float GuardShoutEvery = 3;
constexpr float HoldShoutSize = 0.9f;
constexpr float SkipShoutSize = 1.1f;

// The sun climbs from low in the east through straight down at noon; the moon hangs at a fixed angle.
constexpr float SunRisePitch = 38;
constexpr float SunArcPitch = 104;
constexpr float SunYaw = -30;
constexpr float MoonPitch = 62;
constexpr float MoonYaw = 150;
/// Sunset tones mix in by this share of the warning ramp at most.
constexpr float SunsetMix = 0.8f;
/// The warning dims the sun by up to a quarter.
constexpr float WarningDim = 0.25f;
// During the warning the ambient light loses green and blue, the sea warms and the fog reddens.
constexpr float WarningAmbientMix = 0.5f;
constexpr float WarningAmbientGreen = 0.8f;
constexpr float WarningAmbientBlue = 0.7f;
const Color WarningFog{0.85f, 0.6f, 0.5f, 1};
constexpr float WarningFogMix = 0.35f;
constexpr float WarningSeaMix = 0.5f;
constexpr float WarningSeaRed = 1.05f;
constexpr float WarningSeaGreen = 0.88f;
constexpr float WarningSeaBlue = 0.85f;

}  // namespace

float DayNightCycle::PhaseProgress() const {
    const float duration = PhaseDuration();
    // With 7 of 35 seconds left this is 0.8; a phase without length counts as complete.
    return duration > 0 ? 1 - timeRemaining / duration : 1.0f;
}

bool DayNightCycle::IsPaused() {
    return Time::Scale() == 0;
}

bool DayNightCycle::IsFastForward() {
    return Time::Scale() > FastForwardAbove;
}

bool DayNightCycle::UserPaused() const {
    // The flag can outlive its pause when other code sets the time scale directly, so both are
    // tested.
    return userPaused && IsPaused();
}

int DayNightCycle::EnemiesLeft() const {
    return links.enemiesLeft ? links.enemiesLeft() : 0;
}

float DayNightCycle::GuardSecondsLeft() const {
    return std::max(0.0f, guardMaxSeconds - guardHold);
}

void DayNightCycle::OnStart() {
    timeRemaining = dayDuration;
    ApplyLighting();
}

void DayNightCycle::OnDisable() {
    // The time scale is global and would otherwise stay paused or doubled after this component is
    // gone.
    Time::SetScale(1);
}

void DayNightCycle::OnUpdate() {
    if (halted) return;
    const float dt = Time::Delta();
    HandleKeys();
    // The keys may have paused or halted nothing; an N may have changed the phase, which the rest follows.

    if (endlessNight) {
        // The first endless update turns day into night; after that the timer is refilled each
        // frame and never runs out.
        if (phase == DayPhase::Day) Advance();
        timeRemaining = PhaseDuration();
    } else {
        float t = timeRemaining - dt;
        holdingForEnemies = false;
        timeRemaining = t;
        // With timeRemaining put back to 0, the next running frame dips below it and tests again.
        // Once the monsters are gone or clearHold reaches its limit, this fails and the last
        // branch advances.
        if (phase == DayPhase::Night && t <= 0 && clearHold < clearMaxSeconds && EnemiesLeft() > 0) {
            // Called before clearHold grows, because a value of 0 tells ClearShout that the hold
            // has just begun.
            ClearShout();
            timeRemaining = 0;
            holdingForEnemies = true;
            clearHold += dt;
            t = 0;
        }
        holdingForTowers = false;
        // Works like the hold above, but the limit sits in TowersShort, which turns false when
        // guardHold reaches guardMaxSeconds.
        if (phase == DayPhase::Day && t <= 0 && TowersShort()) {
            if (guardHold <= 0) GuardShout();
            timeRemaining = 0;
            holdingForTowers = true;
            guardHold += dt;
        } else if (t <= 0 && !holdingForEnemies) {
            Advance();
        }
    }

    // Read after a possible Advance, so the fade starts in the frame the phase changes. A
    // transition of 0 seconds crosses in one step.
    const float target = phase == DayPhase::Night ? 1.0f : 0.0f;
    const float step = transitionSeconds > 0 ? dt / transitionSeconds : 1.0f;
    nightBlend = Math::MoveTowards(nightBlend, target, step);
    ApplyLighting();
}

void DayNightCycle::HandleKeys() {
    if (!links.keys) return;
    if (links.keysBlocked && links.keysBlocked()) return;
    const ClockKeys keys = links.keys();
    // Pause is handled first, so a frame that pauses the game ignores the other two keys.
    if (keys.pause) TogglePause();
    if (keys.fastForward && !IsPaused() && phase == DayPhase::Day)
        Time::SetScale(Time::Scale() > FastForwardAbove ? 1.0f : DoubleSpeed);
    // In an endless night a phase end would make a dawn and a dusk in one frame, which restarts the rounds
    // and overwrites the checkpoint; there is no phase to end there.
    if (keys.endPhase && !IsPaused() && !endlessNight) Advance();
}

// Tests neither hold itself: the N key ends a night with monsters left, or a day short of towers.
void DayNightCycle::Advance() {
    if (phase == DayPhase::Night) {
        // The day number grows at dawn, so a night shares the number of the day before it.
        day = Numbers::AddSaturating(day, 1);
        phase = DayPhase::Day;
    } else {
        phase = DayPhase::Night;
        // Double speed never lasts into a night.
        if (Time::Scale() > FastForwardAbove) Time::SetScale(1);
    }
    // Holds and timer are settled before the signal goes out, since subscribers read the clock
    // from inside it; GameSession decides victory from Day() there.
    clearHold = 0;
    holdingForEnemies = false;
    guardHold = 0;
    holdingForTowers = false;
    timeRemaining = PhaseDuration();
    PhaseChanged.Emit(phase);
    // After every subscriber has run, so the save sees the new phase whole.
    if (links.requestCheckpoint) links.requestCheckpoint();
}

bool DayNightCycle::TowersShort() const {
    if (day > guardNights || guardHold >= guardMaxSeconds || endlessNight) return false;
    if (links.tutorialRunning && links.tutorialRunning()) return false;
    if (!links.towerCount) return false;
    const std::optional<int> towers = links.towerCount();
    // No count at all is not a shortage. With a minimum of 2, one tower is short and two are
    // enough.
    return towers && *towers < guardMinTowers;
}

void DayNightCycle::ClearShout() {
    const float now = Time::UnscaledNow();
    // The first shout of a hold is never throttled; later ones wait for more than ClearShoutEvery
    // unscaled seconds.
    if (clearHold > 0 && now - lastClearShout <= ClearShoutEvery) return;
    lastClearShout = now;
    Shout("怪物还没打完，天不会亮", ShoutTone::Coral, HoldShoutSize,
          fmt::format("还剩 {} 只 · 用灯光照住它们", EnemiesLeft()));
}

void DayNightCycle::GuardShout() {
    const float now = Time::UnscaledNow();
    // SkipDay can land here on each press, so repeats are dropped. The starting value of -10 lets
    // the very first one through.
    if (now - lastGuardShout < GuardShoutEvery) return;
    lastGuardShout = now;
    const std::optional<int> towers = links.towerCount ? links.towerCount() : std::nullopt;
    // Rounded up, so 25.5 seconds reads as 26 and the line never shows 0 while time is left.
    const int secondsLeft = static_cast<int>(std::ceil(GuardSecondsLeft()));
    Shout(fmt::format("先造够 {} 座防御塔", guardMinTowers), ShoutTone::Coral, HoldShoutSize,
          fmt::format("现在 {} 座 · 夜里不能建造，最多再等 {} 秒", towers.value_or(0), secondsLeft));
}

void DayNightCycle::Shout(const std::string& text, ShoutTone tone, float size, const std::string& line) const {
    if (links.shout) links.shout(text, tone, size, line);
}

void DayNightCycle::SkipDay() {
    if (phase != DayPhase::Day || halted) return;
    // The guard ignores the time of day, so a skip is refused even in the morning.
    if (TowersShort()) {
        GuardShout();
        return;
    }
    // Report and payment come before Advance, which overwrites timeRemaining with the length of
    // the night; afterwards 65 seconds would be paid instead of the rest of the day.
    if (links.report) links.report("skip_day", {{"day", day}, {"seconds_left", Numbers::RoundToEven(timeRemaining)}});
    if (links.compensateDay) links.compensateDay(timeRemaining);
    Shout("已补发剩余白天的生产资源", ShoutTone::Good, SkipShoutSize, "");
    Advance();
}

void DayNightCycle::TogglePause() {
    if (!IsPaused()) {
        userPaused = true;
        SetPaused(true);
    } else if (userPaused) {
        userPaused = false;
        SetPaused(false);
    }
}

void DayNightCycle::SetPaused(bool paused) {
    // Pausing twice would spoil the stored speed: the first pause at double speed keeps 2, a
    // second would see 0 and store 1.
    if (paused == IsPaused()) return;
    if (paused) {
        speedBeforePause = Time::Scale() < SlowestResume ? 1.0f : Time::Scale();
        Time::SetScale(0);
    } else {
        Time::SetScale(speedBeforePause);
    }
}

void DayNightCycle::RestoreRun(int dayNumber, DayPhase phaseValue, float remaining) {
    // Set directly rather than through Advance, so no day is added and no checkpoint requested.
    // The halt is lifted, but the time scale is left to the caller.
    day = dayNumber;
    phase = phaseValue;
    timeRemaining = remaining;
    halted = false;
    userPaused = false;
    nightBlend = phase == DayPhase::Night ? 1.0f : 0.0f;
    ApplyLighting();
}

SceneLighting DayNightCycle::ComputeLighting() const {
    const float n = Math::Clamp01(nightBlend);
    // These values hold all night: p at 1 leaves the sun at its evening angle, from which the
    // blend turns to the moon.
    float p = 1;
    float s = 0;
    float w = 0;
    if (phase == DayPhase::Day) {
        // With 35 seconds of day and 5 left, p is about 0.86, s about 0.43 and w 0.5, halfway
        // through the warning.
        p = dayDuration > 0 ? 1 - timeRemaining / dayDuration : 1.0f;
        s = std::sin(p * Math::Pi);
        w = timeRemaining <= nightWarning && nightWarning > 0 ? 1 - timeRemaining / nightWarning : 0.0f;
    }

    SceneLighting light;
    // Pitch runs from 38 to 142 degrees and passes 90 at noon.
    const Quat daySun = Math::Euler(SunRisePitch + SunArcPitch * Math::Clamp01(p), SunYaw, 0);
    const Quat moon = Math::Euler(MoonPitch, MoonYaw, 0);
    light.sunRotation = Math::Slerp(daySun, moon, n);
    // s is 0 at both ends of the day, so morningSun colours the evening too; the sunset tone comes
    // from w alone.
    const Color sky = Math::Lerp(morningSun, noonSun, Math::Clamp01(s));
    light.sunColor = Math::Lerp(Math::Lerp(sky, sunsetSun, Math::Clamp01(SunsetMix * w)), moonLight, n);
    // Noon gives 1.3; the last moment of day, with s at 0 and w at 1, gives 0.75.
    const float dayIntensity = (1 - WarningDim * w) * (1 + (noonIntensity - 1) * Math::Clamp01(s));
    light.sunIntensity = dayIntensity + (moonIntensity - dayIntensity) * n;

    const Color a = Math::Lerp(dayAmbient, nightAmbient, n);
    // At the full warning half of this is mixed in, which leaves green at 0.9 and blue at 0.85 of
    // their values.
    const Color warmAmbient(a.r, WarningAmbientGreen * a.g, WarningAmbientBlue * a.b, a.a);
    light.ambient = Math::Lerp(a, warmAmbient, Math::Clamp01(WarningAmbientMix * w));

    const Color f = Math::Lerp(dayFog, nightFog, n);
    // Weighted by the day's share of the blend as well, so fog still fading out of night takes
    // less of the tint; the sea below does the same.
    light.fogColor = Math::Lerp(f, WarningFog, Math::Clamp01((1 - nightBlend) * WarningFogMix * w));
    light.fogDensity = Math::Lerp(dayFogDensity, nightFogDensity, n);

    const Color c = Math::Lerp(daySea, nightSea, n);
    const Color warmSea(WarningSeaRed * c.r, WarningSeaGreen * c.g, WarningSeaBlue * c.b, c.a);
    light.seaColor = Math::Lerp(c, warmSea, Math::Clamp01((1 - nightBlend) * WarningSeaMix * w));
    light.seaLevel = seaLevel;
    light.seaFadeHeight = seaFadeHeight;
    return light;
}

void DayNightCycle::ApplyLighting() {
    if (links.applyLighting) links.applyLighting(ComputeLighting());
}
