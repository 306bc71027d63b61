#pragma once

#include <span>
#include <vector>

class Camera;
class Health;
class HudFrame;
struct HealthMark;

/// Small bars over everything that is hurt: buildings, towers and monsters. The beacon's larger bar shows
/// all night long, and by day only while it is hurt.
class HealthBars {
public:
    /// Whether a health's bar shows.
    static bool Shown(const Health& health, bool isBeacon, bool night);
    /// The bars of every live health that shows one; the beacon's health may be null.
    static std::vector<HealthMark> Gather(const Health* beacon, bool night);
    static void Draw(const HudFrame& frame, const Camera& camera, std::span<const HealthMark> marks);
};
