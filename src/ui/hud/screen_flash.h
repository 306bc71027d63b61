#pragma once

struct BeaconReadout;
class HudFrame;

/// The beacon's moments on the whole screen: a red vignette that deepens toward the edges while it is hurt,
/// and a warm white wash when it flashes.
class ScreenFlash {
public:
    static void Draw(const HudFrame& frame, const BeaconReadout& beacon);
};
