#pragma once

#include <functional>
#include <optional>

/// What the towers ask of parts of the run that are wired elsewhere: the survivor catalogue's bonus for a
/// manned tower and the beacon's level, which strengthens the lens. The run scene fills these in; each one
/// left empty is taken as that part being absent, with the fallback written beside it. Tests set them.
struct TowerLinks {
    /// The survivor catalogue's extra damage share of a manned tower. Empty, or nothing: no survivor
    /// manager or no catalogue, and the manned factor is 1.15.
    std::function<std::optional<float>()> mannedTowerDamage;
    /// The beacon tower's level. Empty: no beacon, level 1.
    std::function<int()> beaconLevel;

    /// The links of the running scene; the scene resets them when it unloads.
    static TowerLinks& Current() {
        static TowerLinks links;
        return links;
    }
};
