#pragma once

#include <string>

struct HudReadout;
class HudFrame;

/// The banner of the last seconds of a day: where the fog will come from and what it brings, or, while the
/// clock waits for towers, how many must stand before night. It drops in from above when the warning
/// starts.
class NightWarning {
public:
    static constexpr float DropTime = 0.4f;
    static constexpr float DropHeight = 40;

    static std::string TextOf(const HudReadout& r);
    /// How far above its place the banner stands that long after the warning began.
    static float DropOffset(float sinceOpened);
    /// Follows the warning in every pass (so its drop starts when it begins), and draws it while it lasts.
    static void Draw(const HudFrame& frame, const HudReadout& r, float pulse);
};
