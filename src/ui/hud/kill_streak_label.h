#pragma once

#include "engine/core/math.h"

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
};
