#pragma once

#include "engine/core/signal.h"

#include <array>

/// Kills that follow one another closely make a streak; reaching one of its steps raises Milestone, which the
/// loot answers with rewards. It lives for the whole process and measures scaled game time, so it stands
/// still while the game is paused. It is never reset: a streak lapses after ComboWindow seconds without a
/// kill, and the next kill starts a new one at 1.
class KillCombo {
public:
    /// Longest gap between two kills of one streak; a gap of exactly this long still counts.
    static constexpr float ComboWindow = 1.5f;
    /// A streak shows in the HUD once it is longer than this.
    static constexpr int ShownAfter = 2;
    static constexpr std::array<int, 8> Steps{10, 20, 35, 50, 75, 100, 150, 200};

    /// One kill, at the current game time.
    static void Register();
    /// The streak is running and long enough to show.
    static bool Active();
    static int Count() { return count; }
    static float LastKillTime() { return lastKillTime; }

    /// Raised with the streak length on reaching a step.
    static inline Signal<int> Milestone;

private:
    static inline int count = 0;
    static inline float lastKillTime = -10;
};
