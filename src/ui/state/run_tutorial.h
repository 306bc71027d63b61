#pragma once

#include "engine/core/math.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// What the first-run guide lets the player build. The guide's screen writes the step's allowance; build
/// mode and the build bar ask before taking a card. Without a guide, or while it is not forcing a step,
/// everything may be built.
class RunTutorial {
public:
    /// True unless a forcing step is under way and the building's id is not one that step allows.
    static bool AllowsBuilding(std::string_view buildingId);
    static bool Forcing() { return forcing; }

    /// Whether the guide lets a tap at this point (GUI units of the run HUD) reach the HUD's widgets;
    /// true without a guide.
    static bool AllowsHud(Vec2 point) { return !hudFilter || hudFilter(point); }
    /// The guide's screen sets what it lets through, and clears it (empty) when it goes.
    static void SetHudFilter(std::function<bool(Vec2)> filter) { hudFilter = std::move(filter); }

    /// A forcing step begins: only these ids may be built (none at all for an empty list).
    static void Force(std::vector<std::string> allowedIds);
    /// The guide lets go, or is gone.
    static void Release();

private:
    static inline bool forcing = false;
    static inline std::vector<std::string> allowed;
    static inline std::function<bool(Vec2)> hudFilter;
};
