#pragma once

struct StreakReadout;
class HudFrame;

/// The frenzy's label and its draining bar, beating in warm colours while the towers fire faster.
class FrenzyBar {
public:
    static void Draw(const HudFrame& frame, const StreakReadout& streak);
    /// A triangle wave 0..1 with a period of two thirds of a second of game time.
    static float Pulse(float gameTime);
};
