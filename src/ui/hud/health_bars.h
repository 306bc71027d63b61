#pragma once

class Camera;
class Health;
class HudFrame;

/// Small bars over everything that is hurt: buildings, towers and monsters. The beacon's larger bar shows
/// all night long, and by day only while it is hurt.
class HealthBars {
public:
    /// The beacon's health may be null.
    static void Draw(const HudFrame& frame, const Camera& camera, const Health* beacon, bool night);
    /// Whether a health's bar shows.
    static bool Shown(const Health& health, bool isBeacon, bool night);
};
