#pragma once

struct HudReadout;
class HudFrame;

/// The banner that warns, in the last seconds of an early day, that the towers will not hold the night.
class FirepowerWarning {
public:
    /// Seconds before dusk from which it shows.
    static constexpr float WarnSeconds = 20;

    static bool Shown(const HudReadout& r);
    static void Draw(const HudFrame& frame, const HudReadout& r);
};
