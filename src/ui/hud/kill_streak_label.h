#pragma once

#include "engine/core/math.h"

#include <optional>
#include <string>

struct StreakReadout;
class HudFrame;

/// The running kill streak across the screen, larger and hotter as it grows, with a punch on every kill.
class KillStreakLabel {
public:
    struct Look {
        float baseSize = 24;
        Color color{1};
        std::string text;
    };
    /// The size, colour and words of a streak of n kills.
    static Look For(int n);
    static void Draw(const HudFrame& frame, const StreakReadout& streak);
    /// On a phone, the bottom of the streak's row while it shows: the shouts stand below it, because a long
    /// right column pushes the row down onto theirs. None in landscape, whose rows never meet.
    static std::optional<float> Bottom(const HudFrame& frame, const StreakReadout& streak);
};
